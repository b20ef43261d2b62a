#include "features/notes/note.h"

#include "core/offline_collection.h"
#include "features/notes/notes_store.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::notes {

namespace {

QString noteText(const core::Json &note, const char *key)
{
    if (!note.is_object())
        return {};
    const auto it = note.find(key);
    return it != note.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                               : QString();
}

bool noteFlag(const core::Json &note, const char *key)
{
    if (!note.is_object())
        return false;
    const auto it = note.find(key);
    return it != note.end() && it->is_boolean() && it->get<bool>();
}

} // namespace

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
