#pragma once

#include "features/calendar/calendar_days.h"
#include "features/calendar/calendar_models.h"

#include <QDate>

namespace velto::test {

// A range's events laid out on the month grid and the agenda, with each day's note, as the
// calendar screen shows the month a user pages to.
inline void layOutCalendarMonth(const velto::calendar::CalendarRange &range, const QDate &month)
{
    using namespace velto::calendar;
    const auto [first, last] = gridRange(month);
    const DayMap days = eventsByDay(range.events, first, last);
    (void)monthCells(month, month, month, range.events, days);
    (void)agendaDays(month, month, range.events, days);
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        (void)dayNote(it.key(), range.events, sortedForDay(range.events, it.value()));
}

} // namespace velto::test
