#pragma once

#include "tools/demo_backend/demo_world.h"

#include <QString>

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's chat world: the conversations of "chat_conversations.json" kept in memory, the
// socket ticket, and a chat socket on which the colleagues of "chat_socket.json" come online,
// type and say their lines once each at a calm pace, and answer what the user sends. Each message
// updates its conversation and the conversation's notification in the shared world; reading the
// conversation reads that notification.
void installDemoChat(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                     const QString &dataDir);

} // namespace velto::demo
