#pragma once

namespace velto::chat {

// Plugs the chat into the application: registers what it starts once a user is signed in (the
// incoming-call watcher, the realtime connection) and what it stops and forgets when the session
// ends. Effective once.
void install();

} // namespace velto::chat
