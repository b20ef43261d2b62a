/*
 * Turns the action items of a recording's minutes into follow-up task drafts, builds the request
 * body from them and reads the reply into results per task. followupDrafts starts the path: it
 * collects the possible owners, matches the written PIC against them and parses the written
 * deadline. followupBody writes a draft's id as "key", and followupOutcome files the results under
 * the "key" of the reply. The identity "__me__" stands for the recorder: drafts fall back to it
 * when nobody matches, and the body writes it as an empty e-mail. Apart from compiled patterns, no
 * state is kept between calls.
 */
#include "features/recorder/recorder_followups.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::recorder {
namespace {

// An Indonesian date in words, leniently: full or short month names in any case, an optional
// weekday, free spaces; the whole text used and the date real.
std::optional<QDate> followupWordDate(const QString &text)
{
    const QLocale locale(u"id_ID"_s);
    for (const QString &pattern : {u"d MMMM yyyy"_s, u"d MMM yyyy"_s, u"dddd, d MMMM yyyy"_s}) {
        const QDate exact = locale.toDate(text, pattern);
        if (exact.isValid())
            return exact;
    }
    // Takes looser spellings than the patterns above: in lower case, "SENIN 20okt2025" splits into
    // "senin", "20", "okt" and "2025". The anchors refuse a text with words left over, and a text
    // without a four-digit year.
    static const QRegularExpression words(
        u"^(?:([a-z]+)\\s*,?\\s*)?(\\d{1,2})\\s*([a-z]+)\\s*(\\d{4})$"_s);
    const auto match = words.match(text.toLower());
    if (!match.hasMatch())
        return std::nullopt;
    // The word before the day may only be a weekday ("sekitar 20 Oktober" is no date).
    if (const QString weekday = match.captured(1); !weekday.isEmpty()) {
        bool named = false;
        for (int d = 1; d <= 7 && !named; ++d)
            named = weekday == locale.dayName(d, QLocale::LongFormat).toLower() ||
                    weekday == locale.dayName(d, QLocale::ShortFormat).toLower();
        if (!named)
            return std::nullopt;
    }
    const QString month = match.captured(3);
    // A known month settles the result, even when the day does not exist in it: "31 april 2025"
    // stops at m = 4 with an invalid date and gives nothing.
    for (int m = 1; m <= 12; ++m) {
        if (month == locale.monthName(m, QLocale::LongFormat).toLower() ||
            month == locale.monthName(m, QLocale::ShortFormat).toLower()) {
            const QDate date(match.captured(4).toInt(), m, match.captured(2).toInt());
            if (date.isValid())
                return date;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Reads a reply field as text whatever its type: the number 7 becomes "7". The contains check must
// come first, because operator[] on a const object requires the key to exist.
QString followupText(const Json &json, const char *key)
{
    if (!json.is_object() || !json.contains(key) || json[key].is_null())
        return {};
    return json[key].is_string() ? QString::fromStdString(json[key].get<std::string>())
                                 : QString::fromStdString(json[key].dump());
}

} // namespace

// Tries the numeric forms before the form in words. The numeric ones are searched for inside the
// text, so "paling lambat 20/10/2025" gives "2025-10-20", while a date in words must fill the
// whole trimmed text.
std::optional<QString> dueFrom(const QString &raw)
{
    const QString text = raw.trimmed();
    if (text.isEmpty() || text == u"-"_s)
        return std::nullopt;
    static const QRegularExpression iso(u"\\b(\\d{4})-(\\d{2})-(\\d{2})\\b"_s);
    // A written date that the calendar does not have (31/04, month 13) gives no due date rather
    // than a day nobody wrote: the user picks one in the sheet.
    if (const auto match = iso.match(text); match.hasMatch()) {
        const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                         match.captured(3).toInt());
        return date.isValid() ? std::optional<QString>(match.captured(0)) : std::nullopt;
    }
    // The day comes first, so "05/03/2025" is 5 March and becomes "2025-03-05". Slash, dot and
    // dash are all accepted as separators.
    static const QRegularExpression dmy(u"\\b(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{4})\\b"_s);
    if (const auto match = dmy.match(text); match.hasMatch()) {
        const QDate date(match.captured(3).toInt(), match.captured(2).toInt(),
                         match.captured(1).toInt());
        return date.isValid() ? std::optional<QString>(date.toString(u"yyyy-MM-dd"_s))
                              : std::nullopt;
    }
    if (const auto date = followupWordDate(text))
        return date->toString(u"yyyy-MM-dd"_s);
    return std::nullopt;
}

// The mask keeps the value within 31 bits, so it is never negative and the same text gives the
// same id on each run. For "a": 5381 * 33 + 97 = 177670, which is "3t3a" in base 36.
QString stableHash(const QString &text)
{
    quint32 h = 5381;
    for (const QChar c : text.trimmed().toLower())
        h = (h * 33 + c.unicode()) & 0x7FFFFFFF;
    return QString::number(h, 36);
}

// The recorder must stay the first entry, because followupDrafts drops that entry by position
// before matching.
std::vector<meet::FollowupPerson> followupPeople(const Recording &recording)
{
    std::vector<meet::FollowupPerson> people{{u"__me__"_s, u"Saya (perekam)"_s, QString()}};
    // Only a usable address can own a task: a masked one ("b***@x") is no one's.
    for (const Attendee &a : recording.attendees)
        if (a.email && a.email->contains(u'@') && !a.email->contains(u'*'))
            people.push_back({*a.email, a.name, *a.email});
    return people;
}

std::optional<QString> matchAttendee(const QString &pic,
                                     const std::vector<meet::FollowupPerson> &people)
{
    // Strips one leading title. The required space after it protects names that begin with the
    // same letters: "bu" is cut from "bu ani" but not from "budi".
    static const QRegularExpression honorific(u"^(pak|bu|bapak|ibu|mas|mbak|mba)\\.?\\s+"_s);
    QString t = pic.toLower();
    t.remove(honorific);
    t = t.trimmed();
    if (t.isEmpty() || t == u"-"_s)
        return std::nullopt;
    for (const meet::FollowupPerson &person : people) {
        if (person.name.toLower() == t)
            return person.identity;
        // The empty check is needed because every text contains the empty string; without it, a
        // person without an e-mail would match whatever PIC is written.
        if (!person.email.isEmpty() && t.contains(person.email.toLower()))
            return person.identity;
    }
    static const QRegularExpression space(u"\\s+"_s);
    // Second attempt, by the first word of the PIC against whole words of the names. It counts
    // only when exactly one person has that word: with two people called "budi", count is 2 and
    // nobody is chosen.
    const QString first = t.split(space, Qt::SkipEmptyParts).value(0);
    std::optional<QString> found;
    int count = 0;
    for (const meet::FollowupPerson &person : people)
        if (person.name.toLower().split(space, Qt::SkipEmptyParts).contains(first)) {
            found = person.identity;
            ++count;
        }
    return count == 1 ? found : std::nullopt;
}

std::vector<meet::FollowupDraft> followupDrafts(const Recording &recording)
{
    std::vector<meet::FollowupDraft> out;
    if (!recording.minutes)
        return out;
    const auto people = followupPeople(recording);
    const std::vector<meet::FollowupPerson> others(people.begin() + 1, people.end());
    for (std::size_t i = 0; i < recording.minutes->actionItems.size(); ++i) {
        const ActionItem &item = recording.minutes->actionItems[i];
        meet::FollowupDraft draft;
        // The index keeps two items with the same text apart: the task "a" at position 0 gets the
        // id "a0-3t3a", and at position 1 "a1-3t3a".
        draft.id = u"a"_s + QString::number(i) + u'-' + stableHash(item.tugas);
        draft.task = item.tugas;
        draft.ownerText = item.pic == u"-"_s ? QString() : item.pic;
        const std::optional<QString> owner = matchAttendee(item.pic, others);
        // Nobody found: the task stays with the one who recorded.
        draft.ownerIdentity = owner.value_or(u"__me__"_s);
        // False only when a PIC was written but not found. A blank PIC or "-" counts as matched,
        // since there the recorder is the plain default.
        draft.matched = owner || draft.ownerText.trimmed().isEmpty();
        draft.due = dueFrom(item.tenggat);
        out.push_back(draft);
    }
    return out;
}

Json followupBody(const Recording &recording, const std::vector<meet::FollowupDraft> &drafts)
{
    Json items = Json::array();
    for (const meet::FollowupDraft &draft : drafts) {
        const QString owner = draft.ownerIdentity.value_or(QString());
        // A draft without an owner identity also ends up with an empty ownerEmail. A missing due
        // date is sent as an explicit null.
        items.push_back({{"key", draft.id.toStdString()},
                         {"task", draft.task.toStdString()},
                         {"ownerEmail", owner == u"__me__"_s ? std::string() : owner.toStdString()},
                         {"due", draft.due ? Json(draft.due->toStdString()) : Json(nullptr)},
                         {"notes", draft.notes.toStdString()}});
    }
    const QString title = recording.minutes && !recording.minutes->judul.isEmpty()
                              ? recording.minutes->judul
                              : recording.title;
    return {{"recordingId", recording.id.toStdString()},
            {"title", title.toStdString()},
            {"items", items}};
}

meet::FollowupOutcome followupOutcome(const Json &reply)
{
    meet::FollowupOutcome outcome;
    if (reply.contains("results") && reply["results"].is_array())
        for (const Json &entry : reply["results"]) {
            if (!entry.is_object())
                continue;
            meet::FollowupOutcome::Result result;
            // Anything but a literal true counts as not done, including a missing "ok", the number
            // 1 or the text "true".
            result.ok = entry.contains("ok") && entry["ok"].is_boolean() && entry["ok"].get<bool>();
            if (entry.contains("error") && !entry["error"].is_null())
                result.error = followupText(entry, "error");
            outcome.results.insert(followupText(entry, "key"), result);
        }
    const qint64 created = reply.contains("created") && reply["created"].is_number()
                               ? reply["created"].get<qint64>()
                               : 0;
    const qint64 failed =
        reply.contains("failed") && reply["failed"].is_number() ? reply["failed"].get<qint64>() : 0;
    // The totals come from the reply's own counters, not from the entries above, and a missing one
    // counts as 0. With created 2 and failed 1, the text starts "2 tugas dibuat, 1 gagal".
    outcome.message = QString::number(created) + u" tugas dibuat"_s;
    if (failed > 0)
        outcome.message +=
            u", "_s + QString::number(failed) + u" gagal (PIC belum terhubung ke Velto Center?)"_s;
    outcome.message += u'.';
    outcome.anyFailed = failed > 0;
    return outcome;
}

} // namespace velto::recorder
