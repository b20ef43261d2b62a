// The calendar's answers (a date range's events, the feed links, the holiday administration),
// read and laid out on the month grid and the agenda as the calendar screen does.
#include "core/json_parse.h"
#include "features/calendar/calendar_models.h"
#include "tests/fuzz/calendar_month.h"
#include "tests/fuzz/fuzz_target.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace velto::calendar;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const velto::core::Json json = velto::core::parseJson(bytes);
    if (json.is_discarded())
        return 0;
    const CalendarRange range = CalendarRange::fromJson(json);
    (void)FeedList::fromJson(json);
    (void)GoogleStatus::fromJson(json);
    (void)HolidayAdminData::fromJson(json);
    (void)HolidayLite::fromJson(json);
    // The month of the first event, as a user who pages to it sees it.
    const QDate month = range.events.empty() ? QDate(2026, 1, 1) : range.events.front().date;
    velto::test::layOutCalendarMonth(range, month);
    for (int i = 0; i < static_cast<int>(range.events.size()) && i < 64; ++i) {
        (void)eventTile(range.events[i], i);
        (void)eventDetail(range.events[i]);
    }
    return 0;
}
