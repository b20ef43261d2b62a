#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's leave world: the request meta, the team calendar around today with its holidays,
// HR's dashboard, balances, policy, holidays and supervisors from "office_leave.json", kept in
// memory so that what HR changes in the program shows when its screen reloads.
void installDemoLeave(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
