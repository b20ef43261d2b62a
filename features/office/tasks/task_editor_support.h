#pragma once

// Pieces the task editor's source files share: the reminder choices, the keys of priorities and
// recurrences, and the readers of a task's texts and times.

#include "core/clock.h"
#include "core/json.h"
#include "core/json_text.h"
#include "features/center/core/center_format.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <optional>

namespace velto::office::editor {

struct ReminderChoice
{
    const char16_t *value;
    const char16_t *label;
    int minutesBefore; // -1: no offset
};

constexpr std::array<ReminderChoice, 7> kReminderChoices{{
    {u"none", u"Tanpa pengingat", -1},
    {u"0", u"Tepat waktu", 0},
    {u"10", u"10 menit sebelum", 10},
    {u"30", u"30 menit sebelum", 30},
    {u"60", u"1 jam sebelum", 60},
    {u"1440", u"1 hari sebelum", 1440},
    {u"custom", u"Waktu lain…", -1},
}};

inline const QStringList &priorityKeys()
{
    static const QStringList keys{QStringLiteral("urgent"), QStringLiteral("high"),
                                  QStringLiteral("medium"), QStringLiteral("low")};
    return keys;
}

inline const QStringList &recurrenceKeys()
{
    static const QStringList keys{QStringLiteral("none"), QStringLiteral("daily"),
                                  QStringLiteral("weekdays"), QStringLiteral("weekly"),
                                  QStringLiteral("monthly")};
    return keys;
}

inline QString editorText(const core::Json &task, const char *key, const QString &fallback = {})
{
    return center::fmt::s(core::memberOf(task, key), fallback);
}

inline std::optional<QString> editorNn(const core::Json &task, const char *key)
{
    return center::fmt::nn(core::memberOf(task, key));
}

// "HH:mm" or "HH:mm:ss"; seconds are ignored, anything else is no time.
inline std::optional<QTime> timeOfDay(const std::optional<QString> &text)
{
    if (!text || text->size() < 5)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = text->mid(0, 2).toInt(&hourOk);
    const int minute = text->mid(3, 2).toInt(&minuteOk);
    const QTime time(hour, minute);
    if (!hourOk || !minuteOk || !time.isValid())
        return std::nullopt;
    return time;
}

// An ISO 8601 date-time in local time; a text without a zone is local already.
inline std::optional<QDateTime> localInstant(const core::Json &value)
{
    const QString text = center::fmt::s(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

inline QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

inline QDateTime now()
{
    return core::Clock::instance().now().toLocalTime();
}

} // namespace velto::office::editor
