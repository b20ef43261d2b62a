#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's attendance administration: the meta, a team's day, records, exceptions and the
// statement of the "absensi_manage_*.json" files kept in memory, so that corrections, deletions,
// reviews and new statement versions change what the next request shows. Days are given in the
// files as offsets from today ("day": -1), so the demo never goes stale.
void installDemoAttendanceAdmin(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
