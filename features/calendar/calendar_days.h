#pragma once

#include "features/calendar/calendar_models.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <utility>
#include <vector>

namespace velto::calendar {

// Events of one day, as indexes into the loaded range's events, in the server's order.
using DayMap = QMap<QDate, std::vector<int>>;

// The first and last day of the 6-week grid (weeks from Monday) of the month holding day.
[[nodiscard]] std::pair<QDate, QDate> gridRange(const QDate &day);
// Every event whose category is not hidden, under each of its days between first and last (at
// most 400 days an event).
[[nodiscard]] DayMap eventsByDay(const std::vector<CalendarEvent> &events, const QDate &first,
                                 const QDate &last, const QSet<QString> &hidden = {});
// A day's events as the day list orders them: holidays first, then all-day before timed ones,
// then by start (or date).
[[nodiscard]] std::vector<int> sortedForDay(const std::vector<CalendarEvent> &events,
                                            std::vector<int> day);

// What the views draw, as plain maps for QML.
// One event tile: title, time line, icon, colours, whether it leads somewhere, its label.
[[nodiscard]] QVariantMap eventTile(const CalendarEvent &event, int index);
// The 42 cells of a month's grid.
[[nodiscard]] QVariantList monthCells(const QDate &month, const QDate &selected, const QDate &today,
                                      const std::vector<CalendarEvent> &events, const DayMap &days);
// The agenda's days of the shown month: {heading, red, tiles}.
[[nodiscard]] QVariantList agendaDays(const QDate &month, const QDate &today,
                                      const std::vector<CalendarEvent> &events, const DayMap &days);
// The note of the day view: "Hari libur: …", "Akhir pekan" or empty; and its kind.
[[nodiscard]] QVariantMap dayNote(const QDate &day, const std::vector<CalendarEvent> &events,
                                  const std::vector<int> &dayEvents);
// The event detail sheet's content.
[[nodiscard]] QVariantMap eventDetail(const CalendarEvent &event);

} // namespace velto::calendar
