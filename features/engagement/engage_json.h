#pragma once

#include "core/api_path.h"
#include "core/json.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace velto::engage {

// Tolerant readers of the engagement back-end's loose JSON: none of them throws, each has a
// defined result for null, for the wrong type and for text that does not parse.

// The value's text form: absent for null and for an empty text.
[[nodiscard]] std::optional<QString> jopt(const core::Json &value);
// The value's text form; fallback only for null.
[[nodiscard]] QString jstr(const core::Json &value, const QString &fallback = {});
// A whole number: numbers truncated toward zero, texts parsed (decimal or 0x hex).
[[nodiscard]] qint64 jint(const core::Json &value, qint64 fallback = 0);
[[nodiscard]] std::optional<qint64> jintOpt(const core::Json &value);
[[nodiscard]] double jdouble(const core::Json &value);
[[nodiscard]] std::optional<double> jdoubleOpt(const core::Json &value);
// True only for the JSON boolean true.
[[nodiscard]] bool jbool(const core::Json &value);
// False only for the JSON boolean false.
[[nodiscard]] bool jboolUnlessFalse(const core::Json &value);
[[nodiscard]] core::Json jmap(const core::Json &value);
[[nodiscard]] std::optional<core::Json> jmapOpt(const core::Json &value);
[[nodiscard]] QList<core::Json> jmaps(const core::Json &value);
// Calls `use` with each object of a list, in place (long lists are not copied).
template <typename Use>
void eachMap(const core::Json &value, Use &&use)
{
    if (value.is_array())
        for (const core::Json &element : value)
            if (element.is_object())
                use(element);
}

// The records of a list that carry an id; one without an id can be neither opened nor keyed.
template <typename Record>
[[nodiscard]] QList<Record> recordsWithIds(const core::Json &value)
{
    QList<Record> records;
    eachMap(value, [&](const core::Json &map) {
        Record record = Record::fromJson(map);
        if (!record.id.isEmpty())
            records.append(std::move(record));
    });
    return records;
}
[[nodiscard]] QStringList jstrs(const core::Json &value);
[[nodiscard]] QList<qint64> jints(const core::Json &value);
// The member of an object, null when missing.
[[nodiscard]] const core::Json &at(const core::Json &map, const char *key);

// An ISO-8601 text as a local date-time; absent for an empty or unreadable text.
[[nodiscard]] std::optional<QDateTime> parseTime(const std::optional<QString> &text);
// The first ten characters as year-month-day (rolling over as a calendar does).
[[nodiscard]] std::optional<QDate> parseDay(const QString &text);
// "yyyy-MM-dd" of the date-time's own day.
[[nodiscard]] QString dayKey(const QDate &day);
// "#abc", "aabbcc" as an opaque colour; absent for anything else.
[[nodiscard]] std::optional<QColor> hexColor(const std::optional<QString> &text);
// A badge picture address made absolute on the main API's origin.
[[nodiscard]] QString absoluteUrl(const QString &path);
// The main API's origin ("https://host[:port]"), the base address without "/v1".
[[nodiscard]] QString apiOrigin();
// Whether a picture at this address may carry the user's token: the same scheme, host and port
// as the main API, never merely an address that begins with the same text.
[[nodiscard]] bool sendsToken(const QString &address);
// The text a screen shows for a failure.
[[nodiscard]] QString errText(const std::exception &error);
// The generic failure text.
[[nodiscard]] QString genericError();
// The Monday that starts the leaderboard week, counted in the fixed zone UTC+7.
[[nodiscard]] QDate currentWeekMonday();
// An instant as the client sends it: UTC, milliseconds, a trailing Z.
[[nodiscard]] QString utcInstant(const QDateTime &instant);
// A value as a URI component ("a b" -> "a%20b").
using core::uriComponent;

} // namespace velto::engage
