#pragma once

#include "core/json.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velto::notes {

// The changes copyWith() makes; fields left empty are taken over.
struct NoteChanges
{
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> color;
    std::optional<bool> pinned;
    std::optional<bool> archived;
    std::optional<QStringList> labels;
    bool touch = true; // refresh "updated_at"
};

// One of the user's notes: an immutable value, changed by copyWith(); stored and synced as its
// JSON form.
class Note final
{
public:
    // A new note with a fresh "note_" id, created and updated now; nothing is stored yet.
    [[nodiscard]] static Note create(const QString &title = {}, const QString &body = {},
                                     const QStringList &labels = {});
    // Reads a stored or received note; throws std::runtime_error when "id", "title", "body" or
    // "color" is there but not text (the record cannot be read).
    [[nodiscard]] static Note fromJson(const core::Json &json);
    // Whether json already has every key of the JSON form, in its order and with its types
    // (what toJson() writes); throws like fromJson() for a mistyped text.
    [[nodiscard]] static bool isComplete(const core::Json &json);
    // The JSON form, its keys in the order the server and the stored copy use.
    [[nodiscard]] core::Json toJson() const;

    [[nodiscard]] Note copyWith(const NoteChanges &changes) const;

    // No title, no body (both without surrounding white space) and no image.
    [[nodiscard]] bool isEmpty() const;
    // (done, total) of the body's checklist lines.
    [[nodiscard]] std::pair<int, int> checklist() const;

    QString id;
    QString title;
    QString body;
    QString color;
    bool pinned = false;
    bool archived = false;
    QStringList labels;
    QStringList images;
    QString createdAt;
    QString updatedAt;
    bool deleted = false;

    friend bool operator==(const Note &, const Note &) = default;
};

// The copy that keeps what was typed when the server kept another version of a note: none when
// title and body are the same on both sides (the server's copy simply wins), else a new note
// with the local body, colour and labels under a fresh id and a title marked as a conflict copy.
[[nodiscard]] std::optional<Note> conflictCopy(const Note &local, const Note &server);

// (done, total) over the body's checklist lines: after leading white space, "- [ ] " is open,
// "- [x] " or "- [X] " is done; a marker without the blank after it does not count.
[[nodiscard]] std::pair<int, int> checklistOf(const QString &body);
// checklistOf() of the note record's "body".
[[nodiscard]] std::pair<int, int> checklistOf(const core::Json &note);

// The store's notes that are not archived: pinned first, then the most recently updated first.
[[nodiscard]] std::vector<core::Json> sortedNotes();

} // namespace velto::notes
