#pragma once

#include "tools/demo_backend/demo_world.h"

#include <memory>

namespace velto::test {
class FakeBackend;
}

namespace velto::demo {

// The demo's game rooms: the room socket ("/games/ws", reached through "/games/ws-ticket") with
// hello, room, state, relay, presence, closed and error messages, room codes, a house bot that
// plays "Suit Kilat" (it answers every pick relayed to it with its own, from a fixed list), the
// room list and previews, invitations that the server writes into the world's group chats,
// voice tokens, and two colleagues' rooms to look at or watch.
// Relays are acknowledged a little later than other requests, so replies arrive out of order;
// "POST /games/demo/drop" cuts every room socket, so the client must reconnect and join again.
void installDemoGameRooms(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared);

// The house bot's pick in a room's round (0, 1, ...): 0 stone, 1 scissors, 2 paper. Whatever a
// player keeps to, some matches are won and some lost.
[[nodiscard]] int houseBotPick(int round);

} // namespace velto::demo
