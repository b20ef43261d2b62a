#include "features/notes/notes_store.h"

#include "core/offline_collection.h"
#include "core/session_scope.h"
#include "features/notes/note.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

core::OfflineCollection::Records NotesStore::records()
{
    core::OfflineCollection::Records records;
    // Every record passes through the note's own reading, so a stored or received note always
    // has the full, typed form (and one with a mistyped text is refused).
    records.fromJson = [](const core::Json &json) {
        // A record already in the full form (every stored one) is kept as it is once its types
        // are right; anything else is read and written anew.
        if (Note::isComplete(json))
            return json;
        return Note::fromJson(json).toJson();
    };
    records.isReadForm = [](const core::Json &json) { return Note::isComplete(json); };
    records.onConflict = [](const core::Json &local,
                            const core::Json &server) -> std::optional<core::Json> {
        if (const auto copy = conflictCopy(Note::fromJson(local), Note::fromJson(server)))
            return copy->toJson();
        return std::nullopt;
    };
    return records;
}

core::OfflineCollection &NotesStore::instance()
{
    static core::OfflineCollection store({u"notes"_s, u"/notes"_s, u"notes"_s, u"note"_s},
                                         records());
    [[maybe_unused]] static const bool registered = [] {
        core::SessionScope::instance().add(u"notes"_s, [] { store.reset(); });
        return true;
    }();
    return store;
}

std::optional<Note> NotesStore::note(const QString &id)
{
    const auto record = instance().byId(id);
    if (!record)
        return std::nullopt;
    try {
        return Note::fromJson(*record);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

} // namespace velto::notes
