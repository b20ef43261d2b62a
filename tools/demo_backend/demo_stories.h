#pragma once

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

struct DemoWorld;

// The chat's stories: colleagues' text, photo and video stories and the user's own with viewers
// and reactions; posting, viewing, replying, reacting and deleting, with "story" and
// "story-delete" on the chat's socket.
void installDemoStories(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world,
                        const QString &dataDir);

} // namespace velto::demo
