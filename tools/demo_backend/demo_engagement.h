#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The engagement area of the demo: the user's context and summary with badges not yet seen, the
// colleagues of the shared cast, badge pictures that need the user's token, shelves, kudos with
// paging and highlights, today's celebrations and greetings, the privacy preferences, polls, and a
// recomputation that answers "too soon".
void installDemoEngagement(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                           const QString &dataDir);

} // namespace velto::demo
