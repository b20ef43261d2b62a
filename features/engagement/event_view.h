#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace velto::engage {

struct EngageEvent;

// What the event screens draw of an event, as maps for their views.

// The tile of an event: {id, month, day, weekday, block ("cancelled", "team" or "accent"),
// monthTone ("purple" or "tabDark"), title, struck, info, pills: [{text, tone}]}. Tones are "bad",
// "purple", "ok", "warn", "info" and "neutral".
[[nodiscard]] QVariantMap eventCardValue(const EngageEvent &event);

// The month grid of a calendar: weeks from Monday, each a list of seven cells. An empty cell is
// {day: 0}; a day cell is {day, key, today, selected, count, dots: ["faint", "purple", "kraft",
// "accent"], accessible}. Events are grouped by their local start day in the loaded order.
[[nodiscard]] QVariantList eventMonthGrid(const QDate &month, const QList<EngageEvent> &events,
                                          const QDate &selected, const QDate &today);

// "7 hari", "3 jam", "15 menit".
[[nodiscard]] QString reminderLabel(qint64 minutes);
// The event's time in words, from its local start and end.
[[nodiscard]] QString eventTimeText(const EngageEvent &event);

} // namespace velto::engage
