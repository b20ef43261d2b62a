#pragma once

#include "core/json.h"

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's CRM of the demo company: clients of every type with contacts, activities and linked
// leads, held in memory so that what the user adds, edits, links or deletes shows in every list.
// Installed after the letters, whose client picker it also answers. Returns the leads, which the
// marketing area serves and the clients link.
std::shared_ptr<core::Json> installDemoCrm(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
