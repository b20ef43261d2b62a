/*
 * Converts notes between their JSON records and the Note type, and derives from them what a note
 * list needs: edited copies, conflict copies, checklist counts and a sorted order. Reading has two
 * levels of strictness: a wrongly typed id, title, body or colour throws, while other members fall
 * back to a default. isComplete checks whether a record already has the full shape toJson writes,
 * so the two must be changed together. sortedNotes works on the store's raw JSON records and never
 * builds Note objects.
 */
#include "features/notes/note.h"

#include "core/json_text.h"
#include "core/offline_collection.h"
#include "features/notes/notes_store.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

namespace {

// The lenient counterpart of strictText: a missing member, a wrong type or a record that is no
// object all give an empty text, so sorting and counting never throw over one bad record.
QString noteText(const core::Json &note, const char *key)
{
    if (!note.is_object())
        return {};
    const auto it = note.find(key);
    return it != note.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString();
}

// Only a real JSON true counts; a missing member, null, 1 or "true" gives false.
bool noteFlag(const core::Json &note, const char *key)
{
    if (!note.is_object())
        return false;
    const auto it = note.find(key);
    return it != note.end() && it->is_boolean() && it->get<bool>();
}

// A text member: empty when absent or null, an error when of another type.
QString strictText(const core::Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return {};
    if (!it->is_string())
        throw std::runtime_error(std::string("note member is not text: ") + key);
    return QString::fromStdString(it->get<std::string>());
}

QStringList textList(const core::Json &json, const char *key)
{
    QStringList out;
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array())
        return out;
    for (const core::Json &entry : *it)
        out.append(core::textOf(entry));
    return out;
}

core::Json jsonList(const QStringList &list)
{
    core::Json out = core::Json::array();
    for (const QString &entry : list)
        out.push_back(entry.toStdString());
    return out;
}

constexpr qsizetype kConflictTitleLimit = 200;

} // namespace

Note Note::create(const QString &title, const QString &body, const QStringList &labels)
{
    Note note;
    note.id = core::clientId(u"note_"_s);
    note.title = title;
    note.body = body;
    note.labels = labels;
    note.createdAt = core::nowIso();
    // The time is copied, not read again, so a new note's two times are identical.
    note.updatedAt = note.createdAt;
    return note;
}

// Throws when json is not an object or one of its four strict texts has another type, so a caller
// reading many records has to expect an exception for a single one.
Note Note::fromJson(const core::Json &json)
{
    if (!json.is_object())
        throw std::runtime_error("note is not an object");
    Note note;
    note.id = strictText(json, "id");
    note.title = strictText(json, "title");
    note.body = strictText(json, "body");
    note.color = strictText(json, "color");
    note.pinned = noteFlag(json, "pinned");
    note.archived = noteFlag(json, "archived");
    note.labels = textList(json, "labels");
    note.images = textList(json, "images");
    // The current time is written only for a missing time: formatting it for every record costs
    // more than reading the record, and a board reads thousands.
    note.createdAt = noteText(json, "created_at");
    note.updatedAt = noteText(json, "updated_at");
    if (note.createdAt.isEmpty() || note.updatedAt.isEmpty()) {
        // One reading of the clock serves both members, so a record that lacks both times gets
        // equal ones.
        const QString now = core::nowIso();
        if (note.createdAt.isEmpty())
            note.createdAt = now;
        if (note.updatedAt.isEmpty())
            note.updatedAt = now;
    }
    note.deleted = noteFlag(json, "deleted");
    return note;
}

// True only for exactly these eleven members, in this order and with the types toJson writes. A
// record with an extra, missing or reordered member is incomplete even if fromJson can read it.
bool Note::isComplete(const core::Json &json)
{
    static constexpr const char *kKeys[] = {"id",         "title",      "body",   "color",
                                            "pinned",     "archived",   "labels", "images",
                                            "created_at", "updated_at", "deleted"};
    // The size check also keeps the index within kKeys during the loop below.
    if (!json.is_object() || json.size() != std::size(kKeys))
        return false;
    std::size_t i = 0;
    for (auto it = json.begin(); it != json.end(); ++it, ++i) {
        if (it.key() != kKeys[i])
            return false;
        const core::Json &value = it.value();
        // The numbers below are positions in kKeys: 0 to 3 are texts, 4, 5 and 10 flags, 6 and 7
        // lists, 8 and 9 times. Moving or adding a key means adjusting them all. A null text is
        // merely incomplete, but another type throws, as it does in fromJson.
        if (i < 4 && !value.is_string()) {
            if (value.is_null())
                return false;
            throw std::runtime_error(std::string("note member is not text: ") + kKeys[i]);
        }
        if ((i == 4 || i == 5 || i == 10) && !value.is_boolean())
            return false;
        if (i == 6 || i == 7) {
            if (!value.is_array())
                return false;
            for (const core::Json &entry : value)
                if (!entry.is_string())
                    return false;
        }
        // An empty time counts as incomplete because fromJson would replace it with the current
        // time.
        if ((i == 8 || i == 9) &&
            (!value.is_string() || value.get_ref<const std::string &>().empty()))
            return false;
    }
    return true;
}

core::Json Note::toJson() const
{
    return {{"id", id.toStdString()},
            {"title", title.toStdString()},
            {"body", body.toStdString()},
            {"color", color.toStdString()},
            {"pinned", pinned},
            {"archived", archived},
            {"labels", jsonList(labels)},
            {"images", jsonList(images)},
            {"created_at", createdAt.toStdString()},
            {"updated_at", updatedAt.toStdString()},
            {"deleted", deleted}};
}

// Members not set in changes keep their value; id, images and createdAt cannot be changed this
// way. The time moves only with touch, but deleted is cleared on each call, so a copy of a deleted
// note is a live one.
Note Note::copyWith(const NoteChanges &changes) const
{
    Note next = *this;
    next.title = changes.title.value_or(title);
    next.body = changes.body.value_or(body);
    next.color = changes.color.value_or(color);
    next.pinned = changes.pinned.value_or(pinned);
    next.archived = changes.archived.value_or(archived);
    next.labels = changes.labels.value_or(labels);
    if (changes.touch)
        next.updatedAt = core::nowIso();
    next.deleted = false;
    return next;
}

// Blanks and line breaks alone count as empty, while one image is enough to make the note worth
// keeping. Labels and colour do not count.
bool Note::isEmpty() const
{
    return title.trimmed().isEmpty() && body.trimmed().isEmpty() && images.isEmpty();
}

std::pair<int, int> Note::checklist() const
{
    return checklistOf(body);
}

std::optional<Note> conflictCopy(const Note &local, const Note &server)
{
    // Only title and body decide whether there is a conflict; a difference in labels, colour or
    // flags alone gives no copy.
    if (local.title == server.title && local.body == server.body)
        return std::nullopt;
    const QString trimmed = local.title.trimmed();
    QString title = trimmed.isEmpty() ? u"Salinan konflik"_s : trimmed + u" (salinan konflik)"_s;
    // The suffix counts towards the limit: a title of 190 characters grows by 18 to 208 and loses
    // its last 8.
    if (title.size() > kConflictTitleLimit)
        title.truncate(kConflictTitleLimit);
    // create gives the copy its own id and fresh times, so it stands beside the server's note
    // instead of replacing it.
    Note copy = Note::create(title, local.body, local.labels);
    copy.color = local.color;
    return copy;
}

// Returns ticked boxes first, then all boxes: "- [x] a\n- [ ] b\ntext" gives {1, 2}. The mark may
// be indented but must be followed by a blank.
std::pair<int, int> checklistOf(const QString &body)
{
    int done = 0;
    int open = 0;
    for (const QString &line : body.split(u'\n')) {
        qsizetype start = 0;
        while (start < line.size() && line.at(start).isSpace())
            ++start;
        const QStringView rest = QStringView(line).mid(start);
        if (rest.startsWith(u"- [ ] "))
            ++open;
        else if (rest.startsWith(u"- [x] ") || rest.startsWith(u"- [X] "))
            ++done;
    }
    return {done, done + open};
}

// A record without a text body gives {0, 0}.
std::pair<int, int> checklistOf(const core::Json &note)
{
    return checklistOf(noteText(note, "body"));
}

std::vector<core::Json> sortedNotes()
{
    std::vector<core::Json> notes;
    for (const core::Json &note : NotesStore::instance().items()) {
        if (!noteFlag(note, "archived"))
            notes.push_back(note);
    }
    // Pinned notes come first, then the later updated_at. Times are compared as text, which
    // matches their real order only while they share one format and time zone; a note without a
    // time sorts last in its group. Notes that tie keep the store's order because the sort is
    // stable.
    std::stable_sort(notes.begin(), notes.end(), [](const core::Json &a, const core::Json &b) {
        const bool pinnedA = noteFlag(a, "pinned");
        const bool pinnedB = noteFlag(b, "pinned");
        if (pinnedA != pinnedB)
            return pinnedA;
        return noteText(a, "updated_at") > noteText(b, "updated_at");
    });
    return notes;
}

} // namespace velto::notes
