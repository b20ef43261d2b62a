#pragma once

#include "core/offline_collection.h"

#include <QString>

#include <chrono>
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

    // A note whose editor closed while the device refused to store it: put again every 3 s until
    // the device takes it, so that nothing typed is lost. The end of the session forgets it with
    // the other notes.
    static void keepUnsaved(const Note &note);
    // The note kept for this id (an editor opening it goes on from it), taken out of the retries.
    [[nodiscard]] static std::optional<Note> takeUnsaved(const QString &id);
    // Forgets the note kept for this id (it was deleted).
    static void dropUnsaved(const QString &id);

    static constexpr std::chrono::milliseconds kUnsavedRetry{3000};
};

} // namespace velto::notes
