#include "features/notes/notes_cards.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/offline_collection.h"
#include "core/qml_singleton.h"
#include "features/notes/note.h"
#include "features/notes/notes_store.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

Q_DECLARE_LOGGING_CATEGORY(lcNotes)

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

QVariantMap noteCard(const Note &note, bool pending, const QString &imageSource)
{
    const auto [done, total] = note.checklist();
    return {{u"id"_s, note.id},        {u"title"_s, note.title},   {u"body"_s, note.body},
            {u"color"_s, note.color},  {u"pinned"_s, note.pinned}, {u"pending"_s, pending},
            {u"image"_s, imageSource}, {u"done"_s, done},          {u"total"_s, total},
            {u"labels"_s, note.labels}};
}

NotesCards::NotesCards()
{
    connect(&NotesStore::instance(), &core::OfflineCollection::changed, this, &NotesCards::changed);
}

NotesCards &NotesCards::instance()
{
    static NotesCards cards;
    return cards;
}

NotesCards *NotesCards::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<NotesCards>();
}

QVariantList NotesCards::cards() const
{
    QVariantList out;
    auto &store = NotesStore::instance();
    for (const core::Json &record : sortedNotes()) {
        try {
            const Note note = Note::fromJson(record);
            const QString image =
                note.images.isEmpty()
                    ? QString()
                    : core::AuthImageProvider::sourceFor(core::VovOda::instance().url(
                          core::apiPath({u"notes"_s, note.id, u"images"_s, note.images.first()})));
            out.append(noteCard(note, store.isPending(note.id), image));
        } catch (const std::exception &e) {
            qCWarning(lcNotes) << "note card:" << e.what();
        }
    }
    return out;
}

bool NotesCards::isLoaded() const
{
    return NotesStore::instance().isLoaded();
}

int NotesCards::pendingCount() const
{
    return NotesStore::instance().pendingCount();
}

bool NotesCards::isOffline() const
{
    return NotesStore::instance().isOffline();
}

bool NotesCards::isSyncing() const
{
    return NotesStore::instance().isSyncing();
}

void NotesCards::load()
{
    core::detach(NotesStore::instance().ensureLoaded(), lcNotes(), "notes load");
}

} // namespace velto::notes

#include "moc_notes_cards.cpp"
