/*
 * Checks how the calendar's JSON becomes typed records, how category styles pick their colours and
 * how requests are addressed. The record tests feed fromJson() deliberately uneven input: an entry
 * lacking what it needs is dropped on its own, while an odd optional value falls back to a
 * default, so one bad entry does not cost the rest. The palette and CalendarApi's client are
 * process-wide state, which the tests set and put back.
 */
#include "core/theme/velto_palette.h"
#include "features/calendar/calendar_api.h"
#include "features/calendar/calendar_models.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/zone_guard.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::calendar;

namespace {

// Shape and range are treated differently. Text without digits and dashes in the expected places
// gives nothing, but a month or day out of range rolls over: month 13 of 2025 is January 2026, and
// 30 February 2025, two days past the 28th, is 2 March.
TEST(CalendarDayKey, ReadsTheFirstTenCharactersOnly)
{
    struct Case
    {
        const char *text;
        std::optional<QDate> expected;
    };
    const Case cases[] = {
        {"2025-05-01 08:00", QDate(2025, 5, 1)},
        {"2025-05-31T10:00:00Z", QDate(2025, 5, 31)},
        {"2025-13-01", QDate(2026, 1, 1)},
        {"2025-02-30", QDate(2025, 3, 2)},
        {"2025-3-1", std::nullopt},
        {"2025/03/01", std::nullopt},
        {"abcd-ef-gh", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseDayKey(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(CalendarEvents, ReadEveryFieldAndTheirDefaults)
{
    // Times are shown in local time, so the zone is fixed: 02:00Z and 03:30Z read 09.00 and 10.30
    // at UTC+7.
    velto::test::ZoneGuard zone("Asia/Jakarta");
    const CalendarRange range = CalendarRange::fromJson(Json::parse(R"({
        "events": [
            {"id": 1, "category": "meeting", "title": "Rapat", "date": "2026-03-02",
             "endDate": "2026-03-01", "start": "2026-03-02T02:00:00Z",
             "end": "2026-03-02T03:30:00Z", "allDay": false, "route": "/meet/1",
             "subtitle": ""},
            {"category": "meeting", "title": "Tanpa akhir", "date": "2026-03-02",
             "start": "2026-03-02T02:00:00Z", "allDay": false},
            {"category": "cuti_bersama", "title": "Cuti", "date": "2026-12-24",
             "endDate": "2026-12-26", "allDay": null, "start": "2026-12-24T02:00:00Z",
             "tentative": true},
            {"category": "libur", "title": "Tanpa tanggal"},
            "bukan objek",
            {"title": "Satu hari", "date": "2026-03-05", "endDate": "2026-03-05"}
        ],
        "categories": [{"key": "meeting", "label": "Meeting"}, {"label": "tanpa kunci"}, 3],
        "unavailable": ["tugas", 7]})"));
    // Of six entries the one without a date and the bare string are dropped, so index 3 is "Satu
    // hari".
    ASSERT_EQ(range.events.size(), 4U);
    const CalendarEvent &meeting = range.events[0];
    EXPECT_EQ(meeting.endDate, meeting.date) << "an end before the start is a one-day event";
    EXPECT_FALSE(meeting.subtitle);
    EXPECT_EQ(meeting.route, u"/meet/1"_s);
    EXPECT_EQ(meeting.timeLabel(), u"09.00–10.30"_s);
    EXPECT_EQ(range.events[1].timeLabel(), u"09.00"_s);
    // allDay is null here, which counts as all day although a start time is given.
    EXPECT_TRUE(range.events[2].allDay);
    EXPECT_TRUE(range.events[2].tentative);
    EXPECT_TRUE(range.events[2].isHoliday());
    // More than one day is shown as a range; the one-day event at index 3 reads "Sepanjang hari"
    // instead.
    EXPECT_EQ(range.events[2].timeLabel(), u"24 Des – 26 Des"_s);
    EXPECT_EQ(range.events[3].category, QString());
    EXPECT_EQ(range.events[3].timeLabel(), u"Sepanjang hari"_s);
    ASSERT_EQ(range.categories.size(), 1U);
    // A number in a list of texts is turned into text, not dropped.
    EXPECT_EQ(range.unavailable, (QStringList{u"tugas"_s, u"7"_s}));
    EXPECT_TRUE(CalendarRange::fromJson(Json::object()).events.empty());
}

TEST(CalendarStyles, KnownKeysAndTheFallbackFollowThePalette)
{
    const CategoryStyle holiday = CategoryStyle::of(u"libur"_s);
    EXPECT_EQ(holiday.label, u"Libur nasional"_s);
    EXPECT_EQ(holiday.glyph, u"flag"_s);
    // Taken once and read under both palettes below: the style looks its colour up when color() is
    // called, not when of() is.
    const CategoryStyle ink = CategoryStyle::of(u"acara"_s);
    velto::core::VeltoColors::use(false);
    EXPECT_EQ(ink.color(), QColor::fromRgba(0xFF242424));
    velto::core::VeltoColors::use(true);
    EXPECT_EQ(ink.color(), QColor::fromRgba(0xFF6E6A65));
    velto::core::VeltoColors::use(false);
    const CategoryStyle unknown = CategoryStyle::of(u"rapat_rahasia"_s);
    EXPECT_EQ(unknown.label, u"rapat_rahasia"_s);
    EXPECT_EQ(unknown.glyph, u"event"_s);
    EXPECT_EQ(unknown.color(), velto::core::VeltoColors::muted());
    EXPECT_EQ(CategoryStyle::keys().size(), 17);
}

TEST(CalendarRecords, FeedsGoogleAndHolidayAdministration)
{
    const FeedList feeds = FeedList::fromJson(Json::parse(R"({
        "feeds": [{"id": 4, "categories": ["libur", "meeting"], "url": "https://x/f.ics",
                   "createdAt": "2026-03-01T00:00:00Z"}, {"categories": []}, "x"],
        "categories": [{"key": "libur", "label": "Libur", "default": true},
                       {"key": "meeting"}, {"label": "tanpa kunci"}]})"));
    ASSERT_EQ(feeds.feeds.size(), 1U) << "a link without an id is left out";
    EXPECT_EQ(feeds.feeds[0].id, u"4"_s);
    EXPECT_FALSE(feeds.feeds[0].webcal);
    // A key is all that a category needs; the one with only a label is dropped.
    ASSERT_EQ(feeds.categories.size(), 2U);
    EXPECT_TRUE(feeds.categories[0].isDefault);
    EXPECT_EQ(feeds.categories[1].label, QString()) << "a missing label is empty, never null";

    const GoogleStatus google = GoogleStatus::fromJson(
        Json::parse(R"({"connected": true, "readGoogle": "true", "lastError": ""})"));
    EXPECT_TRUE(google.connected);
    // Only a JSON true counts; the text "true" does not.
    EXPECT_FALSE(google.readGoogle);
    EXPECT_FALSE(google.email);
    // An empty text is read as absent, like the missing email.
    EXPECT_FALSE(google.lastError);

    const HolidayAdminData admin = HolidayAdminData::fromJson(Json::parse(R"({
        "holidays": [{"id": "h1", "name": "Nyepi", "type": "libur_nasional",
                      "date": "2026-03-19", "tentative": true}, {"id": "h2"}],
        "reviews": [{"id": "r1", "kind": "move"}, {"kind": "add"},
                    {"id": "r2", "kind": "add", "proposal": {"name": "Idul Fitri",
                     "date": "2026-03-20", "sources": ["SKB", 2]}}],
        "lastSync": {"at": "2026-03-01T00:00:00Z"}})"));
    // h2 has nothing but an id and is dropped.
    ASSERT_EQ(admin.holidays.size(), 1U);
    EXPECT_TRUE(admin.holidays[0].tentative);
    // A review needs its id but not its proposal: the second is dropped, while r1 stays with an
    // empty name and no date.
    ASSERT_EQ(admin.reviews.size(), 2U);
    EXPECT_EQ(admin.reviews[0].name, QString());
    EXPECT_FALSE(admin.reviews[0].date);
    EXPECT_EQ(admin.reviews[1].sources, (QStringList{u"SKB"_s, u"2"_s}));
    EXPECT_EQ(admin.lastSyncAt, u"2026-03-01T00:00:00Z"_s);
    EXPECT_FALSE(HolidayAdminData::fromJson(Json::parse(R"({"lastSync": "x"})")).lastSyncAt);
}

// Points the static CalendarApi at the signed-in test client and clears it again, because the
// client belongs to the fixture and would otherwise leave a dangling pointer behind.
class CalendarApiTest : public velto::test::ApiTest
{
protected:
    CalendarApiTest()
    {
        signIn();
        CalendarApi::setClient(client.get());
    }
    ~CalendarApiTest() override { CalendarApi::setClient(nullptr); }
};

TEST_F(CalendarApiTest, QueriesAndEncodedIds)
{
    backend.on("GET", u"/calendar/events"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"events", Json::array()}});
    });
    backend.on("GET", u"/calendar/admin/holidays"_s,
               [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    backend.onPrefix("DELETE", u"/calendar/feeds/"_s,
                     [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    backend.onPrefix("POST", u"/calendar/admin/holidays/reviews/"_s,
                     [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    // Each call is awaited before the next, so the recorded requests stand in call order.
    velto::test::await(CalendarApi::events(QDate(2026, 2, 23), QDate(2026, 4, 5)));
    velto::test::await(CalendarApi::adminHolidays(2026));
    velto::test::await(CalendarApi::revokeFeed(u"a/b?c"_s));
    velto::test::await(CalendarApi::decideReview(u"r 1"_s, false));
    const auto requests = backend.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].query.toString(), u"from=2026-02-23&to=2026-04-05"_s);
    EXPECT_EQ(requests[1].query.toString(), u"year=2026"_s);
    // Encoding keeps the id a single path segment; a bare slash would add a segment and a bare
    // question mark would start a query.
    EXPECT_EQ(requests[2].path, u"/calendar/feeds/a%2Fb%3Fc"_s);
    // The false passed to decideReview() becomes the last segment, dismiss.
    EXPECT_EQ(requests[3].path, u"/calendar/admin/holidays/reviews/r%201/dismiss"_s);
}

} // namespace
