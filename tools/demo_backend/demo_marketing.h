#pragma once

#include "core/json.h"

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's marketing of the demo company: leads in every stage with their activities (the
// same leads the CRM clients link), CSV import with row errors, and the campaigns the lead form
// looks up; held in memory so that moves, edits and new leads show everywhere.
void installDemoMarketing(test::FakeBackend &backend, const QString &dataDir,
                          std::shared_ptr<core::Json> leads);

} // namespace velto::demo
