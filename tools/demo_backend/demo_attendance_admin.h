#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The demo's attendance administration: the meta, a team's day, records, exceptions and the
// statement of the "absensi_manage_*.json" files kept in memory, so that corrections, deletions,
// reviews and new statement versions change what the next request shows. Days are given in the
// files as offsets from today ("day": -1), so the demo never goes stale. An employee's detail is
// the one asked for, with the records the admin's lists show (the user's own day as her hub
// keeps it).
void installDemoAttendanceAdmin(test::FakeBackend &backend,
                                const std::shared_ptr<DemoWorld> &shared, const QString &dataDir);

} // namespace velto::demo
