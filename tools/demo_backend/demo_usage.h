#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The usage statistics: the batches the program sends (the first is answered "too many
// requests", as a busy server would), the user's choice, the user's own screen time over the
// last days (what the batches bring adds to today), and the administrators' overview and per-user
// pages over the cast, where a colleague's row and page give the same figures. The screen time is
// the signed-in person's: the first account's, or that of the data folder's "usage_me.json"
// ({todayMinutes, sessionsToday, weekdayMinutes, weekendMinutes, features: {feature: [minutes,
// views]}}).
void installDemoUsage(test::FakeBackend &backend, std::shared_ptr<DemoWorld> world,
                      const QString &dataDir = {});

} // namespace velto::demo
