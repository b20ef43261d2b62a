#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The Center's asset inventory of the demo company: assets with their history, locations (one
// of them inactive), purchases, reminders, delivery orders in every status and letterheads,
// held in memory so that lending, moving, issuing or deleting shows in every list and count.
void installDemoAssets(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
