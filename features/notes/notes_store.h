#pragma once

#include "core/offline_collection.h"

#include <QString>

#include <optional>

namespace velto::notes {

class Note;

// The process-wide offline collection of the user's notes ("notes" at "/notes"); forgotten at
// the end of every session. An edit the server refuses as a conflict keeps what was typed as a
// conflict copy.
class NotesStore final
{
public:
    static core::OfflineCollection &instance();
    // How the store reads, writes and reconciles notes (also for a collection made by tests).
    [[nodiscard]] static core::OfflineCollection::Records records();
    // The stored note with this id, unless absent or deleted.
    [[nodiscard]] static std::optional<Note> note(const QString &id);
};

} // namespace velto::notes
