/*
 * Turns the records of NotesStore into what the notes screen draws. A store change, or a new
 * search, label filter, view or scroll step, ends in rebuild(), which filters and sorts the
 * records, reads the drawn ones as notes, lays them out with columnsOf() and fills the four column
 * models before it emits changed(). Quick actions go the other way: they read the stored note by
 * its id and write to the store, leaving the screen's own lists to the rebuild that the store's
 * changed signal sets off.
 */
#include "features/notes/notes_cards.h"

#include "core/api/auth_image_provider.h"
#include "core/api/vov_oda.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/json_text.h"
#include "core/offline_collection.h"
#include "core/prefs.h"
#include "features/notes/note.h"
#include "features/notes/note_column_model.h"
#include "features/notes/notes_store.h"

#include <QHash>
#include <QLoggingCategory>
#include <QUrl>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcNotes)

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

namespace {

constexpr int kMaxEstimatedLines = 8;

std::vector<Note> storedNotes()
{
    std::vector<Note> notes;
    for (const core::Json &record : NotesStore::instance().items()) {
        // Caught for each record, so one that cannot be read is logged and left out while the rest
        // are still returned.
        try {
            notes.push_back(Note::fromJson(record));
        } catch (const std::exception &e) {
            qCWarning(lcNotes) << "stored note:" << e.what();
        }
    }
    return notes;
}

QVariantMap cardOf(const Note &note)
{
    // Only the first picture is drawn; a note without pictures gives an empty source.
    const QString image =
        note.images.isEmpty()
            ? QString()
            : core::AuthImageProvider::sourceFor(core::VovOda::instance().url(
                  core::apiPath({u"notes"_s, note.id, u"images"_s, note.images.first()})));
    return noteCard(note, NotesStore::instance().isPending(note.id), image);
}

// The space between two cards of a column.
constexpr int kCardGap = 10;

// The columns of the first `shown` notes: the placement of those does not depend on the rest. The
// tops get each column's cards' estimated tops and then its estimated height.
QVariantList columnsOf(const std::vector<Note> &notes, int shown, QList<int> *tops)
{
    // The limit is clamped to 0..size, so a negative or too large count never moves the end
    // iterator out of the vector.
    const std::vector<Note> drawn(
        notes.begin(),
        notes.begin() + std::min<std::ptrdiff_t>(std::max(shown, 0),
                                                 static_cast<std::ptrdiff_t>(notes.size())));
    const auto [left, right] = masonry(drawn);
    QVariantList columns;
    for (const std::vector<int> *column : {&left, &right}) {
        QVariantList cards;
        // The caller passes two lists in a row: the left column fills the first and the right
        // column the next. Each is cleared first, as it may hold the tops of the last layout.
        QList<int> &at = *tops++;
        at.clear();
        int top = 0;
        for (const int i : *column) {
            const Note &note = drawn[static_cast<size_t>(i)];
            cards.append(cardOf(note));
            at.append(top);
            top += estimatedHeight(note) + kCardGap;
        }
        // The gap after the last card is taken off: two cards of 80 have tops 0 and 90 and an end
        // of 170. An empty column would come to -10, which max() lifts to 0. The list is thus one
        // entry longer than the cards.
        at.append(std::max(0, top - kCardGap));
        columns.append(QVariant(cards));
    }
    return columns;
}

} // namespace

QVariantMap noteCard(const Note &note, bool pending, const QString &imageSource)
{
    const auto [done, total] = note.checklist();
    return {{u"id"_s, note.id},        {u"title"_s, note.title},   {u"body"_s, note.body},
            {u"color"_s, note.color},  {u"pinned"_s, note.pinned}, {u"pending"_s, pending},
            {u"image"_s, imageSource}, {u"done"_s, done},          {u"total"_s, total},
            {u"labels"_s, note.labels}};
}

namespace {

QStringList labelsOf(const std::vector<Note> &notes)
{
    QHash<QString, int> counts;
    // QHash has no stable order, so the labels are also kept as first seen. The stable sort then
    // leaves equally used labels in that order: "a", "b", "c", "b" gives "b", "a", "c".
    QStringList order;
    for (const Note &note : notes) {
        for (const QString &label : note.labels) {
            if (!counts.contains(label))
                order.append(label);
            ++counts[label];
        }
    }
    std::ranges::stable_sort(order, [&counts](const QString &a, const QString &b) {
        return counts.value(a) > counts.value(b);
    });
    return order;
}

// Takes the notes by value so that the kept ones can be moved out instead of copied.
std::vector<Note> listedOf(std::vector<Note> all, bool archived)
{
    std::vector<Note> notes;
    for (Note &note : all)
        if (note.archived == archived)
            notes.push_back(std::move(note));
    std::ranges::stable_sort(notes, [](const Note &a, const Note &b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        return a.updatedAt > b.updatedAt;
    });
    return notes;
}

} // namespace

QStringList noteLabels()
{
    return labelsOf(storedNotes());
}

std::vector<Note> listedNotes(bool archived)
{
    return listedOf(storedNotes(), archived);
}

// The label must match exactly, case included, while the search is a case-insensitive substring of
// the title, the body or a label. Both must hold: a note without the chosen label is refused
// before the search is looked at.
bool matchesNote(const Note &note, const QString &query, const QString &label)
{
    if (!label.isEmpty() && !note.labels.contains(label))
        return false;
    if (query.isEmpty())
        return true;
    const QString q = query.toLower();
    if (note.title.toLower().contains(q) || note.body.toLower().contains(q))
        return true;
    return std::ranges::any_of(note.labels,
                               [&q](const QString &l) { return l.toLower().contains(q); });
}

int estimatedHeight(const Note &note)
{
    // Only line breaks count, not wrapping. An empty body is one line, so the smallest card is 80;
    // a body of three lines with a picture and no labels gives 60 + 60 + 110 = 230.
    const int lines = std::min(static_cast<int>(note.body.count(u'\n')) + 1, kMaxEstimatedLines);
    return 60 + 20 * lines + (note.images.isEmpty() ? 0 : 110) + (note.labels.isEmpty() ? 0 : 26);
}

std::pair<std::vector<int>, std::vector<int>> masonry(const std::vector<Note> &notes)
{
    std::pair<std::vector<int>, std::vector<int>> columns;
    int left = 0;
    int right = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        const int estimate = estimatedHeight(notes[i]);
        // A tie goes left: of three cards of 80, the first goes left (0 against 0), the second
        // right (80 against 0) and the third left again (80 against 80).
        if (left > right) {
            columns.second.push_back(static_cast<int>(i));
            right += estimate;
        } else {
            columns.first.push_back(static_cast<int>(i));
            left += estimate;
        }
    }
    return columns;
}

NotesScreenState::NotesScreenState(QObject *parent) : QObject(parent)
{
    // The models must exist before rebuild() fills them. They are made once and kept, since QML
    // reads them as CONSTANT properties.
    for (auto &column : m_columns)
        column = std::make_unique<NoteColumnModel>();
    connect(&NotesStore::instance(), &core::OfflineCollection::changed, this,
            &NotesScreenState::rebuild);
    rebuild();
}

// Defined here, where NoteColumnModel is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
NotesScreenState::~NotesScreenState() = default;

void NotesScreenState::setQuery(const QString &text)
{
    // Compared after trimming, so typing a space at the end of the search does not rebuild the
    // list.
    const QString query = text.trimmed();
    if (query == m_query)
        return;
    m_query = query;
    rebuild();
}

void NotesScreenState::setLabelFilter(const QString &label)
{
    if (label == m_label)
        return;
    m_label = label;
    rebuild();
}

void NotesScreenState::setArchived(bool archived)
{
    if (archived == m_archived)
        return;
    m_archived = archived;
    rebuild();
}

QString NotesScreenState::title() const
{
    return m_archived ? u"Arsip catatan"_s : u"Catatan"_s;
}

namespace {

// What the list needs of a stored note before it is drawn: reading every note whole would cost
// more than the rest of the screen on a board of thousands, and only the drawn ones need it.
struct Listed
{
    // Borrowed from the store, so it is valid only while the store stays unchanged.
    const core::Json *record = nullptr;
    bool pinned = false;
    std::string updatedAt;
};

// A missing key or a value of another type, such as 1 or "true", reads as false.
bool flagOf(const core::Json &record, const char *key)
{
    const auto it = record.find(key);
    return it != record.end() && it->is_boolean() && it->get<bool>();
}

bool hasLabel(const core::Json &record, const QString &label)
{
    const auto it = record.find("labels");
    if (it == record.end() || !it->is_array())
        return false;
    const std::string wanted = label.toStdString();
    return std::ranges::any_of(*it, [&wanted](const core::Json &entry) {
        return entry.is_string() && entry.get<std::string>() == wanted;
    });
}

} // namespace

void NotesScreenState::rebuild()
{
    // The store is read once for the labels and the list, in place: the records are not copied,
    // and only the drawn ones become notes. Nothing changes the store until the list is made.
    QHash<QString, int> counts;
    QStringList order;
    std::vector<Listed> listed;
    // One time shared by all records without their own, so they tie and the stable sort keeps them
    // in store order.
    std::string now;
    NotesStore::instance().forEachItem([&](const core::Json &record) {
        if (!record.is_object())
            return;
        // Counted before the view and the filter are applied, so the label chips cover the whole
        // store and do not vanish when one is picked.
        if (const auto labels = record.find("labels"); labels != record.end() && labels->is_array())
            for (const core::Json &entry : *labels) {
                const QString label = core::textOf(entry);
                if (!counts.contains(label))
                    order.append(label);
                ++counts[label];
            }
        if (flagOf(record, "archived") != m_archived)
            return;
        if (!m_label.isEmpty() && !hasLabel(record, m_label))
            return;
        Listed entry{&record, flagOf(record, "pinned"), {}};
        if (const auto at = record.find("updated_at"); at != record.end() && at->is_string())
            entry.updatedAt = at->get<std::string>();
        if (entry.updatedAt.empty()) {
            // A note without its time reads as changed now, as the record itself does.
            if (now.empty())
                now = core::nowIso().toStdString();
            entry.updatedAt = now;
        }
        listed.push_back(std::move(entry));
    });
    std::ranges::stable_sort(order, [&counts](const QString &a, const QString &b) {
        return counts.value(a) > counts.value(b);
    });
    m_labels = order;
    std::ranges::stable_sort(listed, [](const Listed &a, const Listed &b) {
        if (a.pinned != b.pinned)
            return a.pinned;
        return a.updatedAt > b.updatedAt;
    });
    // Whole notes: all of them for a search (it reads the texts), else only the drawn ones.
    std::vector<Note> pinned;
    std::vector<Note> others;
    int total = 0;
    for (const Listed &entry : listed) {
        const bool drawn = total < m_shown;
        // Past the limit and without a search, a record is only counted, for m_hasMore. With a
        // search it must still be read, as only a match may count. With 130 notes and a limit of
        // 60, 60 are read and total ends at 130.
        if (!drawn && m_query.isEmpty()) {
            ++total;
            continue;
        }
        try {
            Note note = Note::fromJson(*entry.record);
            if (!matchesNote(note, m_query, m_label))
                continue;
            ++total;
            if (drawn)
                (note.pinned ? pinned : others).push_back(std::move(note));
        } catch (const std::exception &e) {
            qCWarning(lcNotes) << "stored note:" << e.what();
        }
    }
    // columnsOf() is skipped for an empty section, so its old tops have to be cleared here or they
    // would reach the models.
    for (QList<int> &tops : m_tops)
        tops.clear();
    m_pinned = pinned.empty() ? QVariantList() : columnsOf(pinned, m_shown, &m_tops[0]);
    // Pinned notes use up the limit first: with 60 shown and 12 pinned, 48 places are left for the
    // others.
    const int rest = m_shown - static_cast<int>(pinned.size());
    m_others = others.empty() || rest <= 0 ? QVariantList() : columnsOf(others, rest, &m_tops[2]);
    m_hasMore = total > m_shown;
    const QVariantList *sections[] = {&m_pinned, &m_others};
    for (int n = 0; n < 4; ++n) {
        // The models run pinned left, pinned right, others left, others right, so n / 2 picks the
        // section and n % 2 the side: n = 3 is the right column of the others.
        const QVariantList &section = *sections[n / 2];
        m_columns[n]->setCards(section.isEmpty() ? QVariantList() : section.at(n % 2).toList(),
                               m_tops[n]);
    }
    // Emitted last, once lists and models agree. It also notifies for loaded, pendingCount,
    // offline and syncing, which are read straight from the store.
    Q_EMIT changed();
}

// Answers with a filled map even when notes are listed. The order decides which text wins: a
// search comes before the archive, and the archive before a label, so an empty archive filtered by
// a label still reads as an empty archive.
QVariantMap NotesScreenState::empty() const
{
    if (!m_query.isEmpty())
        return {{u"glyph"_s, u"search_off"_s},
                {u"title"_s, u"Tidak ditemukan"_s},
                {u"message"_s, u"Tidak ada catatan yang cocok dengan \""_s + m_query + u"\"."_s},
                {u"action"_s, u"Hapus pencarian"_s},
                {u"kind"_s, u"clear"_s}};
    if (m_archived)
        return {{u"glyph"_s, u"archive"_s},
                {u"title"_s, u"Arsip kosong"_s},
                {u"message"_s, u"Catatan yang diarsip muncul di sini."_s},
                {u"action"_s, u"Lihat catatan aktif"_s},
                {u"kind"_s, u"active"_s}};
    if (m_label.isEmpty())
        return {{u"glyph"_s, u"sticky_note_2"_s},
                {u"title"_s, u"Belum ada catatan"_s},
                {u"message"_s,
                 u"Tulis ide, daftar tugas, atau notulen. Tersimpan juga saat offline."_s},
                {u"action"_s, u"Buat catatan"_s},
                {u"kind"_s, u"new"_s}};
    return {{u"glyph"_s, u"label"_s},
            {u"title"_s, u"Belum ada catatan berlabel \""_s + m_label + u"\""_s},
            {u"message"_s, u"Buat catatan baru dengan label ini, atau lihat semua catatan."_s},
            {u"action"_s, u"Buat catatan"_s},
            {u"kind"_s, u"new"_s}};
}

bool NotesScreenState::isLoaded() const
{
    return NotesStore::instance().isLoaded();
}

int NotesScreenState::pendingCount() const
{
    return NotesStore::instance().pendingCount();
}

bool NotesScreenState::isOffline() const
{
    return NotesStore::instance().isOffline();
}

bool NotesScreenState::isSyncing() const
{
    return NotesStore::instance().isSyncing();
}

void NotesScreenState::start(const QString &location)
{
    // The query stays encoded until the value is taken out, so an "&" inside a label does not
    // split it: "label=A%26B" gives "A&B". A location without a label gives an empty string, which
    // clears the filter.
    const QUrlQuery query(QUrl(location).query(QUrl::FullyEncoded));
    setLabelFilter(query.queryItemValue(u"label"_s, QUrl::FullyDecoded));
    core::detach(NotesStore::instance().ensureLoaded(), lcNotes(), "notes load");
}

void NotesScreenState::showMore()
{
    if (!m_hasMore)
        return;
    // The limit only grows, so a later change of search, filter or view keeps it. A list of 130
    // takes two steps, 60 to 120 to 180, before m_hasMore turns false.
    m_shown += kCardsStep;
    rebuild();
}

void NotesScreenState::refresh()
{
    core::detach(NotesStore::instance().refresh(), lcNotes(), "notes refresh");
}

void NotesScreenState::pickLabel(const QString &label)
{
    setLabelFilter(label == m_label ? QString() : label);
}

QString NotesScreenState::newNoteRoute() const
{
    if (m_label.isEmpty())
        return u"/notes/new"_s;
    QUrlQuery query;
    // QUrlQuery expects encoded values, so the label is encoded first: "A&B" becomes
    // "/notes/new?label=A%26B", the form that start() decodes for its own filter.
    query.addQueryItem(u"label"_s, QString::fromLatin1(QUrl::toPercentEncoding(m_label)));
    return u"/notes/new?"_s + query.toString(QUrl::FullyEncoded);
}

namespace {

constexpr auto kNotStored = u"Perubahan gagal disimpan di perangkat.";

} // namespace

// A quick action's change. One the device's storage refuses is not made (the card stays as it
// is stored) and the user is told.
void NotesScreenState::putOrSay(const Note &note)
{
    // Only core::PrefsError is turned into a message; other exceptions go on to the caller.
    try {
        NotesStore::instance().put(note.toJson());
    } catch (const core::PrefsError &e) {
        qCWarning(lcNotes) << "note change not stored:" << e.what();
        Q_EMIT failed(QString::fromUtf16(kNotStored));
    }
}

void NotesScreenState::setColor(const QString &id, const QString &color)
{
    // The note is read again from the store, so the change builds on the stored copy and not on
    // what the card shows. An unknown id or an unreadable record does nothing, and failed() is not
    // emitted; the other actions share this rule.
    if (const auto note = NotesStore::note(id)) {
        NoteChanges changes;
        changes.color = color;
        putOrSay(note->copyWith(changes));
    }
}

void NotesScreenState::togglePin(const QString &id)
{
    if (const auto note = NotesStore::note(id)) {
        NoteChanges changes;
        changes.pinned = !note->pinned;
        putOrSay(note->copyWith(changes));
    }
}

void NotesScreenState::toggleArchive(const QString &id)
{
    if (const auto note = NotesStore::note(id)) {
        NoteChanges changes;
        // The pin is cleared in both directions, so a note taken out of the archive comes back
        // unpinned even if it was pinned before.
        changes.pinned = false;
        changes.archived = !note->archived;
        putOrSay(note->copyWith(changes));
    }
}

// The unsaved words are dropped only after the store has accepted the deletion. When it refuses,
// the early return leaves them in place along with the note.
bool NotesScreenState::remove(const QString &id)
{
    try {
        NotesStore::instance().remove(id);
    } catch (const core::PrefsError &e) {
        qCWarning(lcNotes) << "note deletion not stored:" << e.what();
        Q_EMIT failed(QString::fromUtf16(kNotStored));
        return false;
    }
    // Words an editor left unstored must not bring the note back.
    NotesStore::dropUnsaved(id);
    return true;
}

QVariantMap NotesScreenState::actionsFor(const QString &id) const
{
    // An unknown or unreadable note gives an empty map, so the caller has to check for that before
    // using the keys.
    const auto note = NotesStore::note(id);
    if (!note)
        return {};
    return {{u"id"_s, note->id},
            {u"title"_s, note->title.isEmpty() ? u"Catatan"_s : note->title},
            {u"color"_s, note->color},
            {u"pinned"_s, note->pinned},
            {u"archived"_s, note->archived}};
}

} // namespace velto::notes

#include "moc_notes_cards.cpp"
