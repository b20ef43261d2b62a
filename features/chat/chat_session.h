#pragma once

namespace velto::chat {

// Registers what the chat starts once a user is signed in (the incoming-call watcher, the
// realtime connection) and what it stops and forgets when the session ends. Effective once.
void installSessionHooks();

} // namespace velto::chat
