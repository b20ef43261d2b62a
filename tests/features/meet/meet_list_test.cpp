/*
 * Pins the rules of the meeting list: how a record becomes a tile, how typed text or a listed
 * meeting becomes a route, and what the screen does after a meeting was created. The first three
 * tests call free functions with fixed input and need no back-end, hence the plain TEST. The last
 * one runs MeetScreenState against the fixture's back-end and watches its signals, using the same
 * route form that the functions are tested for.
 */
#include "features/meet/meet_screen_state.h"
#include "tests/features/meet/meet_fixture.h"

#include <QDateTime>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::meet::test {
namespace {

// Known sources are matched whatever their case, so "CHAT" gives "VeChat". For an unknown one only
// the first letter is raised and the rest is kept: "hr portal" becomes "Hr portal" and "pORTAL"
// becomes "PORTAL".
TEST(MeetListRules, SourceLabels)
{
    const std::pair<QString, QString> cases[] = {{u"vechat"_s, u"VeChat"_s},
                                                 {u"CHAT"_s, u"VeChat"_s},
                                                 {u"office"_s, u"Center"_s},
                                                 {u"Kalender"_s, u"Kalender"_s},
                                                 {u"instant"_s, u"Meeting sekarang"_s},
                                                 {u"careers"_s, u"Careers"_s},
                                                 {u"hr portal"_s, u"Hr portal"_s},
                                                 {u"pORTAL"_s, u"PORTAL"_s},
                                                 {u""_s, u""_s}};
    for (const auto &[source, label] : cases)
        EXPECT_EQ(meetSourceLabel(source), label) << source.toStdString();
}

// The pill, its tone, the join button and the details line of a tile, from the record alone.
TEST(MeetListRules, TilesFollowTheirRecord)
{
    // The time is passed in, so the outcome does not depend on the day the test runs. At this noon
    // the first row's meeting began ten minutes ago and lasts 45, which makes it live.
    const QDateTime now(QDate(2026, 12, 17), QTime(12, 0), Qt::UTC);
    struct Case
    {
        Json meeting;
        bool upcoming;
        const char *pill;
        const char *tone;
        bool live;
        const char *details;
    };
    // Details are joined by " · " and absent parts leave no separator behind. An empty host name
    // or a false hasPin adds nothing, and neither does the source "meet". A start that cannot be
    // read leaves the meeting scheduled, not live. In the two rows that are not upcoming, the
    // status picks the pill.
    const Case cases[] = {
        {{{"startsAt", "2026-12-17T11:50:00Z"},
          {"isHost", true},
          {"durationMinutes", 45},
          {"hasPin", true},
          {"source", "meet"}},
         true,
         "Berlangsung",
         "bad",
         true,
         "Anda host · 45 menit · PIN"},
        {{{"startsAt", "2026-12-18T09:00:00Z"}, {"hostName", "Budi"}, {"source", ""}},
         true,
         "Terjadwal",
         "info",
         false,
         "Host Budi · via "},
        {{{"hostName", ""}, {"hasPin", false}, {"source", "calendar"}},
         true,
         "Terjadwal",
         "info",
         false,
         "via Kalender"},
        {{{"startsAt", "bukan waktu"}}, true, "Terjadwal", "info", false, ""},
        {{{"startsAt", "2026-12-10T09:00:00Z"}, {"status", "cancelled"}},
         false,
         "Dibatalkan",
         "neutral",
         false,
         ""},
        {{{"startsAt", "2026-12-10T09:00:00Z"},
          {"status", "ended"},
          {"isHost", false},
          {"hostName", "Sari"}},
         false,
         "Selesai",
         "neutral",
         false,
         "Host Sari"},
    };
    for (const Case &c : cases) {
        const QVariantMap tile = meetTile(c.meeting, c.upcoming, now);
        // The record serves as the failure message, since the rows have no names.
        const std::string at = c.meeting.dump();
        EXPECT_EQ(tile.value(u"pill"_s).toString(), QString::fromUtf8(c.pill)) << at;
        EXPECT_EQ(tile.value(u"tone"_s).toString(), QString::fromUtf8(c.tone)) << at;
        EXPECT_EQ(tile.value(u"live"_s).toBool(), c.live) << at;
        // The button's text has no column of its own because it follows from live alone.
        EXPECT_EQ(tile.value(u"joinLabel"_s).toString(),
                  c.live ? u"Gabung sekarang"_s : u"Masuk ruang"_s)
            << at;
        EXPECT_EQ(tile.value(u"details"_s).toString(), QString::fromUtf8(c.details)) << at;
    }
}

// A typed text beginning with "http" (so written) is a link; anything else is a code. A listed
// meeting opens by its slug, else by its link, else not at all.
TEST(MeetListRules, RoutesOfTypedTextsAndListedMeetings)
{
    // The text is trimmed first, and text that is blank gives no route. Values are
    // percent-encoded, so a link's own ":" and "/" cannot be mistaken for parts of the route, and
    // a space becomes %20.
    const std::pair<QString, QString> typed[] = {
        {u"  https://meet.veltoduz.internal/rapat-q3 "_s,
         u"/meet/join?url=https%3A%2F%2Fmeet.veltoduz.internal%2Frapat-q3"_s},
        {u"HTTPS://meet.veltoduz.internal/rapat-q3"_s,
         u"/meet/join?slug=HTTPS%3A%2F%2Fmeet.veltoduz.internal%2Frapat-q3"_s},
        {u"httpkode"_s, u"/meet/join?url=httpkode"_s},
        {u"Rapat Q3"_s, u"/meet/join?slug=Rapat%20Q3"_s},
        {u"   "_s, QString()}};
    for (const auto &[text, route] : typed)
        EXPECT_EQ(meetJoinRoute(text), route) << text.toStdString();
    // The slug wins when both are present. An empty slug counts as none, so the next record falls
    // back to its link.
    EXPECT_EQ(meetOpenRoute({{"slug", "rapat-q3"}, {"url", "https://x/y"}}),
              u"/meet/join?slug=rapat-q3"_s);
    EXPECT_EQ(meetOpenRoute({{"slug", ""}, {"url", "https://x/y"}}),
              u"/meet/join?url=https%3A%2F%2Fx%2Fy"_s);
    EXPECT_EQ(meetOpenRoute(Json::object()), QString());
}

using MeetListTest = MeetTest;

// A meeting that starts now with a slug goes straight to its room; a scheduled one (or one
// without a slug) is told and offered for inviting, with the PIN. The list is asked again either
// way.
TEST_F(MeetListTest, ACreatedMeetingJoinsOrIsOfferedForInviting)
{
    backend.onJson("GET", u"/meet/meetings"_s, 200, Json{{"upcoming", Json::array()}});
    struct Case
    {
        QVariantMap meeting;
        bool startNow;
        QString route;
    };
    const QVariantMap withSlug{{u"slug"_s, u"rapat-q3"_s}};
    for (const Case &c : {Case{withSlug, true, u"/meet/join?slug=rapat-q3"_s},
                          Case{withSlug, false, {}}, Case{{}, true, {}}}) {
        MeetScreenState screen;
        QSignalSpy navigate(&screen, &MeetScreenState::navigate);
        QSignalSpy toast(&screen, &MeetScreenState::toast);
        QSignalSpy invite(&screen, &MeetScreenState::inviteRequested);
        // The back-end's count runs on through all three passes, so each pass compares with the
        // number it started from.
        const int lists = backend.count("GET", u"/meet/meetings"_s);
        screen.created(c.meeting, u"4821"_s, c.startNow);
        // The list is requested in each case, which makes it a common point to wait for before
        // checking that some signals were not sent.
        ASSERT_TRUE(settle([&] { return backend.count("GET", u"/meet/meetings"_s) > lists; }));
        // An empty route marks the cases that are offered for inviting. A meeting meant to start
        // now but without a slug is one of them: it has no room address to go to, so it gets the
        // same toast as a scheduled one.
        if (!c.route.isEmpty()) {
            ASSERT_EQ(navigate.size(), 1);
            EXPECT_EQ(navigate.front().at(0).toString(), c.route);
            EXPECT_EQ(invite.size(), 0);
            continue;
        }
        EXPECT_EQ(navigate.size(), 0);
        ASSERT_EQ(toast.size(), 1);
        EXPECT_EQ(toast.front().at(0).toString(), u"Meeting dijadwalkan."_s);
        ASSERT_EQ(invite.size(), 1);
        EXPECT_TRUE(invite.front().at(1).toBool());
        // Arguments are read by position; index 2 carries the PIN that was passed to created().
        EXPECT_EQ(invite.front().at(2).toString(), u"4821"_s);
    }
}

} // namespace
} // namespace velto::meet::test
