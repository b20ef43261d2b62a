#pragma once

#include "core/platform/sfu_room.h"

#include <memory>

namespace velto::meet::sfu {

class Engine;

// The meeting room over a room client engine, which it owns.
[[nodiscard]] std::unique_ptr<core::SfuRoom> roomOverEngine(std::unique_ptr<Engine> engine);

// Makes the room client library the system's room: it is looked for beside the application and
// loaded the first time a room is created, never before.
void registerRoomClient();

} // namespace velto::meet::sfu
