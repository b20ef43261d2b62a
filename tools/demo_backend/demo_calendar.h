#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The company calendar of the demo: national holidays, collective leave and company days, events
// and birthdays around today, the world's meetings and leave, the user's feed links, the Google
// link (not connected until the user connects it) and the holiday administration with its
// proposals to review.
void installDemoCalendar(test::FakeBackend &backend, const QString &dataDir,
                         const std::shared_ptr<DemoWorld> &world);

} // namespace velto::demo
