#include "features/notes/notes_store.h"

#include "core/clock.h"
#include "core/offline_collection.h"
#include "core/prefs.h"
#include "core/session_scope.h"
#include "features/notes/note.h"

#include <QHash>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcNotes)

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {
namespace {

// The notes kept by NotesStore::keepUnsaved(), tried again until the device takes them. They
// belong to the store's user: when the store is reset (it tells of it with loaded false), they
// go too.
class UnsavedNotes final : public QObject
{
public:
    explicit UnsavedNotes(core::OfflineCollection &store) : QObject(&store), m_store(store)
    {
        connect(&store, &core::OfflineCollection::changed, this, [this] {
            if (!m_store.isLoaded())
                forgetAll();
        });
    }

    void keep(const Note &note)
    {
        // Put into a store not read yet, it would stand for the whole stored copy.
        if (!m_store.isLoaded())
            return;
        m_notes.insert(note.id, note);
        if (!m_timer) {
            m_timer = core::Clock::instance().createTimer();
            connect(m_timer.get(), &core::ClockTimer::timeout, this, &UnsavedNotes::retry);
        }
        if (!m_timer->isActive())
            m_timer->start(NotesStore::kUnsavedRetry);
    }
    std::optional<Note> take(const QString &id)
    {
        const auto it = m_notes.find(id);
        if (it == m_notes.end())
            return std::nullopt;
        Note note = *it;
        m_notes.erase(it);
        return note;
    }
    void drop(const QString &id) { m_notes.remove(id); }

private:
    void forgetAll()
    {
        m_notes.clear();
        m_timer.reset();
    }
    void retry()
    {
        if (!m_store.isLoaded()) {
            forgetAll();
            return;
        }
        const QList<QString> ids = m_notes.keys();
        for (const QString &id : ids) {
            try {
                m_store.put(m_notes.value(id).toJson());
            } catch (const core::PrefsError &e) {
                qCWarning(lcNotes) << "kept note still not stored:" << e.what();
                break;
            }
            m_notes.remove(id);
        }
        if (!m_notes.isEmpty())
            m_timer->start(NotesStore::kUnsavedRetry);
    }

    core::OfflineCollection &m_store;
    QHash<QString, Note> m_notes;
    std::unique_ptr<core::ClockTimer> m_timer;
};

UnsavedNotes &unsaved()
{
    static auto *notes = new UnsavedNotes(NotesStore::instance());
    return *notes;
}

} // namespace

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

void NotesStore::keepUnsaved(const Note &note)
{
    unsaved().keep(note);
}

std::optional<Note> NotesStore::takeUnsaved(const QString &id)
{
    return unsaved().take(id);
}

void NotesStore::dropUnsaved(const QString &id)
{
    unsaved().drop(id);
}

} // namespace velto::notes
