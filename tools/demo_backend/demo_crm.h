#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's CRM of the demo company: clients of every type with contacts, activities and linked
// leads, held in memory so that what the user adds, edits, links or deletes shows in every list.
// Installed after the letters, whose client picker it also answers.
void installDemoCrm(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
