/*
 * Declares the factories from which WorkSources::all builds its list, so that it needs only the
 * WorkSource interface and not the concrete classes.
 */
#pragma once

#include <memory>

namespace velto::core {
class VovOda;
}

namespace velto::work {

// A forward declaration is enough here, but code that destroys a returned pointer needs the
// complete type.
class WorkSource;

// The nine built-in sources, each asking through api.
[[nodiscard]] std::unique_ptr<WorkSource> makeAbsensiWorkSource(core::VovOda &api);
[[nodiscard]] std::unique_ptr<WorkSource> makeAnnouncementsWorkSource(core::VovOda &api);
[[nodiscard]] std::unique_ptr<WorkSource> makeCenterApprovalsWorkSource(core::VovOda &api);
[[nodiscard]] std::unique_ptr<WorkSource> makeCenterLettersWorkSource(core::VovOda &api);
[[nodiscard]] std::unique_ptr<WorkSource> makeCenterDispositionsWorkSource(core::VovOda &api);
[[nodiscard]] std::unique_ptr<WorkSource> makeCenterTasksWorkSource(core::VovOda &api);
[[nodiscard]] std::unique_ptr<WorkSource> makeMailWorkSource(core::VovOda &api);
// This source and the next are made without a client.
[[nodiscard]] std::unique_ptr<WorkSource> makeRemindersWorkSource();
[[nodiscard]] std::unique_ptr<WorkSource> makeNotesWorkSource();

} // namespace velto::work
