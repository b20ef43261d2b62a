/*
 * Runs the calendar screen, its subscription page and the holiday administration against a fake
 * back-end, next to the plain functions that build grid cells, agenda days and review cards. The
 * state objects load asynchronously: a call starts a request, the EVENTUALLY macros wait until its
 * answer has changed the state, and spies catch toasts and navigation. Route handlers read fixture
 * fields when a request arrives, so a test can hold, fail or change answers midway. Where an
 * answer must be ignored, the test sends it late and completes another load before looking. Today
 * is 2 March 2026 on the fixture's clock.
 */
#include "core/features/feature_registry.h"
#include "core/features/features_controller.h"
#include "core/platform/launcher.h"
#include "core/prefs.h"
#include "core/router/route_table.h"
#include "core/theme/velto_palette.h"
#include "features/calendar/calendar_api.h"
#include "features/calendar/calendar_days.h"
#include "features/calendar/calendar_routes.h"
#include "features/calendar/calendar_screen_state.h"
#include "features/calendar/calendar_subscribe_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"
#include "tests/support/zone_guard.h"

#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::calendar;

namespace {

// Without an end the event lasts one day. The title repeats the category key, so the labels
// checked below show keys.
CalendarEvent event(const char *category, const QDate &date, const QDate &end = {})
{
    CalendarEvent e;
    e.category = QString::fromLatin1(category);
    e.title = e.category;
    e.date = date;
    e.endDate = end.isValid() ? end : date;
    return e;
}

TEST(CalendarGrid, SixWeeksFromTheMondayOnOrBeforeTheFirst)
{
    // June 2026 starts on a Monday, March 2026 on a Sunday.
    EXPECT_EQ(gridRange(QDate(2026, 6, 17)), std::make_pair(QDate(2026, 6, 1), QDate(2026, 7, 12)));
    // 1 March 2026 is a Sunday, so the grid goes six days back to 23 February; 42 days from there
    // end on 5 April. In June no day is added in front, and the rest spills over to 12 July.
    EXPECT_EQ(gridRange(QDate(2026, 3, 2)), std::make_pair(QDate(2026, 2, 23), QDate(2026, 4, 5)));
}

TEST(CalendarGrid, DaysCellsAndTheDayListOrder)
{
    velto::test::ZoneGuard zone("Asia/Jakarta");
    // The expected lists below hold positions in this vector: 0 meeting, 1 cuti, 2 libur, 3 acara,
    // 4 cuti_bersama, 5 tugas, 6 ulang_tahun.
    std::vector<CalendarEvent> events{
        event("meeting", QDate(2026, 3, 4)),
        event("cuti", QDate(2026, 3, 3), QDate(2026, 3, 5)),
        event("libur", QDate(2026, 3, 4)),
        event("acara", QDate(2026, 2, 1), QDate(2026, 2, 24)), // clipped to the grid's start
        event("cuti_bersama", QDate(2026, 3, 11)),
        event("tugas", QDate(2026, 3, 4)),
        event("ulang_tahun", QDate(2026, 3, 4)),
    };
    // Only the meeting has a time, which must put it last on 4 March although it comes first in
    // the vector.
    events[0].allDay = false;
    events[0].start = QDateTime(QDate(2026, 3, 4), QTime(9, 0));
    const auto [first, last] = gridRange(QDate(2026, 3, 1));
    const DayMap days = eventsByDay(events, first, last);
    for (int d = 3; d <= 5; ++d) {
        const std::vector<int> day = days.value(QDate(2026, 3, d));
        EXPECT_NE(std::ranges::find(day, 1), day.end()) << "a three-day event is on each day";
    }
    // The event runs from 1 to 24 February, so only its last two days fall inside a grid that
    // begins on the 23rd.
    EXPECT_EQ(days.value(QDate(2026, 2, 23)), std::vector<int>{3});
    EXPECT_EQ(days.value(QDate(2026, 2, 24)), std::vector<int>{3});
    // The fourth argument names categories to leave out; hiding acara empties the day.
    EXPECT_TRUE(eventsByDay(events, first, last, {u"acara"_s}).value(QDate(2026, 2, 23)).empty());

    // Holiday first, then all-day ones in the server's order, then the timed meeting.
    EXPECT_EQ(sortedForDay(events, days.value(QDate(2026, 3, 4))),
              (std::vector<int>{2, 1, 5, 6, 0}));

    // Arguments are the month, the selected day and today, in that order: 4 March is selected, 2
    // March is today.
    const QVariantList cells =
        monthCells(QDate(2026, 3, 1), QDate(2026, 3, 4), QDate(2026, 3, 2), events, days);
    ASSERT_EQ(cells.size(), 42);
    // A cell's index is its distance from 23 February: 4 March is 9, 11 March 16 and 2 March 7.
    const QVariantMap holiday = cells[9].toMap(); // Wednesday 4 March
    EXPECT_EQ(holiday[u"key"_s], u"2026-03-04"_s);
    EXPECT_EQ(holiday[u"dots"_s].toList().size(), 3) << "five events of five categories";
    // The label counts all five events but names the first three, in the server's order and not
    // the sorted one, so the holiday comes third.
    EXPECT_EQ(holiday[u"label"_s], u"Rabu 4 Maret, 5 agenda: meeting; cuti; libur"_s);
    EXPECT_TRUE(holiday[u"selected"_s].toBool());
    const QVariantMap collective = cells[16].toMap(); // Wednesday 11 March
    EXPECT_EQ(collective[u"numberColor"_s].value<QColor>(), QColor::fromRgba(0xFFFF451A));
    EXPECT_EQ(cells[7].toMap()[u"label"_s], u"Senin 2 Maret, hari ini"_s);
    // Cell 0 is 23 February, shown only to fill the first week.
    EXPECT_FALSE(cells[0].toMap()[u"inMonth"_s].toBool());

    EXPECT_EQ(dayNote(QDate(2026, 3, 11), events, days.value(QDate(2026, 3, 11)))[u"text"_s],
              u"Hari libur: cuti_bersama"_s);
    // 7 March is a Saturday without events; the Friday before it gets no note.
    EXPECT_EQ(dayNote(QDate(2026, 3, 7), events, {})[u"text"_s], u"Akhir pekan"_s);
    EXPECT_EQ(dayNote(QDate(2026, 3, 6), events, {})[u"text"_s], QString());
}

TEST(CalendarGrid, TheAgendaOfTheCurrentMonthHidesPastDays)
{
    velto::test::ZoneGuard zone("Asia/Jakarta");
    const std::vector<CalendarEvent> events{event("acara", QDate(2026, 3, 1)),
                                            event("libur", QDate(2026, 3, 2)),
                                            event("acara", QDate(2026, 3, 8))};
    const auto [first, last] = gridRange(QDate(2026, 3, 1));
    const DayMap days = eventsByDay(events, first, last);
    const QVariantList now = agendaDays(QDate(2026, 3, 1), QDate(2026, 3, 2), events, days);
    // 1 March has an event but lies before today, so two of three days remain. Today is red
    // because of its holiday, 8 March because it is a Sunday.
    ASSERT_EQ(now.size(), 2);
    EXPECT_EQ(now[0].toMap()[u"heading"_s], u"HARI INI · 2 MARET"_s);
    EXPECT_TRUE(now[0].toMap()[u"red"_s].toBool());
    EXPECT_EQ(now[1].toMap()[u"heading"_s], u"MINGGU, 8 MARET"_s);
    EXPECT_TRUE(now[1].toMap()[u"red"_s].toBool()) << "a Sunday";
    // With today in January, March is not the current month and nothing is cut.
    EXPECT_EQ(agendaDays(QDate(2026, 3, 1), QDate(2026, 1, 10), events, days).size(), 3);
}

// Answers a request with four events, the first dated and titled after the requested start so that
// a test can tell which load it is looking at. Teardown clears the client and the router, which
// are process-wide and outlive the fixture.
class CalendarScreenTest : public velto::test::ApiTest
{
protected:
    CalendarScreenTest()
    {
        signIn();
        CalendarApi::setClient(client.get());
        backend.on("GET", u"/calendar/events"_s,
                   [this](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                       const QString from = request.query.queryItemValue(u"from"_s);
                       // Only the grid of March 2026 starts on 23 February, so holding that
                       // request leaves other months answered at once.
                       if (hold && from == u"2026-02-23"_s) {
                           held = std::move(r);
                           return;
                       }
                       // By position: 0 is a holiday without a route, 1 has a route the app knows,
                       // 2 an unknown one, 3 the calendar's own path.
                       r.json(200, {{"events",
                                     {{{"category", "libur"},
                                       {"title", "Libur " + from.toStdString()},
                                       {"date", from.toStdString()}},
                                      {{"category", "meeting"},
                                       {"title", "Rapat"},
                                       {"date", "2026-03-02"},
                                       {"route", "/meet"}},
                                      {{"category", "meeting"},
                                       {"title", "Tak dikenal"},
                                       {"date", "2026-03-02"},
                                       {"route", "/tidak/ada"}},
                                      {{"category", "acara"},
                                       {"title", "Ke kalender"},
                                       {"date", "2026-03-02"},
                                       {"route", "/calendar?date=2026-03-02"}}}},
                                    {"unavailable", {"tugas", "rahasia"}}});
                   });
    }
    ~CalendarScreenTest() override
    {
        CalendarApi::setClient(nullptr);
        velto::core::FeatureRegistry::clearRouter();
    }

    velto::test::ZoneGuard zone{"Asia/Jakarta"};
    bool hold = false;
    std::optional<velto::test::Responder> held;
};

TEST_F(CalendarScreenTest, OnlyTheLatestLoadIsShown)
{
    hold = true;
    CalendarScreenState state;
    state.start(u"2026-03-02"_s, u"agenda"_s);
    EXPECT_EQ(state.view(), 1);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    EXPECT_FALSE(state.hasRange());
    state.goMonth(1); // April: answered at once
    ASSERT_EVENTUALLY_TRUE(state.hasRange());
    // 1 April 2026 is a Wednesday, so April's grid starts on Monday 30 March, the date in this
    // title.
    EXPECT_EQ(state.range()->events[0].title, u"Libur 2026-03-30"_s);
    EXPECT_EQ(state.selected(), QDate(2026, 4, 1));
    // The March answer arrives after April's and is empty, so taking it would wipe April's events.
    held->json(200, {{"events", Json::array()}});
    // A later load answered after the held one: by then the held answer has come back too.
    state.load();
    // Three loads were started, by start(), goMonth() and load(); the superseded one counts too.
    ASSERT_EVENTUALLY_TRUE(state.loadCount() == 3 && !state.isLoading());
    EXPECT_EQ(state.range()->events[0].title, u"Libur 2026-03-30"_s)
        << "the answer of a superseded load is dropped";
    EXPECT_EQ(state.monthTitle(), u"April 2026"_s);
    // Known keys are shown by their label, unknown ones as they came: tugas turns into Tugas,
    // rahasia stays.
    EXPECT_EQ(state.unavailableText(),
              u"Belum termuat: Tugas, rahasia. Tarik untuk mencoba lagi."_s);
    EXPECT_FALSE(state.isBusy());
}

// The desktop's colour scheme changes under an open calendar: the grid is read again in the
// new palette, so a day's number does not keep the colour of the palette it was first drawn in.
TEST_F(CalendarScreenTest, TheGridFollowsAChangeOfPalette)
{
    velto::core::VeltoColors::use(false);
    CalendarScreenState state;
    state.start(u"2026-03-02"_s, QString());
    ASSERT_EVENTUALLY_TRUE(state.hasRange());
    // Reads cells() anew on each call, so the two palettes can be compared for the same day.
    const auto numberOf = [&](const QString &key) {
        for (const QVariant &cell : state.cells())
            if (cell.toMap()[u"key"_s] == key)
                return cell.toMap()[u"numberColor"_s].value<QColor>();
        return QColor();
    };
    const QColor light = numberOf(u"2026-03-03"_s);
    QSignalSpy changed(&state, &CalendarScreenState::changed);
    velto::core::VeltoColors::use(true);
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(numberOf(u"2026-03-03"_s), velto::core::VeltoColors::text());
    EXPECT_NE(numberOf(u"2026-03-03"_s), light);
    // The palette is process-wide, so it is put back to the one set at the start.
    velto::core::VeltoColors::use(false);
}

TEST_F(CalendarScreenTest, SelectingMovesAndLoadsTheMonthOnlyWhenItChanges)
{
    CalendarScreenState state;
    state.start(u"kemarin"_s);
    EXPECT_EQ(state.selected(), QDate(2026, 3, 2)) << "an unreadable date is today";
    EXPECT_TRUE(state.showsToday()) << "\"Hari ini\" is off while it would change nothing";
    ASSERT_EVENTUALLY_TRUE(state.hasRange());
    // 20 March is in the month already loaded, so the load count stays at 1.
    state.select(QDate(2026, 3, 20));
    EXPECT_FALSE(state.showsToday());
    EXPECT_EQ(state.loadCount(), 1);
    state.selectKey(u"2026-04-02"_s); // a faded day of the next month
    EXPECT_EQ(state.month(), QDate(2026, 4, 1));
    EXPECT_EQ(state.loadCount(), 2);
    // today() goes from April back to March, which is the third load; two days back from 2 March
    // is 28 February, another month and the fourth.
    state.today();
    EXPECT_EQ(state.month(), QDate(2026, 3, 1));
    EXPECT_TRUE(state.showsToday());
    state.stepDay(-2);
    EXPECT_EQ(state.selected(), QDate(2026, 2, 28));
    EXPECT_EQ(state.loadCount(), 4);
}

TEST_F(CalendarScreenTest, AnEventOpensAKnownScreenOrItsDetail)
{
    // The state can tell /meet from /tidak/ada only once the route table is registered.
    velto::core::FeatureRegistry::registerRouter(velto::core::RouteTable::routeNodes());
    CalendarScreenState state;
    state.start(u"2026-03-02"_s);
    ASSERT_EVENTUALLY_TRUE(state.hasRange());
    QSignalSpy routes(&state, &CalendarScreenState::routeRequested);
    QSignalSpy details(&state, &CalendarScreenState::detailRequested);
    // Opens the four served events in order; only the second has a route that leads to another
    // screen, the other three show their details.
    for (int i = 0; i < 4; ++i)
        state.open(i);
    ASSERT_EQ(routes.size(), 1);
    EXPECT_EQ(routes[0][0].toString(), u"/meet"_s);
    ASSERT_EQ(details.size(), 3) << "the holiday, the unknown path and the calendar's own";
    const QVariantMap detail = details[0][0].toMap();
    // The key libur is shown by its label, and the date is the requested start, a Monday in
    // February.
    EXPECT_EQ(detail[u"category"_s], u"Libur nasional"_s);
    EXPECT_EQ(detail[u"when"_s], u"Senin, 23 Februari 2026 · Sepanjang hari"_s);
}

TEST_F(CalendarScreenTest, AFailedFirstLoadShowsItsMessageAndALaterOneKeepsTheData)
{
    CalendarScreenState state;
    state.start(u"2026-03-02"_s);
    ASSERT_EVENTUALLY_TRUE(state.hasRange());
    // Replaces the working answer. The first state already has data, so a failure leaves it in
    // place without an error; `fresh` below has none and must show the server's text.
    backend.on("GET", u"/calendar/events"_s, [](const auto &, velto::test::Responder r) {
        r.json(422, {{"error", "Rentang tidak valid"}});
    });
    state.load();
    ASSERT_EVENTUALLY_TRUE(!state.isLoading());
    EXPECT_TRUE(state.hasRange());
    EXPECT_EQ(state.errorText(), QString());

    CalendarScreenState fresh;
    fresh.start(u"2026-03-02"_s);
    ASSERT_EVENTUALLY_TRUE(!fresh.errorText().isEmpty());
    EXPECT_EQ(fresh.errorText(), u"Rentang tidak valid"_s);
}

} // namespace

namespace {

using velto::calendar::CalendarSubscribeState;

TEST(CalendarReviews, CardTexts)
{
    velto::calendar::HolidayReview move;
    move.id = u"r1"_s;
    move.kind = u"move"_s;
    move.name = u"Isra Mikraj"_s;
    move.reason = u"Dua sumber sepakat"_s;
    // With no old date, new date or sources, the sentence leaves those parts out, and the title
    // keeps its separator with nothing before it.
    EXPECT_EQ(velto::calendar::reviewCard(move)[u"text"_s], u"Geser tanggal. Dua sumber sepakat"_s);
    EXPECT_EQ(velto::calendar::reviewCard(move)[u"title"_s], u" · Isra Mikraj"_s);
    move.fromDate = QDate(2026, 1, 16);
    move.date = QDate(2026, 1, 17);
    move.sources = {u"SKB"_s, u"publik"_s};
    EXPECT_EQ(velto::calendar::reviewCard(move)[u"text"_s],
              u"Geser tanggal dari 16 Jan 2026. Dua sumber sepakat (SKB, publik)"_s);
    EXPECT_EQ(velto::calendar::reviewCard(move)[u"title"_s], u"17 Jan 2026 · Isra Mikraj"_s);
    velto::calendar::HolidayReview add;
    add.kind = u"add"_s;
    add.type = u"libur_nasional"_s;
    // A known type is named by its label; the type_change case below has an unknown one, which
    // appears as its raw key.
    EXPECT_TRUE(velto::calendar::reviewCard(add)[u"text"_s].toString().startsWith(
        u"Tambah Libur nasional. "_s));
    add.kind = u"type_change"_s;
    add.type = u"libur_daerah"_s;
    EXPECT_TRUE(velto::calendar::reviewCard(add)[u"text"_s].toString().startsWith(
        u"Ubah jenis menjadi libur_daerah. "_s));
}

// Serves a category list in which the first two are marked as default and the third has no such
// flag, next to a Google status that can be made to fail. Derived fixtures register the same
// routes again to replace these answers.
class CalendarSubscribeTest : public velto::test::ApiTest
{
protected:
    CalendarSubscribeTest()
    {
        signIn();
        velto::calendar::CalendarApi::setClient(client.get());
        backend.on("GET", u"/calendar/feeds"_s, [](const auto &, velto::test::Responder r) {
            r.json(200, {{"feeds", Json::array()},
                         {"categories",
                          {{{"key", "libur"}, {"label", "Libur"}, {"default", true}},
                           {{"key", "meeting"}, {"label", "Meeting"}, {"default", true}},
                           {{"key", "cuti_tim"}, {"label", "Cuti tim"}}}}});
        });
        backend.on("GET", u"/calendar/google/status"_s,
                   [this](const auto &, velto::test::Responder r) {
                       // Read when the request arrives, so a test can flip googleFails between two
                       // loads.
                       if (googleFails)
                           return r.json(422, {{"error", googleError}});
                       r.json(200, {{"connected", true}, {"readGoogle", false}});
                   });
    }
    ~CalendarSubscribeTest() override { velto::calendar::CalendarApi::setClient(nullptr); }

    bool googleFails = false;
    std::string googleError = "Token Google kedaluwarsa";
};

TEST_F(CalendarSubscribeTest, DefaultsOnlyWhileNothingIsChosenAndNoGoogleWithoutTheFeature)
{
    CalendarSubscribeState state;
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.isLoaded());
    EXPECT_EQ(state.chosen(), (QSet<QString>{u"libur"_s, u"meeting"_s}));
    // cuti_tim is the third category: offered with a warning and not among the defaults.
    EXPECT_EQ(state.categories()[2].toMap()[u"warning"_s],
              u"Berisi data rekan, pertimbangkan sebelum dibagikan"_s);
    // One category is left, so the reload must keep the choice as it is.
    state.choose(u"meeting"_s, false);
    state.load();
    ASSERT_EVENTUALLY_EQ(backend.count("GET", u"/calendar/feeds"_s), 2);
    EXPECT_EVENTUALLY_TRUE(state.chosen() == QSet<QString>{u"libur"_s});
    // Now nothing is left, and the next load puts the defaults back.
    state.choose(u"libur"_s, false);
    state.load();
    ASSERT_EVENTUALLY_EQ(state.chosen(), (QSet<QString>{u"libur"_s, u"meeting"_s}));
    // Without "calendar_google_sync" in the feature set, Google is never asked.
    EXPECT_EQ(backend.count("GET", u"/calendar/google/status"_s), 0);
    EXPECT_FALSE(state.isGoogleOffered());

    QSignalSpy toasts(&state, &CalendarSubscribeState::toast);
    state.choose(u"libur"_s, false);
    state.choose(u"meeting"_s, false);
    // The toast is there without waiting for an answer: an empty choice is refused on the spot.
    state.createFeed();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Pilih minimal satu kategori"_s);
    state.copyLink();
    EXPECT_EQ(toasts[1][0].toString(), u"Tautan disalin"_s);
}

// A feed list kept by the test's back-end: a link made is added, a revoked one removed.
class CalendarFeedLinksTest : public CalendarSubscribeTest
{
protected:
    CalendarFeedLinksTest()
    {
        // The link that exists from the start has a lastUsedAt, the one made later has not; the
        // list words them differently.
        stored = Json::array({{{"id", "old"},
                               {"categories", {"libur"}},
                               {"url", "https://x/old.ics"},
                               {"lastUsedAt", "2026-03-01T08:00:00.000Z"}}});
        backend.on("GET", u"/calendar/feeds"_s, [this](const auto &, velto::test::Responder r) {
            r.json(200, {{"feeds", stored},
                         {"categories",
                          {{{"key", "libur"}, {"label", "Libur"}, {"default", true}},
                           {{"key", "meeting"}, {"label", "Meeting"}}}}});
        });
        backend.on("POST", u"/calendar/feeds"_s, [this](const auto &, velto::test::Responder r) {
            // A set createAnswer is sent as it stands and adds nothing to `stored`.
            if (createAnswer)
                return r.json(200, *createAnswer);
            const Json feed{{"id", "new"},
                            {"categories", {"libur", "meeting"}},
                            {"url", "https://x/new.ics"},
                            {"createdAt", "2026-03-02T01:00:00.000Z"}};
            // Stored before answering, so a list read after the create already contains the link.
            stored.push_back(feed);
            r.json(200, {{"feed", feed}});
        });
        backend.onPrefix("DELETE", u"/calendar/feeds/"_s,
                         [this](const auto &request, velto::test::Responder r) {
                             if (revokeFails)
                                 return r.json(500, {{"error", "x"}});
                             // The last path segment is the id; entries with another id are kept.
                             // An id that is not in the list changes nothing and is still answered
                             // with 200.
                             const std::string id = request.path.section(u'/', -1).toStdString();
                             Json kept = Json::array();
                             for (const Json &f : stored)
                                 if (f["id"] != id)
                                     kept.push_back(f);
                             stored = kept;
                             r.json(200, Json::object());
                         });
    }

    Json stored;
    std::optional<Json> createAnswer;
    bool revokeFails = false;
};

TEST_F(CalendarFeedLinksTest, ALinkMadeShowsOnceJoinsTheListAndGoesWhenRevoked)
{
    velto::test::ZoneGuard zone{"Asia/Jakarta"};
    CalendarSubscribeState state;
    QSignalSpy toasts(&state, &CalendarSubscribeState::toast);
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.isLoaded());
    ASSERT_EQ(state.feeds().size(), 1);
    EXPECT_TRUE(
        state.feeds()[0].toMap()[u"subtitle"_s].toString().startsWith(u"Terakhir diambil "_s));
    // libur is chosen by default in this list, so both keys go into the request.
    state.choose(u"meeting"_s, true);
    state.createFeed();
    EXPECT_TRUE(state.isBusy());
    // The button is free again only once the new link is in the active list too.
    ASSERT_EVENTUALLY_TRUE(!state.isBusy());
    EXPECT_EQ(state.freshLink()[u"url"_s], u"https://x/new.ics"_s);
    ASSERT_EQ(state.feeds().size(), 2);
    EXPECT_EQ(state.feeds()[1].toMap()[u"title"_s], u"2 kategori"_s);
    // 01:00Z on 2 March is 08:00 in Jakarta, the same date; without lastUsedAt the link counts as
    // not yet used.
    EXPECT_EQ(state.feeds()[1].toMap()[u"subtitle"_s], u"Dibuat 2 Mar 2026 · belum dipakai"_s);
    for (const auto &request : backend.requests()) {
        if (request.method == "POST") {
            EXPECT_EQ(request.json(), Json::parse(R"({"categories": ["libur", "meeting"]})"))
                << "the keys in the server's order";
        }
    }

    // Another link goes without touching the one just made.
    state.revoke(u"old"_s);
    ASSERT_EVENTUALLY_EQ(state.feeds().size(), 1);
    EXPECT_FALSE(state.freshLink().isEmpty());
    state.revoke(u"new"_s);
    ASSERT_EVENTUALLY_TRUE(state.freshLink().isEmpty()) << "the create button is back";
    ASSERT_EVENTUALLY_TRUE(state.feeds().isEmpty());
    EXPECT_EQ(toasts[0][0].toString(), u"Langganan dicabut"_s);

    revokeFails = true;
    // Put straight into the server's list, so load() has to fetch it before it can be revoked.
    stored.push_back({{"id", "x"}, {"categories", {"libur"}}});
    state.load();
    ASSERT_EVENTUALLY_EQ(state.feeds().size(), 1);
    const qsizetype before = toasts.size();
    // With the DELETE answered by a 500 the row must stay, and the toast's second argument marks
    // it as a failure.
    state.revoke(u"x"_s);
    ASSERT_EVENTUALLY_EQ(toasts.size(), before + 1);
    EXPECT_EQ(toasts.back()[0].toString(), u"Gagal mencabut"_s);
    EXPECT_TRUE(toasts.back()[1].toBool());
    EXPECT_EQ(state.feeds().size(), 1);
}

TEST_F(CalendarFeedLinksTest, CreateFailuresSayWhatFailedAndKeepTheChoice)
{
    CalendarSubscribeState state;
    QSignalSpy toasts(&state, &CalendarSubscribeState::toast);
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.isLoaded());
    // The first two answers are 200 but hold no usable feed: one has none, the other a text in
    // place of an object. They get the general message; the 422 brings its own.
    const struct
    {
        int status;
        Json answer;
        const char16_t *text;
    } cases[] = {
        {200, Json::object(), u"Gagal membuat tautan"},
        {200, {{"feed", "https://x/new.ics"}}, u"Gagal membuat tautan"},
        {422, {{"error", "Kategori tidak dikenal"}}, u"Kategori tidak dikenal"},
    };
    for (const auto &c : cases) {
        backend.onJson("POST", u"/calendar/feeds"_s, c.status, c.answer);
        // Counts are taken relative to the toasts so far, because the spy gathers them over all
        // cases.
        const qsizetype before = toasts.size();
        state.createFeed();
        ASSERT_EVENTUALLY_EQ(toasts.size(), before + 1);
        EXPECT_EQ(toasts.back()[0].toString(), QString::fromUtf16(c.text));
        EXPECT_FALSE(state.isBusy());
        EXPECT_TRUE(state.freshLink().isEmpty());
        // A failed create leaves the chosen categories alone, so the user can try again.
        EXPECT_EQ(state.chosen(), QSet<QString>{u"libur"_s});
    }
}

// The calendar-app button hands the system a calendar subscription link and nothing else the
// server may put there; the Google button opens what any outside link may open.
TEST_F(CalendarFeedLinksTest, OnlyACalendarLinkGoesToTheCalendarApplication)
{
    // Local to the test, so the process-wide pointer is cleared before it goes out of scope.
    velto::core::FakeLauncher launcher;
    velto::core::Launcher::setInstance(&launcher);
    CalendarSubscribeState state;
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.isLoaded());
    state.choose(u"libur"_s, true);
    // For the webcal button the webcal and https schemes pass, upper case included, yet a bare
    // "webcal:" without a host does not. The google button takes https but not webcal. The
    // upper-case link still equals the expected QUrl, since QUrl turns schemes into lower case.
    const struct
    {
        const char *which;
        const char *link;
        bool opened;
    } cases[] = {
        {"webcal", "webcal://kalender.example/feed/abc.ics", true},
        {"webcal", "WEBCAL://kalender.example/feed/abc.ics", true},
        {"webcal", "https://kalender.example/feed/abc.ics", true},
        {"webcal", "file:///home/user/.ssh/id_rsa", false},
        {"webcal", "javascript:alert(1)", false},
        {"webcal", "smb://files.example/share", false},
        {"webcal", "x-handler://run?cmd=1", false},
        {"webcal", "webcal:", false},
        {"google", "https://calendar.google.com/calendar/r?cid=abc", true},
        {"google", "webcal://kalender.example/feed/abc.ics", false},
        {"google", "file:///etc/passwd", false},
    };
    for (const auto &c : cases) {
        const std::string key = c.which;
        // The answer carries the link under the key of the button being tested.
        createAnswer = Json{
            {"feed",
             {{"id", "f"}, {"categories", {"libur"}}, {"url", "https://x/f.ics"}, {key, c.link}}}};
        state.createFeed();
        ASSERT_EVENTUALLY_TRUE(!state.freshLink().isEmpty()) << c.link;
        // Emptied before each click, so the size tells what this case alone opened.
        launcher.opened.clear();
        state.openLink(QString::fromLatin1(c.which));
        if (c.opened) {
            ASSERT_EQ(launcher.opened.size(), 1u) << c.link;
            EXPECT_EQ(launcher.opened[0], QUrl(QString::fromLatin1(c.link))) << c.link;
        } else {
            EXPECT_TRUE(launcher.opened.empty()) << c.link;
        }
        // The link must be gone before the next round, or the wait after createFeed() would be met
        // by the old one.
        state.revoke(u"f"_s);
        ASSERT_EVENTUALLY_TRUE(state.freshLink().isEmpty()) << c.link;
    }
    velto::core::Launcher::setInstance(nullptr);
}

// A first load that fails leaves the page failed and not loaded; the next success clears the
// failure.
TEST_F(CalendarSubscribeTest, AFailedFirstLoadCarriesTheServersMessageOnly)
{
    CalendarSubscribeState state;
    backend.onJson("GET", u"/calendar/feeds"_s, 503, {{"error", "Kalender sedang dirawat"}});
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.hasFailed());
    EXPECT_EQ(state.errorText(), u"Kalender sedang dirawat"_s);
    EXPECT_FALSE(state.isLoaded());
    backend.onJson("GET", u"/calendar/feeds"_s, 200, {{"feeds", Json::array()}});
    state.load();
    ASSERT_EVENTUALLY_TRUE(state.isLoaded());
    EXPECT_FALSE(state.hasFailed());
    EXPECT_TRUE(state.feeds().isEmpty()) << "no active links, no section";
}

// The process client on the test's back-end, whose feature set offers the Google link (each test
// runs in a process of its own).
class CalendarGoogleTest : public CalendarSubscribeTest
{
protected:
    // Order matters here: the routes are in place and the tokens saved before setUserId(), after
    // which the test waits for the feature set. The status route replaces the parent's and adds an
    // address and a connected flag.
    CalendarGoogleTest()
    {
        backend.serveProcessClient();
        velto::test::await(velto::core::VovOda::instance().saveTokens(u"akses-1"_s, u"segar-1"_s));
        backend.onJson("GET", u"/me/features"_s, 200,
                       {{"features", {"calendar", "calendar_google_sync"}}, {"version", 1}});
        backend.on("POST", u"/calendar/google/connect"_s,
                   [this](const auto &request, velto::test::Responder r) {
                       connectBodies.push_back(request.json());
                       r.json(200, Json::object());
                   });
        backend.on("POST", u"/calendar/google/disconnect"_s,
                   [this](const auto &, velto::test::Responder r) {
                       // Cleared before the answer goes out, so a status read after it reports the
                       // link as off.
                       connected = false;
                       r.json(disconnectStatus, Json::object());
                   });
        backend.on("GET", u"/calendar/google/status"_s,
                   [this](const auto &, velto::test::Responder r) {
                       if (googleFails)
                           return r.json(422, {{"error", googleError}});
                       r.json(200, {{"connected", connected},
                                    {"email", "budi@contoh.id"},
                                    {"readGoogle", true},
                                    {"lastError", ""}});
                   });
        velto::core::FeaturesController::instance().setUserId(u"u-budi"_s);
    }

    std::vector<Json> connectBodies;
    bool connected = true;
    int disconnectStatus = 200;
};

TEST_F(CalendarGoogleTest, StatusCardConnectWithoutAnAddressAndDisconnect)
{
    // Google is asked only when this feature is on, so load() has to come after it has arrived.
    ASSERT_EVENTUALLY_TRUE(
        velto::core::FeaturesController::instance().has(u"calendar_google_sync"_s));
    CalendarSubscribeState state;
    QSignalSpy toasts(&state, &CalendarSubscribeState::toast);
    state.load();
    ASSERT_EVENTUALLY_EQ(state.google()[u"state"_s], u"connected"_s);
    EXPECT_EQ(state.google()[u"title"_s], u"Tersambung · budi@contoh.id"_s);
    EXPECT_EQ(state.google()[u"text"_s],
              u"Meeting & cuti Anda dikirim ke kalender \"VELTO\" di Google. Acara Google Anda "
              u"tampil di Kalender Velto, hanya untuk Anda."_s);
    EXPECT_EQ(state.google()[u"lastError"_s], QString()) << "an empty last error shows no line";

    // A later failed status shows only the warning, the old status kept for the next success.
    googleFails = true;
    state.loadGoogle();
    ASSERT_EVENTUALLY_EQ(state.google()[u"state"_s], u"error"_s);
    EXPECT_EQ(state.google()[u"text"_s], u"Token Google kedaluwarsa"_s);
    // A failure whose body names no words of its own still says what failed.
    googleError.clear();
    state.loadGoogle();
    ASSERT_EVENTUALLY_EQ(state.google()[u"text"_s], u"Status Google tidak termuat."_s);
    googleFails = false;

    state.disconnectGoogle();
    EXPECT_TRUE(state.isBusy());
    // Busy holds until the status has been read again, which lets the card be checked right after
    // it ends.
    ASSERT_EVENTUALLY_TRUE(!state.isBusy());
    EXPECT_EQ(state.google()[u"state"_s], u"off"_s) << "the status is read again";
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Google Calendar diputuskan"_s);

    // An answer without an address opens nothing and says nothing.
    state.setReadGoogle(true);
    state.connectGoogle();
    ASSERT_EVENTUALLY_TRUE(!state.isBusy());
    ASSERT_EQ(connectBodies.size(), 1U);
    EXPECT_EQ(connectBodies[0], Json::parse(R"({"readGoogle": true})"));
    // Still the one toast from disconnecting: the empty connect answer added none.
    EXPECT_EQ(toasts.size(), 1);

    disconnectStatus = 500;
    state.disconnectGoogle();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[1][0].toString(), u"Gagal memutuskan"_s);
    EXPECT_FALSE(state.isBusy());
}

} // namespace

namespace {

TEST_F(CalendarScreenTest, HiddenCategoriesLeaveEveryViewAndAreStored)
{
    {
        // The first state is destroyed at the end of this block, so what `reopened` knows can only
        // come from the stored preference.
        CalendarScreenState state;
        state.start(u"2026-03-02"_s);
        ASSERT_EVENTUALLY_TRUE(state.hasRange());
        // 2 March has both meetings and the acara; the holiday is on 23 February. Hiding meeting
        // leaves the acara alone.
        ASSERT_EQ(state.dayTiles().size(), 3);
        state.applyHidden({u"meeting"_s});
        EXPECT_TRUE(state.hasHidden());
        ASSERT_EQ(state.dayTiles().size(), 1);
        EXPECT_EQ(state.dayTiles()[0].toMap()[u"title"_s].toString(), u"Ke kalender"_s);
        // The tile's index is the one open() takes.
        QSignalSpy detail(&state, &CalendarScreenState::detailRequested);
        QSignalSpy route(&state, &CalendarScreenState::routeRequested);
        // The tile is first in a list of one, but its index counts in the full event list, where
        // this event is fourth.
        state.open(state.dayTiles()[0].toMap()[u"index"_s].toInt());
        EXPECT_EQ(detail.size() + route.size(), 1);
    }
    EXPECT_EQ(velto::core::Prefs::instance().text(u"calendar_hidden_categories_v1"_s),
              u"[\"meeting\"]"_s);
    CalendarScreenState reopened;
    reopened.start(u"2026-03-02"_s);
    // Checked before the range has arrived: the hidden list comes from the preference, not from
    // the server.
    EXPECT_EQ(reopened.hiddenList(), QStringList{u"meeting"_s});
    ASSERT_EVENTUALLY_TRUE(reopened.hasRange());
    EXPECT_EQ(reopened.dayTiles().size(), 1);
    reopened.applyHidden({});
    EXPECT_FALSE(reopened.hasHidden());
    // The tiles are back at once, from data already loaded.
    EXPECT_EQ(reopened.dayTiles().size(), 3);

    // A stored value that is not a list is ignored.
    velto::core::Prefs::instance().setText(u"calendar_hidden_categories_v1"_s, u"{\"a\":1}"_s);
    CalendarScreenState broken;
    broken.start(u"2026-03-02"_s);
    EXPECT_FALSE(broken.hasHidden());
}

TEST_F(CalendarScreenTest, MonthStepsSelectTheFirstDayAndRollOverYears)
{
    CalendarScreenState state;
    state.start(u"2026-01-31"_s);
    // 31 January has no counterpart in February; a step by month goes to the first day instead of
    // carrying the day over.
    state.goMonth(1);
    EXPECT_EQ(state.selected(), QDate(2026, 2, 1));
    state.goMonth(-1);
    EXPECT_EQ(state.selected(), QDate(2026, 1, 1));
    // A second start() on the same object moves it to December and the day view; one step on is
    // January 2027.
    state.start(u"2026-12-15"_s, u"day"_s);
    EXPECT_EQ(state.view(), 2);
    state.goMonth(1);
    EXPECT_EQ(state.month(), QDate(2027, 1, 1));
    EXPECT_EQ(CalendarScreenState::googleMessage(u"ok"_s), u"Google Calendar tersambung"_s);
    EXPECT_EQ(CalendarScreenState::googleMessage(u""_s), u"Gagal menyambungkan Google Calendar"_s);
}

// A page is chosen by whole path segments; the query of a page without parameters is ignored.
TEST(CalendarRoutes, LocationsOpenTheirPages)
{
    // The trailing slash still means the calendar itself. subscribeX and holidays2 begin like a
    // page but are other segments, and subscribe/holidays has one segment too many; these give an
    // empty page name.
    const std::vector<std::pair<QString, QString>> cases = {
        {u"/calendar"_s, u"calendar"_s},
        {u"/calendar?date=2026-08-17&view=day"_s, u"calendar"_s},
        {u"/calendar/"_s, u"calendar"_s},
        {u"/calendar/subscribe"_s, u"subscribe"_s},
        {u"/calendar/subscribe?google=connected"_s, u"subscribe"_s},
        {u"/calendar/holidays?year=2020"_s, u"holidays"_s},
        {u"/calendar/subscribeX"_s, QString()},
        {u"/calendar/holidays2"_s, QString()},
        {u"/calendar/subscribe/holidays"_s, QString()},
        {u"/calendar/other"_s, QString()},
        {u"/calendarx"_s, QString()},
    };
    for (const auto &[location, page] : cases) {
        SCOPED_TRACE(location.toStdString());
        EXPECT_EQ(CalendarRoute::page(location), page);
    }
}

TEST(CalendarSummaryLine, TextsByKindAndDays)
{
    // inDays chooses the words: 0 is today, 1 tomorrow, and 12 is counted in days. Natal lacks
    // both type and inDays and is read as an ordinary holiday falling today. The time after the
    // date in the second case is ignored.
    const std::tuple<const char *, QString> cases[] = {
        {R"({"name":"Nyepi","type":"libur_nasional","date":"2026-03-19","inDays":0})",
         u"Libur berikutnya: Nyepi · 19 Mar (hari ini)"_s},
        {R"({"name":"Idul Fitri","type":"cuti_bersama","date":"2026-03-20T00:00","inDays":1})",
         u"Cuti bersama berikutnya: Idul Fitri · 20 Mar (besok)"_s},
        {R"({"name":"HUT RI","type":"libur_nasional","date":"2026-08-17","inDays":12})",
         u"Libur berikutnya: HUT RI · 17 Agu (12 hari lagi)"_s},
        {R"({"name":"Natal","date":"2026-12-25"})",
         u"Libur berikutnya: Natal · 25 Des (hari ini)"_s},
    };
    for (const auto &[json, line] : cases) {
        const auto h = HolidayLite::fromJson(Json::parse(json));
        ASSERT_TRUE(h) << json;
        EXPECT_EQ(h->line(), line);
    }
    // Null and an unreadable date both give no holiday instead of a line with gaps.
    EXPECT_FALSE(HolidayLite::fromJson(Json()));
    EXPECT_FALSE(HolidayLite::fromJson(Json::parse(R"({"name":"x","date":"besok"})")));
}

// The answer depends on the year: 2025 is held back for the test to answer, 2024 fails with an
// empty message, 2026 has three holidays and any other year none.
class HolidayAdminTest : public velto::test::ApiTest
{
protected:
    HolidayAdminTest()
    {
        signIn();
        CalendarApi::setClient(client.get());
        backend.on("GET", u"/calendar/admin/holidays"_s,
                   [this](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                       const QString year = request.query.queryItemValue(u"year"_s);
                       if (year == u"2025"_s) {
                           held = std::move(r);
                           return;
                       }
                       if (year == u"2024"_s) {
                           r.json(500, {{"error", ""}});
                           return;
                       }
                       if (year != u"2026"_s) {
                           r.json(200, {{"holidays", Json::array()}});
                           return;
                       }
                       r.json(200, Json::parse(R"({"holidays": [
                           {"id": "h1", "name": "Nyepi", "type": "libur_nasional",
                            "status": "perlu_tinjau", "tentative": true, "source": "skb",
                            "date": "2026-03-19"},
                           {"id": "h2", "name": "Cuti Idul Fitri", "type": "cuti_bersama",
                            "hidden": true, "date": "2026-03-23"},
                           {"id": "h3", "name": "HUT Perusahaan", "type": "perusahaan",
                            "source": "admin", "override": true, "date": "2026-07-01"}],
                           "reviews": [], "lastSync": null})"));
                   });
    }
    ~HolidayAdminTest() override { CalendarApi::setClient(nullptr); }

    velto::test::ZoneGuard zone{"Asia/Jakarta"};
    std::optional<velto::test::Responder> held;
};

TEST_F(HolidayAdminTest, RowsFormsAndTheirBodies)
{
    HolidayAdminState admin;
    admin.load();
    ASSERT_EVENTUALLY_TRUE(admin.isLoaded());
    // Three rows are listed while the heading counts two; h2 is the hidden one.
    EXPECT_EQ(admin.heading(), u"2 hari libur"_s);
    const QVariantList rows = admin.holidays();
    ASSERT_EQ(rows.size(), 3);
    // status and tentative each add a remark of their own: perlu_tinjau gives "perlu ditinjau",
    // tentative gives "menunggu isbat".
    EXPECT_EQ(rows[0].toMap()[u"subtitle"_s].toString(),
              u"Kam, 19 Mar · Libur nasional · perlu ditinjau · menunggu isbat"_s);
    EXPECT_EQ(rows[1].toMap()[u"subtitle"_s].toString(),
              u"Sen, 23 Mar · Cuti bersama · disembunyikan"_s);
    EXPECT_TRUE(rows[2].toMap()[u"override"_s].toBool());

    // h1 has the source skb and h3 the source admin; only the latter may be deleted, and only the
    // former gets the override line.
    const QVariantMap national = admin.form(u"h1"_s);
    EXPECT_TRUE(national[u"overrideLine"_s].toBool());
    EXPECT_FALSE(national[u"canDelete"_s].toBool());
    const QVariantMap own = admin.form(u"h3"_s);
    EXPECT_FALSE(own[u"overrideLine"_s].toBool());
    EXPECT_TRUE(own[u"canDelete"_s].toBool());
    // An empty id asks for the form of a new holiday: type perusahaan and today's date are filled
    // in.
    const QVariantMap fresh = admin.form({});
    EXPECT_FALSE(fresh[u"editing"_s].toBool());
    EXPECT_EQ(fresh[u"type"_s].toString(), u"perusahaan"_s);
    EXPECT_EQ(fresh[u"day"_s].toString(), u"2026-03-02"_s);

    // A name of spaces only is empty once trimmed, and save() refuses it by returning false.
    EXPECT_FALSE(admin.save({}, u"   "_s, u"2026-05-01"_s, u"perusahaan"_s, false));
    backend.on("POST", u"/calendar/admin/holidays"_s,
               [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    backend.on("PATCH", u"/calendar/admin/holidays/h%2F1"_s,
               [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    QSignalSpy toast(&admin, &HolidayAdminState::toast);
    ASSERT_TRUE(admin.save({}, u" Ulang tahun kantor "_s, u"2026-05-01"_s, u"perusahaan"_s, true));
    ASSERT_EVENTUALLY_EQ(toast.size(), 1);
    EXPECT_EQ(toast[0][0].toString(), u"Libur ditambahkan"_s);
    // The name is sent trimmed, and the last argument of save() leaves no trace in the body of a
    // new holiday.
    EXPECT_EQ(
        backend.requests().last().json(),
        Json::parse(R"({"name":"Ulang tahun kantor","date":"2026-05-01","type":"perusahaan"})"));
    // The slash in the id is encoded, so the PATCH path keeps it as one segment.
    ASSERT_TRUE(admin.save(u"h/1"_s, u"Nyepi"_s, u"2026-03-19"_s, u"libur_nasional"_s, true));
    ASSERT_EVENTUALLY_EQ(toast.size(), 2);
    EXPECT_EQ(toast[1][0].toString(), u"Perubahan disimpan"_s);
    EXPECT_EQ(backend.count("PATCH", u"/calendar/admin/holidays/h%2F1"_s), 1);
}

TEST_F(HolidayAdminTest, AnAnswerForAYearNoLongerShownIsDropped)
{
    HolidayAdminState admin;
    admin.setYear(2025);
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    admin.setYear(2026);
    ASSERT_EVENTUALLY_TRUE(admin.isLoaded());
    // The empty 2025 answer arrives while 2026 is shown. Loading 2027 afterwards gives it time to
    // be processed, and going back to 2026 must still show two holidays.
    held->json(200, {{"holidays", Json::array()}});
    admin.setYear(2027);
    ASSERT_EVENTUALLY_TRUE(admin.isLoaded());
    EXPECT_EQ(admin.heading(), u"0 hari libur"_s);
    admin.setYear(2026);
    ASSERT_EVENTUALLY_TRUE(admin.isLoaded());
    EXPECT_EQ(admin.heading(), u"2 hari libur"_s);
}

TEST_F(HolidayAdminTest, AFailureWithoutWordsStillShowsTheErrorPanel)
{
    HolidayAdminState admin;
    admin.setYear(2024);
    // The message in the 500 is empty, so hasFailed() and not errorText() has to decide whether
    // the panel shows.
    ASSERT_EVENTUALLY_TRUE(admin.hasFailed()) << "never stuck on the placeholder";
    EXPECT_EQ(admin.errorText(), QString()) << "the panel words it itself";
    // The answer for 2025 is held back, so the failure must be cleared by the change of year
    // itself and not by new data.
    admin.setYear(2025);
    EXPECT_FALSE(admin.hasFailed()) << "another year loads from its own placeholder";
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    held->json(200, {{"holidays", Json::array()}});
    ASSERT_EVENTUALLY_TRUE(admin.isLoaded());
    EXPECT_FALSE(admin.hasFailed());
}

} // namespace
