/*
 * Tests the event screens from the inside out: first the pure functions that turn events, links
 * and expiry times into display values, then the state objects for calendar, detail, QR panel and
 * check-in, and finally the QML screens themselves. The state tests share a fixture that signs in
 * and installs the API as the shared instance; a derived fixture also replaces the camera with a
 * scripted scanner. Scripted answers can be held back, delayed or made to fail, which is how the
 * tests fix the order in which replies reach a state object. Several tests use a manual clock or
 * far-off dates so that results do not depend on the day they run.
 */
#include "core/deeplinks/deep_link_routes.h"
#include "core/platform/qr_scanner_scripted.h"
#include "core/theme/fonts.h"
#include "features/engagement/checkin_screen_state.h"
#include "features/engagement/engage_activities.h"
#include "features/engagement/engage_api.h"
#include "features/engagement/event_checkin.h"
#include "features/engagement/event_detail_state.h"
#include "features/engagement/event_view.h"
#include "features/engagement/events_states.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/manual_clock.h"
#include "tests/support/qml_smoke.h"
#include "widgets/control_accessible.h"

#include <QAccessible>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using namespace velto::engage;

namespace {

// A check-in link on the program's own service host.
QString ownLink(const QString &pathAndQuery)
{
    // Asks the program for its host instead of spelling it out, so the link stays recognised
    // whatever host is configured. The argument has to begin with a slash.
    return u"https://"_s + velto::core::DeepLinkRoutes::serviceHost() + pathAndQuery;
}

// A local start time as the server sends it.
std::string localInstant(const QDate &day, int hour = 10)
{
    // Converting from local time to UTC here means that a view converting back shows the same hour
    // in any time zone, so tests can expect "10:00" literally.
    return QDateTime(day, QTime(hour, 0)).toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Builds an event from optional extra fields. A startsAt in extra wins over the day, which is how
// tests supply unreadable or empty starts; the id is always overwritten with "ev".
EngageEvent eventOn(const QDate &day, const char *extra = "{}")
{
    Json e = Json::parse(extra);
    e["id"] = "ev";
    if (!e.contains("startsAt"))
        e["startsAt"] = localInstant(day);
    return EngageEvent::fromJson(e);
}

// Keeps the order of the pills, so comparisons with the result check their sequence as well as
// their texts.
QStringList pillTexts(const QVariantMap &card)
{
    QStringList texts;
    for (const QVariant &pill : card.value(u"pills"_s).toList())
        texts.append(pill.toMap().value(u"text"_s).toString());
    return texts;
}

TEST(EventMonthGrid, RowsOffsetsDotsAndLabels)
{
    // February 2021 starts on a Monday and has 28 days: exactly four full weeks.
    EXPECT_EQ(eventMonthGrid(QDate(2021, 2, 1), {}, {}, {}).size(), 4);
    // December 2024 starts on a Sunday: six rows, six empty cells before the first.
    const QVariantList december = eventMonthGrid(QDate(2024, 12, 1), {}, {}, {});
    // Six empty cells plus 31 days make 37 cells, which need six rows of seven. The assertion also
    // guards the indexing that follows.
    ASSERT_EQ(december.size(), 6);
    const QVariantList first = december.first().toList();
    // Weeks begin on Monday, so a Sunday the 1st falls in column 6. The cells before it carry day
    // 0.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(first[c].toMap().value(u"day"_s), 0) << c;
    EXPECT_EQ(first[6].toMap().value(u"day"_s), 1);

    // Five events on one day give three dots but a label that counts five; a cancelled event's
    // dot is faint, a team building's purple, the selected day's others kraft.
    const QDate day(2024, 12, 10);
    QList<EngageEvent> events;
    // The order matters, because the dots follow the first three events. The last event has an
    // unreadable start, so it belongs to no day and is missing from the count: six events, but "5
    // acara".
    events << eventOn(day, R"({"cancelled": true, "kind": "teambuilding"})")
           << eventOn(day, R"({"kind": "teambuilding"})") << eventOn(day) << eventOn(day)
           << eventOn(day) << eventOn(day, R"({"startsAt": "bukan tanggal"})");
    const auto cellOf = [&](const QDate &selected, const QDate &today) {
        // Row 0 ends with the 1st, row 1 holds the 2nd to the 8th and row 2 starts with Monday the
        // 9th, so row 2, column 1 is the 10th. The lambda refers to the list itself, so later
        // removals show in the next call.
        return eventMonthGrid(QDate(2024, 12, 1), events, selected, today)[2].toList()[1].toMap();
    };
    // No day is selected and the 10th is today, which puts "hari ini" in the label and leaves an
    // ordinary event's dot in the accent tone.
    QVariantMap cell = cellOf({}, day);
    EXPECT_EQ(cell.value(u"day"_s), 10);
    EXPECT_EQ(cell.value(u"dots"_s).toStringList(),
              (QStringList{u"faint"_s, u"purple"_s, u"accent"_s}));
    EXPECT_EQ(cell.value(u"accessible"_s), u"10 Desember, hari ini, 5 acara"_s);
    cell = cellOf(day, {});
    EXPECT_TRUE(cell.value(u"selected"_s).toBool());
    // Dropping the cancelled event and the team building leaves three ordinary ones with a
    // readable start, so all three dots take the selected day's tone.
    events.removeFirst();
    events.removeFirst();
    EXPECT_EQ(cellOf(day, {}).value(u"dots"_s).toStringList(),
              (QStringList{u"kraft"_s, u"kraft"_s, u"kraft"_s}));
}

TEST(EventCard, PillsBlockAndUnreadableStart)
{
    const QDate day(2026, 12, 24);
    QVariantMap card = eventCardValue(
        eventOn(day,
                R"({"cancelled": true, "kind": "teambuilding", "title": "Nobar", "myRsvp": "going",
            "myCheckedIn": true, "capacity": 30, "counts": {"going": 12}, "location": "Aula"})"));
    // Being checked in replaces the pill for the answer "going", and a capacity of 30 with 12
    // going gives "12/30 hadir".
    EXPECT_EQ(pillTexts(card), (QStringList{u"Dibatalkan"_s, u"Team building"_s,
                                            u"Sudah check-in"_s, u"12/30 hadir"_s}));
    // Cancelling decides the block but not the month's tone, which still follows the kind of
    // event.
    EXPECT_EQ(card.value(u"block"_s), u"cancelled"_s);
    EXPECT_EQ(card.value(u"monthTone"_s), u"purple"_s);
    EXPECT_TRUE(card.value(u"struck"_s).toBool());
    EXPECT_EQ(card.value(u"month"_s), u"DES"_s);
    EXPECT_EQ(card.value(u"day"_s), u"24"_s);
    EXPECT_EQ(card.value(u"info"_s), u"10:00 · Aula"_s);

    // A capacity of 0 means no limit, so the count stands alone as "12 hadir". A declined answer
    // gets no pill of its own, and missing counts read as 0.
    const struct
    {
        const char *json;
        QStringList pills;
    } cases[] = {
        {R"({"myRsvp": "maybe", "capacity": 0, "counts": {"going": 12}})",
         {u"Mungkin"_s, u"12 hadir"_s}},
        {R"({"myRsvp": "waitlist"})", {u"Daftar tunggu"_s, u"0 hadir"_s}},
        {R"({"myRsvp": "declined", "counts": {"going": 3}})", {u"3 hadir"_s}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pillTexts(eventCardValue(eventOn(day, c.json))), c.pills) << c.json;

    // With an unreadable start the month becomes a dash, the day is empty, and the info line holds
    // just the place, without a time or a separator.
    card = eventCardValue(eventOn(day, R"({"startsAt": "??", "location": "Aula"})"));
    EXPECT_EQ(card.value(u"month"_s), u"—"_s);
    EXPECT_EQ(card.value(u"day"_s), QString());
    EXPECT_EQ(card.value(u"info"_s), u"Aula"_s);
}

TEST(EventTexts, RemindersAndTimeRange)
{
    // A label uses the largest unit that divides the minutes exactly: 10080 / 1440 gives 7 days
    // and 180 / 60 gives 3 hours, but 90 is no whole number of hours and stays in minutes.
    const std::pair<qint64, const char16_t *> reminders[] = {{10080, u"7 hari"},
                                                             {1440, u"1 hari"},
                                                             {180, u"3 jam"},
                                                             {90, u"90 menit"},
                                                             {15, u"15 menit"}};
    for (const auto &[minutes, text] : reminders)
        EXPECT_EQ(reminderLabel(minutes), QString::fromUtf16(text)) << minutes;

    const QDate day(2026, 3, 5);
    EXPECT_EQ(eventTimeText(eventOn(day)), u"Kamis, 5 Maret 2026 · 10:00"_s);
    // An end on the same day adds just its time to the long form.
    Json e = {{"id", "ev"}, {"startsAt", localInstant(day)}, {"endsAt", localInstant(day, 12)}};
    EXPECT_EQ(eventTimeText(EngageEvent::fromJson(e)), u"Kamis, 5 Maret 2026 · 10:00–12:00"_s);
    // An end on another day switches to short dates for both sides, with the year written once at
    // the end.
    e["endsAt"] = localInstant(day.addDays(1), 9);
    EXPECT_EQ(eventTimeText(EngageEvent::fromJson(e)), u"5 Mar 10:00 – 6 Mar 2026 09:00"_s);
    EXPECT_EQ(eventTimeText(eventOn(day, R"({"startsAt": ""})")), u"—"_s);
}

TEST(EventMapLink, OnlyWebAddressesWithAHostOpen)
{
    // Surrounding spaces are trimmed before the check. A missing host, another scheme or no scheme
    // at all makes the link fall back to a search for the location text.
    const struct
    {
        const char *mapUrl;
        const char *expected; // empty: the place search is used instead
    } cases[] = {
        {"https://maps.example/?q=Aula", "https://maps.example/?q=Aula"},
        {" http://maps.example/x ", "http://maps.example/x"},
        {"httpx://evil.example/", ""},
        {"http:/no-host", ""},
        {"https://", ""},
        {"javascript:alert(1)", ""},
        {"maps.example/Aula", ""},
    };
    for (const auto &c : cases) {
        const EngageEvent e =
            EngageEvent::fromJson({{"id", "ev"}, {"mapUrl", c.mapUrl}, {"location", "Aula 12"}});
        // The link is optional; an absent one becomes an empty string here, which fails both
        // branches below instead of being dereferenced.
        const QString link = e.mapLink().value_or(QString());
        if (*c.expected)
            EXPECT_EQ(link, QString::fromLatin1(c.expected)) << c.mapUrl;
        else
            EXPECT_TRUE(link.startsWith(u"https://www.google.com/maps/search/"_s) &&
                        link.endsWith(u"Aula%2012"_s))
                << c.mapUrl << " -> " << link.toStdString();
    }
}

TEST(CheckinPayload, RecognisesTheTwoFormsAndNothingElse)
{
    const struct
    {
        const char *text;
        const char *event; // null: no payload
        const char *code;
    } cases[] = {
        {"https://app.example/engage/checkin?e=ev1&c=AB12", "ev1", "AB12"},
        {"https://app.example/engage/checkin/?e=ev1&c=AB12", "ev1", "AB12"},
        {"https://app.example/x/y/engage/checkin?c=AB12&e=ev%201", "ev 1", "AB12"},
        {"veltoone://engage/checkin?e=ev1&c=AB12", "ev1", "AB12"},
        {"VELTOONE://ENGAGE/checkin?e=ev1&c=AB12", "ev1", "AB12"},
        // Only the program's own hosts and scheme give a code.
        {"https://situs-lain.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"https://app.example.evil.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"asing://engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"engage/checkin?e=ev1&c=AB12", "ev1", "AB12"},
        {"/engage/checkin?e=ev1&c=AB12", "ev1", "AB12"},
        // Without a scheme or "//", what comes before the path names another site all the same.
        {"situs-lain.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"app.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"/situs-lain.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"x/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        // A host named without a scheme is a host all the same.
        {"//situs-lain.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"//SITUS-LAIN.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"//engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"//app.example/engage/checkin?e=ev1&c=AB12", "ev1", "AB12"},
        {"veltoone://situs-lain.example/engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"  https://app.example/engage/checkin?e=ev1&c=AB12\n", "ev1", "AB12"},
        {"https://engage/checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"https://app.example/engage/checkin//?e=ev1&c=AB12", nullptr, nullptr},
        {"https://app.example/engage/checkin?e=ev1", nullptr, nullptr},
        {"https://app.example/engage/checkin?e=&c=AB12", nullptr, nullptr},
        {"https://app.example/engage/Checkin?e=ev1&c=AB12", nullptr, nullptr},
        {"AB12", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    // The replacement matches the host together with the slashes on both sides. That leaves
    // "//app.example.evil.example/" and the forms without "//" as written, so they are tested as
    // foreign or hostless text.
    for (const auto &c : cases) {
        // "app.example" stands for the program's service host.
        const QString text = QString::fromLatin1(c.text).replace(
            u"//app.example/"_s, u"//"_s + velto::core::DeepLinkRoutes::serviceHost() + u'/');
        const auto payload = parseCheckinPayload(text);
        if (!c.event) {
            // A case without a payload stops here, because the comparisons below read through the
            // optional.
            EXPECT_FALSE(payload.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(payload.has_value()) << c.text;
        EXPECT_EQ(payload->eventId, QString::fromLatin1(c.event)) << c.text;
        EXPECT_EQ(payload->code, QString::fromLatin1(c.code)) << c.text;
    }
}

TEST(CheckinPayload, ALinkOpensTheCheckinScreenWithItsPairIntact)
{
    // The pair keeps characters that would otherwise split or end the route's query.
    const auto location =
        checkinLinkLocation(u"https://"_s + velto::core::DeepLinkRoutes::serviceHost() +
                            u"/engage/checkin?e=ev%261&c=A%20B%23"_s);
    ASSERT_TRUE(location.has_value());
    // The encoding has to survive: a decoded "&" would cut the event id to "ev", and a decoded "#"
    // would end the query and lose the rest of the code.
    EXPECT_EQ(*location, u"/engage/checkin?e=ev%261&c=A%20B%23"_s);
    // The query is taken in its encoded form and split first; the values are decoded one by one
    // afterwards, so "%26" is never mistaken for a separator.
    const QUrlQuery query(QUrl(*location).query(QUrl::FullyEncoded));
    EXPECT_EQ(query.queryItemValue(u"e"_s, QUrl::FullyDecoded), u"ev&1"_s);
    EXPECT_EQ(query.queryItemValue(u"c"_s, QUrl::FullyDecoded), u"A B#"_s);
    EXPECT_FALSE(checkinLinkLocation(u"https://app.example/engage/events/ev1"_s).has_value());
}

TEST(CheckinSchedule, ReloadDelayAndCountdown)
{
    const QDateTime now(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    // The reload comes 20 seconds before expiry but no sooner than 5 seconds from now: 600 gives
    // 580, while 15 would give -5 and -30 would give -50, so both become 5. Without an expiry the
    // delay is a fixed 540 seconds.
    EXPECT_EQ(checkinReloadDelay(now.addSecs(600), now), 580s);
    EXPECT_EQ(checkinReloadDelay(now.addSecs(15), now), 5s);
    EXPECT_EQ(checkinReloadDelay(now.addSecs(-30), now), 5s);
    EXPECT_EQ(checkinReloadDelay(std::nullopt, now), 540s);
    // The countdown is minutes and two-digit seconds, so 125 seconds read "2:05". Minutes are not
    // carried over into hours: 75 minutes stay "75:00".
    EXPECT_EQ(checkinCountdown(now.addSecs(125), now), u"Kode baru dalam 2:05"_s);
    EXPECT_EQ(checkinCountdown(now.addSecs(59), now), u"Kode baru dalam 0:59"_s);
    EXPECT_EQ(checkinCountdown(now.addSecs(75 * 60), now), u"Kode baru dalam 75:00"_s);
    // A single millisecond past the expiry already switches to the updating text instead of
    // showing a negative time.
    EXPECT_EQ(checkinCountdown(now.addMSecs(-1), now), u"Memperbarui kode…"_s);
    EXPECT_EQ(checkinCountdown(std::nullopt, now), u"Kode diperbarui otomatis"_s);
}

// Shared by the tests of states and screens. Unlike the form's fixture it scripts no answers
// itself; each test registers the routes it needs.
class EventScreensTest : public velto::test::ApiTest
{
protected:
    EventScreensTest() : api(*client)
    {
        signIn();
        EngageApi::setInstance(&api);
    }
    // Clears the shared pointer before the member api is destroyed.
    ~EventScreensTest() override { EngageApi::setInstance(nullptr); }

    // Keeps the event loop running while it polls, so replies and timers are delivered, and
    // returns false after 5 seconds.
    bool wait(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    EngageApi api;
};

TEST_F(EventScreensTest, OnlyTheNewestMonthLoadIsApplied)
{
    // Keeps the unanswered requests by month, so the test can reply in whatever order it wants.
    std::map<QString, velto::test::Responder> held;
    backend.on("GET", u"/engage/events"_s,
               [&](const velto::test::RecordedRequest &request, velto::test::Responder r) {
                   held.emplace(request.query.queryItemValue(u"month"_s), r);
               });
    EventCalendarState calendar;
    // The month is held as its first day, so adding 4 days further down gives the 5th.
    const QDate shown = calendar.month();
    calendar.load();
    ASSERT_TRUE(wait([&] { return held.size() == 1; }));
    held.begin()->second.json(200, {{"events", Json::array()}});
    ASSERT_TRUE(wait([&] { return calendar.loaded(); }));
    EXPECT_EQ(calendar.heading(), u"Semua acara bulan ini"_s);
    EXPECT_TRUE(calendar.cards().isEmpty());

    // Two quick shifts leave two loads open at once. The month in between was requested as well,
    // which is why three requests are held in total.
    calendar.shift(1);
    calendar.shift(1);
    // Shifting drops the loaded state at once, before any answer for the new month arrives.
    EXPECT_FALSE(calendar.loaded());
    ASSERT_TRUE(wait([&] { return held.size() == 3; }));
    const QString between = shown.addMonths(1).toString(u"yyyy-MM"_s);
    const QString last = shown.addMonths(2).toString(u"yyyy-MM"_s);
    const QDate day = shown.addMonths(2).addDays(4);
    // The newest month is answered first and the skipped one afterwards. If answers were applied
    // as they come, "late" would replace "new".
    held.at(last).json(200, {{"events", {{{"id", "new"}, {"startsAt", localInstant(day)}}}}});
    ASSERT_TRUE(wait([&] { return calendar.loaded(); }));
    held.at(between).json(200, {{"events", {{{"id", "late"}}}}});
    // The late answer must change nothing, so there is no condition to wait for; a fixed pause
    // gives it time to arrive.
    QTest::qWait(100);
    ASSERT_EQ(calendar.cards().size(), 1);
    EXPECT_EQ(calendar.cards().first().toMap().value(u"id"_s), u"new"_s);

    // A day narrows the list; tapping it again shows the whole month.
    calendar.tapDay(day.addDays(1).toString(u"yyyy-MM-dd"_s));
    // The 6th has no event, so selecting it empties the list without another load. The next tap
    // moves the selection to the 5th, and the one after that clears it.
    EXPECT_TRUE(calendar.cards().isEmpty());
    calendar.tapDay(day.toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(calendar.cards().size(), 1);
    calendar.tapDay(day.toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(calendar.heading(), u"Semua acara bulan ini"_s);
}

// Two going with a capacity of 2 make the event full. One attendee is checked in and the other is
// not, so both kinds of row appear, and a start in 2999 keeps the event in the future.
constexpr const char *kFullEvent =
    R"({"id": "ev1", "title": "Futsal", "startsAt": "2999-01-01T09:00:00.000Z", "capacity": 2,
        "counts": {"going": 2, "maybe": 1, "waitlist": 0, "checkedIn": 1},
        "attendees": {"going": [{"sub": "a", "name": "Ayu Lestari", "checkedIn": true},
                                {"sub": "b", "name": "Budi Santoso", "department": "TI"}]},
        "canManage": true, "reminders": [10080, 1440, 15]})";

TEST_F(EventScreensTest, AnsweringAFullEventLandsOnTheWaitingList)
{
    Json reply = Json::parse(kFullEvent);
    // The server, not the app, turns the answer into a waiting-list place; this reply is what
    // tells the state about it.
    reply["myRsvp"] = "waitlist";
    reply["counts"]["waitlist"] = 1;
    backend.onJson("GET", u"/engage/events/ev1"_s, 200, {{"event", Json::parse(kFullEvent)}});
    backend.onJson("POST", u"/engage/events/ev1/rsvp"_s, 200, {{"event", reply}});
    EventDetailState detail;
    QSignalSpy toasts(&detail, &EventDetailState::toast);
    // The id has to be set before reload(), since it forms part of the address that is fetched.
    detail.setProperty("eventId", u"ev1"_s);
    detail.reload();
    ASSERT_TRUE(wait([&] { return detail.hasData(); }));
    EXPECT_EQ(detail.attendance().value(u"headline"_s), u"2/2 tempat terisi"_s);
    EXPECT_TRUE(detail.attendance().value(u"full"_s).toBool());
    // The waiting list is empty here, so the line mentions just the single "maybe".
    EXPECT_EQ(detail.attendance().value(u"line"_s), u"1 mungkin"_s);
    // The reminders 10080, 1440 and 15 are joined into one title, each with the label of its own
    // largest unit.
    EXPECT_EQ(detail.infoRows().at(0).toMap().value(u"title"_s), u"7 hari & 1 hari & 15 menit"_s);
    // Manual check-in is offered only to whoever is not checked in yet.
    const QVariantList people = detail.attendees();
    EXPECT_TRUE(people[0].toMap().value(u"verified"_s).toBool());
    EXPECT_FALSE(people[0].toMap().value(u"canCheckin"_s).toBool());
    EXPECT_TRUE(people[1].toMap().value(u"canCheckin"_s).toBool());
    EXPECT_EQ(people[1].toMap().value(u"subtitle"_s), u"TI"_s);

    detail.rsvp(u"going"_s);
    // While it is on its way the button shows busy and selected, and a second tap sends nothing.
    EXPECT_TRUE(detail.buttons()[0].toMap().value(u"busy"_s).toBool());
    // Called while the first answer is still pending. The count of one POST further down proves
    // that it was dropped and not queued.
    detail.rsvp(u"maybe"_s);
    ASSERT_TRUE(wait([&] { return toasts.size() == 1; }));
    // Taking the toast out empties the spy, so the later wait for size 1 means a new toast.
    EXPECT_EQ(
        toasts.takeFirst(),
        (QVariantList{u"Kuota penuh — kamu masuk daftar tunggu. Kami kabari bila ada tempat."_s,
                      false}));
    EXPECT_EQ(backend.count("POST", u"/engage/events/ev1/rsvp"_s), 1);
    // The request still asks for "going"; the waiting list is never requested by name.
    EXPECT_EQ(backend.requests().back().json(), Json({{"status", "going"}}));
    const QVariantMap going = detail.buttons()[0].toMap();
    // An answer of "waitlist" shows as the "going" button being selected, and the busy mark goes
    // once the reply is in.
    EXPECT_TRUE(going.value(u"selected"_s).toBool());
    EXPECT_FALSE(going.value(u"busy"_s).toBool());
    EXPECT_TRUE(detail.attendance().value(u"waitNote"_s).toBool());
    // From the waiting list "Hadir" is sent again; the current answer of another user is not.
    detail.rsvp(u"going"_s);
    // A waiting user is not counted as already "going", so this tap reaches the server and
    // produces a second POST.
    ASSERT_TRUE(wait([&] { return toasts.size() == 1; }));
    EXPECT_EQ(backend.count("POST", u"/engage/events/ev1/rsvp"_s), 2);
}

TEST_F(EventScreensTest, ClosedSignupPastAndCancelledEvents)
{
    // Replaces the scripted answer for the same address and loads it into a new state object. The
    // object is returned by pointer because a QObject cannot be copied or moved. EXPECT is used
    // because gtest's ASSERT macros need a function that returns void.
    const auto load = [&](const char *json) {
        backend.onJson("GET", u"/engage/events/ev1"_s, 200, {{"event", Json::parse(json)}});
        auto detail = std::make_unique<EventDetailState>();
        detail->setProperty("eventId", u"ev1"_s);
        detail->reload();
        EXPECT_TRUE(wait([&] { return detail->hasData(); }));
        return detail;
    };
    // The deadline has passed and the user has not answered, so answering is closed. Without a
    // capacity there is no bar, and the headline gives a plain count.
    auto d = load(R"({"id": "ev1", "startsAt": "2999-01-01T09:00:00Z",
                      "signupDeadline": "2000-01-01T00:00:00Z"})");
    EXPECT_EQ(d->attendance().value(u"rsvp"_s), u"closed"_s);
    EXPECT_EQ(d->attendance().value(u"headline"_s), u"0 orang hadir"_s);
    EXPECT_FALSE(d->attendance().value(u"hasBar"_s).toBool());
    // Someone who has already answered keeps the buttons after the deadline, even when that answer
    // was "declined".
    d = load(R"({"id": "ev1", "startsAt": "2999-01-01T09:00:00Z", "myRsvp": "declined",
                 "signupDeadline": "2000-01-01T00:00:00Z"})");
    EXPECT_EQ(d->attendance().value(u"rsvp"_s), u"buttons"_s);
    // The current answer is not sent again.
    d->rsvp(u"declined"_s);
    // Button 2 is "declined". It would turn busy at once if a request had been sent.
    EXPECT_FALSE(d->buttons()[2].toMap().value(u"busy"_s).toBool());
    // For a past event the answer buttons and the check-in prompt go, but the organiser block
    // stays for whoever may manage it.
    d = load(R"({"id": "ev1", "startsAt": "2000-01-01T09:00:00Z", "myRsvp": "going",
                 "canManage": true})");
    EXPECT_EQ(d->attendance().value(u"rsvp"_s), u"none"_s);
    EXPECT_FALSE(d->blocks().value(u"prompt"_s).toBool());
    EXPECT_TRUE(d->blocks().value(u"organiser"_s).toBool());
    EXPECT_EQ(d->hero().value(u"chips"_s).toList().last().toMap().value(u"text"_s), u"Selesai"_s);
    // Everything else here would allow check-in and managing: a future start, an answer of "going"
    // and canManage. Cancelling overrides them all, including the manual check-in of an attendee.
    d = load(R"({"id": "ev1", "startsAt": "2999-01-01T09:00:00Z", "myRsvp": "going",
                 "canManage": true, "cancelled": true, "cancelReason": "Hujan",
                 "attendees": {"going": [{"sub": "b", "name": "Budi"}]}})");
    EXPECT_EQ(d->blocks().value(u"cancelText"_s), u"Acara ini dibatalkan: Hujan"_s);
    for (const char *key : {"prompt", "organiser", "canManage"})
        EXPECT_FALSE(d->blocks().value(QString::fromLatin1(key)).toBool()) << key;
    EXPECT_EQ(d->attendance().value(u"rsvp"_s), u"none"_s);
    EXPECT_FALSE(d->attendees()[0].toMap().value(u"canCheckin"_s).toBool());
    // Covers all the loads above, so the repeated "declined" never left the app.
    EXPECT_EQ(backend.count("POST", u"/engage/events/ev1/rsvp"_s), 0);
}

TEST_F(EventScreensTest, ManualCheckinWithoutAnEventReloadsAndCancelSendsTheReason)
{
    backend.onJson("GET", u"/engage/events/ev1"_s, 200, {{"event", Json::parse(kFullEvent)}});
    // This reply holds no event, so the state has nothing to show the new check-in from and must
    // fetch the event again.
    backend.onJson("POST", u"/engage/events/ev1/checkin/b"_s, 200, {{"ok", true}});
    Json cancelled = Json::parse(kFullEvent);
    cancelled["cancelled"] = true;
    backend.onJson("POST", u"/engage/events/ev1/cancel"_s, 200, {{"event", cancelled}});
    EventDetailState detail;
    QSignalSpy toasts(&detail, &EventDetailState::toast);
    detail.setProperty("eventId", u"ev1"_s);
    detail.reload();
    ASSERT_TRUE(wait([&] { return detail.hasData(); }));
    detail.checkinPerson(u"b"_s);
    ASSERT_TRUE(wait([&] { return toasts.size() == 1; }));
    // The toast shortens "Budi Santoso" to its first word.
    EXPECT_EQ(toasts.takeFirst(), (QVariantList{u"Budi sudah check-in"_s, false}));
    // One GET from the first load and one from the reload after the check-in.
    EXPECT_EQ(backend.count("GET", u"/engage/events/ev1"_s), 2);

    // The spaces and the line break around the reason are trimmed before sending, while the space
    // inside it stays.
    detail.cancelEvent(u"  Hujan deras \n"_s);
    ASSERT_TRUE(wait([&] { return toasts.size() == 1; }));
    EXPECT_EQ(toasts.takeFirst(),
              (QVariantList{u"Acara dibatalkan. Peserta diberi tahu."_s, false}));
    EXPECT_EQ(backend.requests().back().json(), Json({{"reason", "Hujan deras"}}));
    // The cancel reply does contain the event, and the state takes its cancelled flag from there.
    EXPECT_TRUE(detail.blocks().value(u"cancelled"_s).toBool());
}

TEST_F(EventScreensTest, TheQrPanelRefreshesBeforeExpiryKeepsItsQrOnFailureAndStopsWhenClosed)
{
    // Time stands still until the test advances it, so delays and countdowns can be compared
    // exactly. The back-end's expiry times come from the same clock.
    velto::test::ScopedManualClock clock;
    int calls = 0;
    bool fail = false;
    backend.on("GET", u"/engage/events/ev1/checkin-code"_s,
               [&](const auto &, velto::test::Responder r) {
                   ++calls;
                   if (fail)
                       return r.json(500, {{"error", "Server sibuk"}});
                   const QDateTime expiry = clock.clock.now().addSecs(600);
                   // The code carries the number of the call, so an assertion can tell which
                   // answer is being shown.
                   r.json(200, {{"code", "VD-" + std::to_string(calls)},
                                {"expiresAt", expiry.toString(Qt::ISODateWithMs).toStdString()},
                                {"url", "https://app.example/engage/checkin?e=ev1&c=" +
                                            std::to_string(calls)}});
               });
    CheckinQrState qr;
    qr.setProperty("eventId", u"ev1"_s);
    qr.open();
    ASSERT_TRUE(wait([&] { return !qr.code().isEmpty(); }));
    EXPECT_EQ(qr.code(), u"VD-1"_s);
    EXPECT_EQ(qr.payload(), u"https://app.example/engage/checkin?e=ev1&c=1"_s);
    // The code is valid for 600 seconds and is renewed 20 seconds early, hence 580.
    EXPECT_EQ(qr.scheduled(), std::optional(580s));
    EXPECT_EQ(qr.countdown(), u"Kode baru dalam 10:00"_s);

    // The failure is switched on before the clock moves, because advancing by 580 seconds makes
    // the scheduled reload due.
    fail = true;
    clock.clock.advance(580s);
    ASSERT_TRUE(wait([&] { return !qr.error().isEmpty(); }));
    EXPECT_EQ(qr.code(), u"VD-1"_s);
    // 580 of the old code's 600 seconds are gone, so the countdown goes on from 0:20 with the code
    // still on show.
    EXPECT_EQ(qr.countdown(), u"Kode baru dalam 0:20"_s);
    // After a failure the next try follows in 15 seconds, which falls before the old code's
    // remaining 20 seconds run out.
    EXPECT_EQ(qr.scheduled(), std::optional(15s));

    fail = false;
    qr.refresh();
    // Call 2 was the one that failed, so the next good answer is VD-3. It also clears the error.
    ASSERT_TRUE(wait([&] { return qr.code() == u"VD-3"_s; }));
    EXPECT_TRUE(qr.error().isEmpty());

    qr.refresh();
    // Closed while call 4 is still on its way. The request reaches the back-end, but its answer
    // must neither change the code nor schedule another reload.
    qr.close();
    ASSERT_TRUE(wait([&] { return calls == 4; }));
    QTest::qWait(100);
    EXPECT_EQ(qr.code(), u"VD-3"_s);
    EXPECT_EQ(qr.scheduled(), std::nullopt);
}

TEST_F(EventScreensTest, OnlyTheNewestCheckinCodeRequestApplies)
{
    velto::test::ScopedManualClock clock;
    int calls = 0;
    backend.on(
        "GET", u"/engage/events/ev1/checkin-code"_s, [&](const auto &, velto::test::Responder r) {
            // Each request keeps its own number, since the shared counter may have moved on before
            // a delayed answer is sent.
            const int call = ++calls;
            // Built when the request arrives and copied into the delayed callback, which runs
            // after this handler has returned.
            const Json answer = {
                {"code", "VD-" + std::to_string(call)},
                {"expiresAt",
                 clock.clock.now().addSecs(600).toString(Qt::ISODateWithMs).toStdString()},
                {"url", "https://app.example/engage/checkin?e=ev1&c=" + std::to_string(call)}};
            // The first request's answer comes last.
            if (call == 1)
                return r.after(300ms,
                               [answer](velto::test::Responder later) { later.json(200, answer); });
            r.json(200, answer);
        });
    CheckinQrState qr;
    qr.setProperty("eventId", u"ev1"_s);
    qr.open();
    // Waiting for the first request to reach the back-end fixes the numbering, so the refresh is
    // certain to be call 2.
    ASSERT_TRUE(wait([&] { return calls == 1; }));
    qr.refresh();
    ASSERT_TRUE(wait([&] { return qr.code() == u"VD-2"_s; }));
    // The older answer lands now and changes nothing.
    QTest::qWait(450);
    // The pause of 450 ms outlasts the 300 ms delay of answer 1, so that answer has had time to
    // arrive by now.
    EXPECT_EQ(qr.code(), u"VD-2"_s);
    EXPECT_EQ(qr.payload(), u"https://app.example/engage/checkin?e=ev1&c=2"_s);
}

TEST_F(EventScreensTest, TheScreensLoadWithoutWarnings)
{
    allowSlowAnswers();
    Json event = Json::parse(kFullEvent);
    event["myRsvp"] = "going";
    event["description"] = "Bawa sepatu.";
    event["location"] = "GOR";
    backend.onJson("GET", u"/engage/events"_s, 200, {{"events", {event}}});
    backend.onJson("GET", u"/engage/events/ev1"_s, 200, {{"event", event}});
    {
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/EventsScreen.qml"_s),
                     {QSize(420, 900), {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"event_ev1"_s) != nullptr; }));
        EXPECT_EQ(qml.text(u"eventCreate"_s), u"Buat acara"_s);
        auto *calendar = qobject_cast<EventCalendarState *>(qml.find(u"eventsCalendar"_s));
        ASSERT_NE(calendar, nullptr);
        // The list being filled does not prove that the calendar is; it is waited for separately
        // before its day cells are used.
        ASSERT_TRUE(qml.waitFor([&] { return calendar->loaded(); }));
        // A day of the calendar is chosen from the keyboard too: Enter on the focused day.
        qml.root()->setProperty("tab", 1);
        // The first of the month is used because such a cell exists in any month, whatever the
        // current date.
        const QString day = calendar->month().toString(u"yyyy-MM-dd"_s);
        // The cell can be missing or hidden until the calendar tab has been laid out, so both
        // conditions are polled.
        ASSERT_TRUE(qml.waitFor([&] {
            QQuickItem *cell = qml.item(u"day_"_s + day);
            return cell != nullptr && cell->isVisible();
        }));
        QQuickItem *cell = qml.item(u"day_"_s + day);
        cell->forceActiveFocus(Qt::TabFocusReason);
        ASSERT_TRUE(cell->hasActiveFocus());
        QTest::keyClick(qml.window(), Qt::Key_Return);
        // The month is stored as its first day, so comparing with month() checks that the 1st was
        // selected.
        EXPECT_EQ(calendar->selected(), calendar->month());
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
    }
    {
        velto::ui::installControlAccessibility();
        velto::test::QmlSmoke qml;
        ASSERT_TRUE(
            qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/EventDetailScreen.qml"_s),
                     {QSize(1280, 900),
                      {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"id"_s, u"ev1"_s}}}}}}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"rsvp_going"_s) != nullptr; }));
        // The answer given reads as chosen, the others not, after the toolkit copied the
        // buttons' own unchecked state over what the view said.
        QAccessible::setActive(true);
        for (const auto &[status, chosen] :
             {std::pair{u"going", true}, {u"maybe", false}, {u"declined", false}}) {
            QAccessibleInterface *answer = QAccessible::queryAccessibleInterface(
                qml.item(u"rsvp_"_s + QString::fromUtf16(status)));
            // The query gives null when there is no accessible object for the item; the state is
            // read through this pointer next.
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->state().checked, chosen) << QString::fromUtf16(status).toStdString();
            EXPECT_EQ(answer->state().selected, chosen);
        }
        // Accessibility is a setting of the whole process, so it is switched off again for the
        // tests that follow.
        QAccessible::setActive(false);
        EXPECT_EQ(qml.text(u"eventHeadline"_s), u"2/2 tempat terisi"_s);
        EXPECT_EQ(qml.text(u"eventTitle"_s), u"Futsal"_s);
        EXPECT_EQ(qml.text(u"eventShowQr"_s), u"Tampilkan QR check-in"_s);
        EXPECT_NE(qml.item(u"attendee_b"_s), nullptr);
        EXPECT_TRUE(qml.noWarnings());
    }
}

// The tab bar starts at the left edge with each tab at its own width, scrolls sideways in a
// narrow window, and marks the chosen tab in the accent colour; a tab shows its page.
TEST_F(EventScreensTest, TheEventTabsScrollFromTheStartWithAnAccentIndicator)
{
    allowSlowAnswers();
    backend.onJson("GET", u"/engage/events"_s, 200, {{"events", Json::array()}});
    (void)velto::core::loadBundledFonts();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/EventsScreen.qml"_s),
                 {QSize(300, 700), {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}}}));
    QQuickItem *bar = qml.item(u"eventsTabs"_s);
    QQuickItem *first = qml.item(u"eventsTab0"_s);
    QQuickItem *second = qml.item(u"eventsTab1"_s);
    ASSERT_TRUE(bar && first && second);
    // The tabs have no width until the first layout, and the measurements below would be
    // meaningless before that.
    ASSERT_TRUE(qml.waitFor([&] { return first->width() > 0; }));
    // An x of 0 relative to the bar rules out a centred row of tabs.
    EXPECT_EQ(first->mapToItem(bar, QPointF(0, 0)).x(), 0);
    EXPECT_NE(first->width(), second->width()) << "tabs at their own widths";
    // Guards the test's own premise: if the four tabs fitted into the 300-pixel window, nothing
    // would need to scroll.
    qreal total = 0;
    for (int i = 0; i < 4; ++i)
        total += qml.item(u"eventsTab"_s + QString::number(i))->width();
    EXPECT_GT(total, bar->width()) << "the fixture is narrow enough to scroll";
    EXPECT_TRUE(QQmlProperty::read(bar, u"contentItem.interactive"_s).toBool());
    // Looks inside a given tab, because each tab has an indicator under the same name and just the
    // chosen one's is visible.
    const auto indicatorOf = [&](QQuickItem *tab) {
        return velto::test::QmlSmoke::findItem(tab, u"eventsTabIndicator"_s);
    };
    ASSERT_TRUE(indicatorOf(first) && indicatorOf(first)->isVisible());
    EXPECT_EQ(indicatorOf(first)->property("color").value<QColor>(), QColor(0xFF, 0x45, 0x1A));
    EXPECT_FALSE(indicatorOf(second)->isVisible());
    qml.keepScreenshot(u"engage-events-tabs"_s);

    // Clicks the middle of the second tab in scene coordinates, so the press takes the same route
    // as a real one instead of setting the property directly.
    QTest::mouseClick(
        qml.window(), Qt::LeftButton, {},
        second->mapToScene(QPointF(second->width() / 2, second->height() / 2)).toPoint());
    ASSERT_TRUE(qml.waitFor([&] { return qml.root()->property("tab").toInt() == 1; }));
    EXPECT_TRUE(indicatorOf(second)->isVisible());
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

TEST_F(EventScreensTest, TheQrSheetShowsAFirstFailureInItsCardAndEscapeStopsIt)
{
    allowSlowAnswers();
    int calls = 0;
    backend.on("GET", u"/engage/events/ev1/checkin-code"_s,
               [&](const auto &, velto::test::Responder r) {
                   // The first request fails and later ones succeed, so the error is seen before
                   // any code has been shown.
                   if (++calls == 1)
                       return r.json(503, {{"error", "Layanan sedang sibuk."}});
                   // A code without a payload: the card keeps its spinner.
                   r.json(200, {{"code", "VD-77"}, {"payload", ""}});
               });
    velto::test::QmlSmoke qml;
    // The sheet opens itself once it is complete, and that starts the first request.
    ASSERT_TRUE(qml.loadSource(R"(
import QtQuick
import Velto.Engagement

Item {
    EventQrSheet {
        objectName: "sheet"
        eventId: "ev1"
        eventTitle: "Town hall"
        Component.onCompleted: open()
    }
}
)",
                               {QSize(420, 900), {}}));
    QObject *sheet = qml.find(u"sheet"_s);
    ASSERT_NE(sheet, nullptr);
    // The note may not exist yet when polling starts, so it is checked for null before its
    // visibility is read.
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *note = qml.item(u"errorNoteText"_s);
        return note && note->isVisible();
    }));
    EXPECT_EQ(qml.text(u"errorNoteText"_s), u"Layanan sedang sibuk."_s);
    // The retry is clicked after the sheet reports itself open, so the button is not hit while the
    // sheet is still opening.
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    ASSERT_TRUE(qml.click(qml.item(u"errorNoteRetry"_s)));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"checkinCode"_s) == u"VD-77"_s; }));
    EXPECT_FALSE(qml.item(u"errorNoteText"_s)->isVisible());
    // The payload is empty, so there is nothing to draw as a QR image although the code text is
    // shown.
    EXPECT_FALSE(qml.item(u"checkinQrCode"_s)->isVisible());
    EXPECT_EQ(qml.text(u"checkinCountdown"_s), u"Kode diperbarui otomatis"_s);
    auto *qr = qobject_cast<CheckinQrState *>(qml.find(u"checkinQr"_s));
    ASSERT_NE(qr, nullptr);
    // The answer had no expiry, so the fixed delay of 540 seconds applies and the countdown uses
    // its general text.
    EXPECT_EQ(qr->scheduled(), std::optional(540s));

    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    // Hiding the sheet must also stop the timer; otherwise the closed panel would go on requesting
    // codes.
    EXPECT_EQ(qr->scheduled(), std::nullopt);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

// Adds a scripted camera to the event fixture, so tests can present codes and failures without any
// hardware.
class CheckinScreenTest : public EventScreensTest
{
protected:
    CheckinScreenTest()
    {
        // The factory captures this fixture, so the destructor has to remove it before the object
        // is gone.
        velto::core::QrScanner::setFactory([this] {
            auto made = std::make_unique<velto::core::ScriptedQrScanner>();
            // Ownership passes to whoever asked for the scanner; the fixture keeps a plain pointer
            // for steering it.
            scanner = made.get();
            return made;
        });
    }
    ~CheckinScreenTest() override { velto::core::QrScanner::setFactory({}); }

    // Stays null until something asks for a scanner, which lets a test prove that no camera was
    // used. It may be read only while the scanner's owner is alive.
    velto::core::ScriptedQrScanner *scanner = nullptr;
};

TEST_F(CheckinScreenTest, ALinkShowsTheEventAndChecksInOnlyAfterTheUserSaidYes)
{
    backend.onJson("GET", u"/engage/events/ev1"_s, 200,
                   {{"event", {{"id", "ev1"}, {"title", "Town hall"}}}});
    backend.onJson("POST", u"/engage/events/ev1/checkin"_s, 200, {{"ok", true}});
    CheckinScreenState state;
    // An event id together with a code is the link case: it leads to a question first, with
    // neither a scanner nor a POST.
    state.start(u"ev1"_s, u"AB12"_s);
    EXPECT_EQ(state.phase(), u"confirm"_s);
    EXPECT_EQ(state.scanner(), nullptr);
    ASSERT_TRUE(wait([&] { return state.confirmTitle() == u"Town hall"_s; }));
    EXPECT_EQ(backend.count("POST", u"/engage/events/ev1/checkin"_s), 0);
    state.confirm();
    // The phase changes inside confirm() itself, before any reply.
    EXPECT_EQ(state.phase(), u"working"_s);
    ASSERT_TRUE(wait([&] { return state.phase() == u"done"_s; }));
    // The body holds just the code, because the event is already named in the address.
    EXPECT_EQ(backend.requests().back().json(), Json({{"code", "AB12"}}));
    EXPECT_EQ(state.resultTitle(), u"Check-in berhasil!"_s);
    // A reply without the event still knows which event it was.
    EXPECT_EQ(state.resultText(), u"Selamat bersenang-senang 🎉"_s);
    EXPECT_EQ(state.eventId(), u"ev1"_s);
}

TEST_F(CheckinScreenTest, AScanBoundToAnEventPostsAtOnceAndAFailureOffersRetryAndRescan)
{
    int posts = 0;
    backend.on("POST", u"/engage/events/ev1/checkin"_s,
               [&](const auto &, velto::test::Responder r) {
                   if (++posts == 1)
                       return r.json(400, {{"error", "Kode check-in sudah kedaluwarsa."}});
                   r.json(200, {{"event", {{"id", "ev1"}, {"title", "Town hall"}}}});
               });
    CheckinScreenState state;
    QSignalSpy toasts(&state, &CheckinScreenState::toast);
    // An id without a code starts the camera at once and binds the scan to that event.
    state.start(u"ev1"_s, QString());
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->starts(), 1);
    // Only the first code with a text counts, even when a later one would be valid.
    scanner->show({QString(), u"halo"_s, ownLink(u"/engage/checkin?e=ev1&c=X"_s)});
    // The empty entry is skipped and "halo" is judged, so the valid link behind it is not reached.
    // The camera goes on scanning after such a refusal.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.takeFirst(), (QVariantList{u"QR ini bukan QR check-in acara VELTO"_s, true}));
    // A valid check-in code, but for ev2 while the screen is bound to ev1, so it is refused with a
    // different message and nothing is posted.
    scanner->show({ownLink(u"/engage/checkin?e=ev2&c=X"_s)});
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.takeFirst(), (QVariantList{u"QR ini untuk acara lain"_s, true}));
    scanner->show({ownLink(u"/engage/checkin?e=ev1&c=X"_s)});
    // A matching scan is posted without the question a link gets, and the camera stops at the same
    // moment.
    EXPECT_EQ(state.phase(), u"working"_s);
    EXPECT_FALSE(scanner->running());
    ASSERT_TRUE(wait([&] { return state.phase() == u"failed"_s; }));
    EXPECT_EQ(state.resultText(), u"Kode check-in sudah kedaluwarsa."_s);
    EXPECT_TRUE(state.canRetry());
    // Detected codes count while scanning only; handed over directly after a failure, this one is
    // ignored.
    state.onDetect({ownLink(u"/engage/checkin?e=ev1&c=Y"_s)});
    EXPECT_EQ(posts, 1);
    state.retry();
    ASSERT_TRUE(wait([&] { return state.phase() == u"done"_s; }));
    // The refused attempt and the retry make two, which also shows that the ignored detection sent
    // nothing later.
    EXPECT_EQ(posts, 2);
    // This reply includes the event, so its title takes the place of the general greeting.
    EXPECT_EQ(state.resultText(), u"Town hall"_s);
    state.rescan();
    EXPECT_EQ(state.phase(), u"scanning"_s);
    // Scanning again restarts the same scripted scanner, so its count of starts goes to 2.
    EXPECT_EQ(scanner->starts(), 2);
}

TEST_F(CheckinScreenTest, WithoutACameraTheScreenSaysWhy)
{
    allowSlowAnswers();
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Engagement/CheckinScreen.qml"_s),
                 {QSize(420, 900), {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{}}}}}}));
    // Opened without a code, the screen creates its scanner while loading, so the pointer is set
    // by now.
    ASSERT_NE(scanner, nullptr);
    QQuickItem *torch = qml.item(u"checkinTorch"_s);
    ASSERT_NE(torch, nullptr);
    EXPECT_TRUE(torch->isEnabled());
    // The failure arrives after the screen is up, so the text and the torch button have to follow
    // a change, not just an initial value.
    scanner->setFailure(u"noCamera"_s);
    ASSERT_TRUE(qml.waitFor([&] {
        return qml.text(u"checkinCameraFailure"_s) ==
               u"Kamera tidak dapat dibuka (tidak ada kamera)."_s;
    }));
    // The scanner still counts as started, but with no camera there is no torch to switch.
    EXPECT_TRUE(scanner->running());
    EXPECT_FALSE(torch->isEnabled());
    // In a narrow window the text wraps inside the viewfinder's square, not across its outline.
    QQuickItem *text = qml.item(u"checkinCameraFailure"_s);
    QQuickItem *camera = qml.item(u"checkinCamera"_s);
    ASSERT_TRUE(text && camera);
    // contentWidth is the width of the text as laid out, so this holds only if the text really
    // wraps; the item's own width would not show it.
    EXPECT_LE(text->property("contentWidth").toDouble(), 0.68 * camera->width());
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(CheckinScreenTest, ALinkThatFailsOffersTheCameraAndTheResultStandsMidPage)
{
    allowSlowAnswers();
    backend.onJson("GET", u"/engage/events/ev1"_s, 200,
                   {{"event", {{"id", "ev1"}, {"title", "Town hall"}}}});
    backend.onJson("POST", u"/engage/events/ev1/checkin"_s, 400,
                   {{"error", "Kode check-in sudah kedaluwarsa."}});
    velto::test::QmlSmoke qml;
    // The route carries both e and c, just as a followed link does, so the screen starts with the
    // question.
    ASSERT_TRUE(qml.load(
        QUrl(u"qrc:/qt/qml/Velto/Engagement/CheckinScreen.qml"_s),
        {QSize(420, 900),
         {{u"route"_s,
           QVariantMap{{u"args"_s, QVariantMap{{u"e"_s, u"ev1"_s}, {u"c"_s, u"AB12"_s}}}}}}}));
    // The link path has no camera until the user asks for one.
    EXPECT_EQ(scanner, nullptr);
    // The title comes from a separate GET, so it has to be waited for.
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"checkinConfirmEvent"_s) == u"Town hall"_s; }));
    ASSERT_TRUE(qml.click(qml.item(u"checkinConfirm"_s)));
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.text(u"checkinResultTitle"_s) == u"Check-in gagal"_s; }));
    EXPECT_EQ(qml.text(u"checkinResultText"_s), u"Kode check-in sudah kedaluwarsa."_s);
    EXPECT_TRUE(qml.item(u"checkinRetry"_s)->isVisible());
    // A failed check-in offers another try but no way on to the event.
    EXPECT_FALSE(qml.item(u"checkinOpenEvent"_s)->isVisible());
    // The result stands in the middle of the page, not at its top.
    QQuickItem *title = qml.item(u"checkinResultTitle"_s);
    // Measured in the scene of a 900-pixel window, so the title has to lie between 225 and 675.
    const qreal y = title->mapToScene(QPointF(0, 0)).y();
    EXPECT_GT(y, 900 / 4) << y;
    EXPECT_LT(y, 900 * 3 / 4) << y;
    qml.keepScreenshot(u"checkin-failed"_s);

    // Choosing to scan is the step that creates and starts the scanner, so the pointer is null
    // before it and set after it.
    ASSERT_TRUE(qml.click(qml.item(u"checkinRescan"_s)));
    ASSERT_NE(scanner, nullptr);
    EXPECT_TRUE(scanner->running());
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"checkinCamera"_s)->isVisible(); }));
    // The centred result has to make way for the camera; both showing at once would overlap.
    EXPECT_FALSE(qml.item(u"checkinCentre"_s)->isVisible());
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
