#pragma once

#include "tools/demo_backend/demo_requests.h"

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The demo's leave world: the request meta, the team calendar around today with its holidays,
// HR's dashboard, balances, policy, holidays and supervisors from "office_leave.json", kept in
// memory so that what HR changes in the program shows when its screen reloads.
// With the requests world: the requests the program filed meanwhile show on the calendar with the
// others, and the own and approval lists are that world's (this one answers HR's list of all).
// With the shared world: its leave records are the ones the AI and the briefing answer from.
void installDemoLeave(test::FakeBackend &backend, const QString &dataDir,
                      const DemoRequests &requests = {},
                      const std::shared_ptr<DemoWorld> &shared = {});

} // namespace velto::demo
