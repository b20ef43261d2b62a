#pragma once

namespace velto::meet {

// With VELTO_DEMO_ROOM=scripted (the demo's setting) meeting rooms are played by the scripted room
// with a few colleagues in it, so the room can be seen without an SFU; VELTO_DEMO_ROOM_DROP makes
// it lose its connection once. Otherwise nothing changes.
void installDemoRoomIfAsked();

} // namespace velto::meet
