#pragma once

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The assistant desk: the desk document, streamed turns and panels in the desk's vocabulary,
// speech clips, recognition and corrections, the profile and saved conversations.
void installDemoAssistant(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared);

} // namespace velto::demo
