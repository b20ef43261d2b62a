#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The demo's meetings: those of "meet_meetings.json" kept in memory, so that a meeting scheduled
// in the program shows in the list that reloads after it.
// An instant meeting is a record of that list too, named after the user (or the conversation it
// starts from), so that its room and the list say the same. With the shared world, the list is
// the one the briefing and the AI read.
void installDemoMeetings(test::FakeBackend &backend, const QString &dataDir,
                         const std::shared_ptr<DemoWorld> &shared = {});

} // namespace velto::demo
