#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's meetings: those of "meet_meetings.json" kept in memory, so that a meeting scheduled
// in the program shows in the list that reloads after it.
void installDemoMeetings(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
