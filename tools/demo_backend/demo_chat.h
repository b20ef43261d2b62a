#pragma once

#include <QString>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's chat world: the conversations of "chat_conversations.json" kept in memory, the
// socket ticket, and a chat socket that plays the events of "chat_socket.json" one after the
// other, updating the conversation a message lands in, so that the chat list lives.
void installDemoChat(test::FakeBackend &backend, const QString &dataDir);

} // namespace velto::demo
