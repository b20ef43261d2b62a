/*
 * Checks what the activity screens show and send, from plain helpers up to whole page states. The
 * first group feeds JSON, points or text to functions that parse, project, paint, format or trim.
 * The fixture tests run the feed, overview, detail, import, privacy and leaderboard states through
 * a client registered as the shared instance, with a scripted backend whose answers can be held
 * back or failed. Page states work asynchronously, so tests start an action, wait for a visible
 * change and then assert. The large-track tests add a probe that measures how long the event loop
 * was held up.
 */
#include "features/activity/activity_api.h"
#include "features/activity/activity_challenges.h"
#include "features/activity/activity_detail_state.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_home_state.h"
#include "features/activity/activity_import_state.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_privacy.h"
#include "features/activity/activity_settings_state.h"
#include "features/activity/activity_share.h"
#include "tests/core/api/api_fixture.h"
#include "tests/core/pdf/hostile_pdfs.h"
#include "tests/support/wait.h"
#include "widgets/velto_one_app_state.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::activity {
namespace {

TEST(ActivityDisplay, ParseSegmentsKeepsOnlyUsablePoints)
{
    struct Case
    {
        const char *json;
        int segments;
    };
    // A point needs two leading numbers and a segment two usable points. A wrong shape at any of
    // these levels gives an empty route, not an error.
    const Case cases[] = {
        {"null", 0},
        {R"({"a": 1})", 0},
        {"[1, 2, 3]", 0},
        {"[[[106.8, -6.2]]]", 0},                                    // one point: dropped
        {R"([[[106.8, -6.2, 12], ["x", -6.3], [106.9, -6.3]]])", 1}, // text coordinate skipped
        {"[[[1, 2], [3, 4]], [[5, 6], [7, 8]]]", 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseSegments(Json::parse(c.json)).size(), c.segments) << c.json;
    const Route route =
        parseSegments(Json::parse(R"([[[106.8, -6.2, 12], ["x", -6.3], [106.9, -6.3]]])"));
    // Three points came in and the one with a text coordinate was skipped. The altitude is not
    // part of the result; x is the longitude and y the latitude.
    ASSERT_EQ(route.first().size(), 2);
    EXPECT_EQ(route.first().first(), QPointF(106.8, -6.2));
}

TEST(ActivityDisplay, ProjectionCentresAndKeepsProportions)
{
    const QSizeF box(200, 100);
    // One spot: both ends in the middle of the box.
    const RouteProjection spot(QRectF(QPointF(10, 20), QPointF(10, 20)), box, 12);
    // Both spans are zero, so a plain division by the span would fail; the spot goes to the middle
    // of the 200 by 100 box instead.
    EXPECT_EQ(spot.map(QPointF(10, 20)), QPointF(100, 50));
    // North–south only: scaled by the latitude span, centred across.
    const RouteProjection line(QRectF(QPointF(10, 0), QPointF(10, 1)), box, 10);
    // The longitude span is zero, so latitude sets the scale: 100 high less 10 on both sides
    // leaves 80 for one degree. Latitude 0 lands at 90 and latitude 1 at 10, because y grows
    // downwards on the screen.
    EXPECT_DOUBLE_EQ(line.map(QPointF(10, 0)).x(), 100);
    EXPECT_DOUBLE_EQ(line.map(QPointF(10, 0)).y(), 90);
    EXPECT_DOUBLE_EQ(line.map(QPointF(10, 1)).y(), 10);
    // At 60° a degree east is drawn half as long as a degree north.
    const RouteProjection north(QRectF(QPointF(0, 59.5), QPointF(1, 60.5)), QSizeF(400, 400), 0);
    // The half comes from the cosine of the latitude, cos 60° = 0.5, with 60° being the middle of
    // the box from 59.5 to 60.5.
    const double east = north.map(QPointF(1, 60)).x() - north.map(QPointF(0, 60)).x();
    const double up = north.map(QPointF(0, 59.5)).y() - north.map(QPointF(0, 60.5)).y();
    EXPECT_NEAR(east / up, 0.5, 0.01);
}

// The painted route drops only points a person cannot see: against every point drawn, a long
// winding track with a hairpin turn differs in almost no pixel, and the turn stays drawn.
TEST(ActivityDisplay, PaintedRouteLooksLikeEveryPointDrawn)
{
    // Many more points than the 640 pixels across, so a large share of them fall on the same spot
    // and can be left out.
    RouteSegment segment;
    for (int i = 0; i < 20'000; ++i)
        segment.append(QPointF(106.8 + 0.01 * std::cos(i / 500.0) + i * 1e-6,
                               -6.2 + 0.01 * std::sin(i / 700.0)));
    // Out along a straight line and straight back: the far end must not be cut off.
    for (int i = 0; i < 400; ++i)
        segment.append(QPointF(segment.last().x() + 2e-5, segment.last().y()));
    // The points from index 20,000 to 20,399 go out, which makes 20,399 the far end looked up
    // below. The way back rises by 1e-7 a step and so runs a hair beside the way out.
    for (int i = 0; i < 400; ++i)
        segment.append(QPointF(segment.last().x() - 2e-5, segment.last().y() + 1e-7));
    const Route route{segment};
    const QSize size(640, 280);
    const auto draw = [&](bool every) {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The reference uses the same projection, line width 4 and margin 12 as the call to
        // paintRoute, so the thinning of points is the main difference left to see.
        if (every) {
            const RouteProjection projection(*routeBounds(route), QSizeF(size), 12);
            QPolygonF all;
            for (const QPointF &p : segment)
                all.append(projection.map(p));
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(all);
        } else {
            // Markers off the canvas's corners do not count: only the line is compared.
            paintRoute(painter, QSizeF(size), route, Qt::black, 4, 12);
        }
        return image;
    };
    const QImage every = draw(true);
    const QImage painted = draw(false);
    const RouteProjection projection(*routeBounds(route), QSizeF(size), 12);
    const QPoint farEnd = projection.map(segment[20'399]).toPoint();
    // More than half opaque at the turn means that the line reaches it; a thinning that cut the
    // hairpin short would leave this pixel empty.
    EXPECT_GT(qAlpha(painted.pixel(farEnd)), 128);
    int inked = 0;
    int differ = 0;
    // paintRoute also draws markers at the two ends of the route, which the reference lacks, so
    // pixels less than 12 away from either end are left out of the count.
    const auto nearMarker = [&](QPoint p) {
        for (const QPointF &end : {segment.first(), segment.last()}) {
            if ((projection.map(end) - QPointF(p)).manhattanLength() < 12)
                return true;
        }
        return false;
    };
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int a = qAlpha(every.pixel(x, y));
            const int b = qAlpha(painted.pixel(x, y));
            inked += a > 0 ? 1 : 0;
            // Smoothed line edges may shift a little, so a difference in opacity of up to 96 out
            // of 255 is let through.
            if (std::abs(a - b) > 96 && !nearMarker(QPoint(x, y)))
                ++differ;
        }
    }
    // Guards the limit below, which is half a per cent of the inked pixels: on an almost blank
    // picture that share would mean nothing.
    ASSERT_GT(inked, 1000);
    EXPECT_LT(differ, inked / 200);
}

TEST(ActivityDisplay, InitialsChartsAndWeeks)
{
    // A blank name gives a question mark and a single word one letter. Longer names use the first
    // and the last word, so Ayu is left out.
    EXPECT_EQ(initialsOf(u"   "_s), u"?"_s);
    EXPECT_EQ(initialsOf(u"dewi"_s), u"D"_s);
    EXPECT_EQ(initialsOf(u"Dewi Ayu Contoh"_s), u"DC"_s);
    const QVariantList flat{QVariantList{0.0, 5.0}, QVariantList{1.0, 5.0}};
    EXPECT_EQ(ActivityDisplay::chartCaption(flat, u"m"_s), u"Min 5 m · Maks 5 m"_s);
    // The inner QVariant is written out so that the result is a list holding one point and not a
    // copy of the point itself. One point makes no range and so no caption.
    EXPECT_EQ(ActivityDisplay::chartCaption(QVariantList{QVariant(QVariantList{0.0, 5.0})}, u"m"_s),
              QString());
    // Equal values make a range of zero, by which the painter must not divide; the line goes to
    // 106 of the 110 height.
    const auto flatLine = LineChartPainter::project({{0, 5}, {1, 5}}, QSizeF(100, 110));
    EXPECT_DOUBLE_EQ(flatLine.first().y(), 106);
    // Heights follow the largest week: 10000 m gets 80. In proportion, 100 m would come to 0.8,
    // but it is raised to 4 so that a short week stays visible.
    const QVariantList bars = ActivityDisplay::weekBars({QVariantMap{{u"distanceM"_s, 100.0}},
                                                         QVariantMap{{u"distanceM"_s, 10000.0}},
                                                         QVariantMap{{u"distanceM"_s, 0.0}}});
    EXPECT_EQ(bars[0].toMap()[u"height"_s].toDouble(), 4);
    EXPECT_EQ(bars[1].toMap()[u"height"_s].toDouble(), 80);
    EXPECT_TRUE(bars[2].toMap()[u"last"_s].toBool());
    // A visibility that is not known falls back to the group icon.
    EXPECT_EQ(visibilityIcon(u"odd"_s), u"group"_s);
}

TEST(ActivityChallenges, MetricValuesAndTheCreateBody)
{
    // Counts are rounded, 2.6 to 3, and an empty metric is treated as a count. 3725 s reads as 1
    // hour, 2 minutes and 5 seconds.
    EXPECT_EQ(metricValue(u"count"_s, 2.6), u"3×"_s);
    EXPECT_EQ(metricValue(u"elevation"_s, 1234.4), u"1.234 m"_s);
    EXPECT_EQ(metricValue(u"moving_time"_s, 3725), u"1:02:05"_s);
    EXPECT_EQ(metricValue(u""_s, 4), u"4×"_s);
    // An afternoon close to the end of the month: the body has to go back to midnight of that day
    // and run on into February.
    const QDateTime now(QDate(2026, 1, 28), QTime(15, 30), Qt::LocalTime);
    struct Case
    {
        QString metric, target;
        double sent;
    };
    // Targets are typed in the unit of the metric, with a decimal comma: 12,5 km is sent as 12500
    // m, 1,5 hours as 5400 s, and elevation as it stands. Text that is not a number is sent as 0.
    for (const Case &c :
         {Case{u"distance"_s, u"12,5"_s, 12500}, Case{u"moving_time"_s, u"1,5"_s, 5400},
          Case{u"elevation"_s, u"300"_s, 300}, Case{u"distance"_s, u"abc"_s, 0}}) {
        const Json body = challengeBody(u" Lari "_s, {}, c.metric, c.target, {u"ride"_s, u"run"_s},
                                        7, u"project"_s, now);
        EXPECT_EQ(body["target"].get<double>(), c.sent) << c.target.toStdString();
        EXPECT_EQ(body["title"], "Lari");
        EXPECT_EQ(body["sports"], Json::array({"ride", "run"}));
    }
    const Json body = challengeBody({}, {}, u"count"_s, u"5"_s, {}, 7, u"company"_s, now);
    // Midnights of the local days, across the month end.
    EXPECT_EQ(
        QDateTime::fromString(QString::fromStdString(body["startsAt"]), Qt::ISODate).toLocalTime(),
        QDateTime(QDate(2026, 1, 28), QTime(0, 0), Qt::LocalTime));
    // Seven days on from midnight of 28 January is midnight of 4 February.
    EXPECT_EQ(
        QDateTime::fromString(QString::fromStdString(body["endsAt"]), Qt::ISODate).toLocalTime(),
        QDateTime(QDate(2026, 2, 4), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(body["sports"], Json::array());
    const QVariantMap card = challengeCard(Json::parse(
        R"({"metric": "distance", "target": 50000, "progress": 60000, "joined": true})"));
    // 60000 of 50000 is 1.2; the bar is capped at 1.0 while the text keeps the real figures. A
    // target of 0 further down gives an empty bar and no division by zero.
    EXPECT_EQ(card[u"progress"_s].toDouble(), 1.0);
    EXPECT_EQ(card[u"progressText"_s], u"60,0 km dari 50,0 km"_s);
    EXPECT_EQ(
        challengeCard(Json::parse(R"({"target": 0, "progress": 5})"))[u"progress"_s].toDouble(), 0);
}

TEST(ActivityShare, PicturesCaptionsFileNamesAndTheSharedRoute)
{
    // Four points, 0.01° of latitude apart. Title, distance and climb are empty or zero, which
    // brings out the fallbacks of card and caption.
    const Json activity = Json::parse(R"({"id": "a1", "sport": "run", "title": "", "distanceM": 0,
        "movingS": 1800, "elevGain": 0,
        "route": [[[106.80, -6.20], [106.80, -6.19], [106.80, -6.18], [106.80, -6.17]]]})");
    const ShareCard card = shareCardOf(activity, {});
    for (const ShareLayout layout : {ShareLayout::Post, ShareLayout::Story, ShareLayout::Sticker})
        EXPECT_EQ(renderShare(card, layout, 0).size(), shareSize(layout));
    // The sticker is transparent around the card.
    EXPECT_EQ(qAlpha(renderShare(card, ShareLayout::Sticker, 0).pixel(2, 1070)), 0);
    // Read close to the left edge as well: a post is filled right up to its border.
    EXPECT_EQ(qAlpha(renderShare(card, ShareLayout::Post, 0).pixel(2, 1340)), 255);
    // No distance: the second line starts with the moving time; no "Jarak" figure.
    EXPECT_EQ(shareCaption(activity), u"Lari 💪\n30:00\nDirekam dengan Velto Duz #VELTObergerak"_s);
    // With the distance figure gone, the pace moves to the front of the card.
    EXPECT_EQ(card.stats.first().first, u"Pace"_s);
    // Letters are lowered and a run of other characters becomes a single hyphen, with none left
    // over before the extension.
    EXPECT_EQ(gpxFileName(u"Lari Pagi #1 (Sabtu)"_s), u"lari-pagi-1-sabtu.gpx"_s);
    EXPECT_EQ(gpxFileName(u"🏃🏃"_s), u".gpx"_s);
    EXPECT_EQ(gpxFileName({}), u"aktivitas.gpx"_s);

    // The own route is never shared whole: unknown zones give none, zones without a centre
    // give none, no zones cut the first and last 200 m (about 1.1 km between points here).
    EXPECT_TRUE(sharedRoute(activity, std::nullopt).isEmpty());
    EXPECT_TRUE(sharedRoute(activity, Json::parse(R"([{"id": "z", "radiusM": 300}])")).isEmpty());
    const Route trimmed = sharedRoute(activity, Json::array());
    // The 200 m cuts fall inside the first and the last stretch, so the two end points go and
    // points two and three remain.
    ASSERT_EQ(trimmed.size(), 1);
    EXPECT_EQ(trimmed.first().size(), 2);
    EXPECT_EQ(trimmed.first().first(), QPointF(106.80, -6.19));
    Json withPublic = activity;
    // A public route on the record is used as it is, even while the zones are unknown.
    withPublic["publicRoute"] = Json::parse("[[[1, 2], [3, 4]]]");
    EXPECT_EQ(sharedRoute(withPublic, std::nullopt).first().first(), QPointF(1, 2));
}

TEST(ActivitySettings, WeightTextIsANumberOrEmpty)
{
    // The comma is read as the decimal sign. An empty field is valid but has no weight, so a
    // caller has to look at valid and kg separately.
    EXPECT_EQ(readWeight(u"72,5"_s).kg, 72.5);
    EXPECT_TRUE(readWeight(u" 70 "_s).valid);
    const WeightInput empty = readWeight(u""_s);
    EXPECT_TRUE(empty.valid);
    EXPECT_FALSE(empty.kg);
    EXPECT_FALSE(readWeight(u"tujuh puluh"_s).valid);
}

class ActivityScreensTest : public velto::test::ApiTest
{
protected:
    ActivityScreensTest()
    {
        signIn();
        // The page states are built without a client and use the shared one, so it has to be set
        // before a test builds a state. The destructor takes it back while api still exists.
        ActivityApi::setInstance(&api);
    }
    ~ActivityScreensTest() override { ActivityApi::setInstance(nullptr); }

    ActivityApi api{*client};
};

TEST_F(ActivityScreensTest, CardKudosShowAtOnceRunOneAtATimeAndRollBackOnFailure)
{
    backend.on("GET", u"/activity/activities"_s, [](const auto &, velto::test::Responder r) {
        r.json(200,
               {{"activities", Json::array({{{"id", "a1"}, {"kudos", 2}, {"kudoed", false}}})}});
    });
    // The answers to POST are given by hand: a stored responder keeps its request open until the
    // test replies.
    std::vector<velto::test::Responder> waiting;
    backend.onPrefix("POST", u"/activity/activities/"_s,
                     [&](const auto &, velto::test::Responder r) { waiting.push_back(r); });
    backend.onPrefix("DELETE", u"/activity/activities/"_s,
                     [](const auto &, velto::test::Responder r) {
                         r.json(500, {{"message", "Gagal"}});
                     });
    ActivityFeedModel feed;
    feed.setScope(u"feed"_s);
    feed.load();
    ASSERT_EVENTUALLY_TRUE(feed.count() == 1);
    // Both look the card up in the model again on each call, so they follow later changes.
    const auto kudoed = [&] { return (*feed.find(u"a1"_s))["kudoed"].get<bool>(); };
    const auto kudos = [&] { return (*feed.find(u"a1"_s))["kudos"].get<qint64>(); };

    feed.kudos(u"a1"_s);
    // Shown before the request has been answered: 2 becomes 3 at once.
    EXPECT_TRUE(kudoed());
    EXPECT_EQ(kudos(), 3);
    ASSERT_EVENTUALLY_TRUE(waiting.size() == 1);
    // A second tap while the first runs sends nothing yet.
    feed.kudos(u"a1"_s);
    // The card already shows the second wish while the first request is still open. With both
    // requests on the way at once, the server could handle them in the wrong order.
    EXPECT_FALSE(kudoed());
    EXPECT_EQ(kudos(), 2);
    EXPECT_EQ(backend.count("DELETE", u"/activity/activities/a1/kudos"_s), 0);
    // Ends the first request. The server now holds the kudos while the card no longer wants it, so
    // the withdrawal has to follow.
    waiting.front().json(200, {{"kudos", 3}, {"kudoed", true}});
    // Then the withdrawal goes, fails, and the card goes back to what the server holds.
    ASSERT_EVENTUALLY_TRUE(backend.count("DELETE", u"/activity/activities/a1/kudos"_s) == 1);
    EXPECT_EVENTUALLY_TRUE(kudoed());
    // The card returns to the last state the server confirmed, 3 with the kudos given, and not to
    // the 2 from before both taps.
    EXPECT_EQ(kudos(), 3);
}

// Deleting a favourite route loads the tab again whatever the outcome; a refusal is told.
TEST_F(ActivityScreensTest, DeletingARouteReloadsAndARefusalIsTold)
{
    // The handlers refer to routes and status, so changing either one in the test changes the next
    // answer.
    Json routes = Json::array({{{"id", "r1"}, {"name", "Putaran"}, {"sport", "run"}}});
    int status = 200;
    backend.on("GET", u"/activity/overview"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"consent", true}});
    });
    backend.on("GET", u"/activity/activities"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"activities", Json::array()}});
    });
    backend.on("GET", u"/activity/routes"_s, [&](const auto &, velto::test::Responder r) {
        r.json(200, {{"routes", routes}});
    });
    backend.on("DELETE", u"/activity/routes/r1"_s, [&](const auto &, velto::test::Responder r) {
        // An accepted delete empties the list on the server, so the reload that follows has
        // something different to show.
        if (status == 200)
            routes = Json::array();
        r.json(status, {{"message", "Rute dipakai tantangan."}});
    });
    // Messages flagged as bad are noted with a leading exclamation mark, which the checks below
    // look for.
    QStringList toasts;
    QObject::connect(
        &core::VeltoOneAppState::instance(), &core::VeltoOneAppState::toastRequested, &backend,
        [&](const QString &text, bool bad) { toasts << (bad ? u"!"_s : u""_s) + text; });
    ActivityMeState me;
    me.load();
    ASSERT_EVENTUALLY_TRUE(me.routes().size() == 1);

    status = 409;
    int loads = backend.count("GET", u"/activity/routes"_s);
    me.deleteRoute(u"r1"_s);
    // Waits for the end of the reload too; otherwise the old list would be checked and would match
    // for the wrong reason.
    ASSERT_EVENTUALLY_TRUE(backend.count("GET", u"/activity/routes"_s) == loads + 1 &&
                           !me.isLoading());
    EXPECT_EQ(me.routes().size(), 1);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts.front().startsWith(u"!"_s));

    status = 200;
    toasts.clear();
    me.deleteRoute(u"r1"_s);
    ASSERT_EVENTUALLY_TRUE(me.routes().isEmpty());
    EXPECT_TRUE(toasts.isEmpty()); // no success message
}

// "Muat lebih banyak" appends the next page and goes when the server names no further one; a page
// that fails leaves the list and the cursor as they were; a reload starts from the first page.
TEST_F(ActivityScreensTest, PagesAppendUntilTheLastAndAFailedPageChangesNothing)
{
    bool failNext = false;
    backend.on(
        "GET", u"/activity/activities"_s, [&](const auto &request, velto::test::Responder r) {
            const QString cursor = request.query.queryItemValue(u"cursor"_s);
            // No cursor asks for the first page, which names c2 as the next one. The page behind
            // c2 names none, and that ends the list.
            if (cursor.isEmpty())
                r.json(200, {{"activities", Json::array({{{"id", "a1"}}})}, {"nextCursor", "c2"}});
            else if (failNext)
                r.json(500, {{"message", "Gagal"}});
            else
                r.json(200, {{"activities", Json::array({{{"id", "a2"}}})}});
        });
    ActivityFeedModel feed;
    feed.setScope(u"feed"_s);
    feed.load();
    ASSERT_EVENTUALLY_TRUE(feed.count() == 1);
    EXPECT_TRUE(feed.hasMore());

    failNext = true;
    feed.more();
    ASSERT_EVENTUALLY_TRUE(!feed.isLoading());
    EXPECT_EQ(feed.count(), 1);
    // The cursor was kept, so the same page can be asked for again.
    EXPECT_TRUE(feed.hasMore());
    EXPECT_TRUE(feed.error().isEmpty()); // no message for a failed next page

    failNext = false;
    feed.more();
    ASSERT_EVENTUALLY_TRUE(feed.count() == 2);
    EXPECT_FALSE(feed.hasMore());
    EXPECT_TRUE(feed.find(u"a2"_s));

    feed.load();
    // One entry again: the reload replaces the two listed ones instead of adding to them, and it
    // brings back the cursor.
    ASSERT_EVENTUALLY_TRUE(feed.count() == 1 && !feed.isLoading());
    EXPECT_TRUE(feed.hasMore());
}

// The "Saya" figures come from the overview as the server sends it, and a load asked for while
// another runs (an upload finished, a pull) shows the later answer, not the earlier one.
TEST_F(ActivityScreensTest, TheOverviewFiguresAndTheLatestLoadWins)
{
    // Keeps the first request open, so that its answer can be sent after the second one.
    std::vector<velto::test::Responder> held;
    // Consent, week distance and streak differ between the two answers, so the earlier one would
    // be noticed if it showed through.
    std::vector<Json> overviews{
        {{"consent", true}, {"week", {{"distanceM", 1000}}}, {"streakWeeks", 1}},
        {{"week", {{"distanceM", 5234}, {"count", 3}, {"movingS", 3725}, {"elevGain", 1250}}},
         {"month", {{"distanceM", 45678}}},
         {"year", {{"distanceM", 1234567}}},
         {"allTime", {{"count", 1200}}},
         {"streakWeeks", 2}}};
    backend.on("GET", u"/activity/overview"_s, [&](const auto &, velto::test::Responder r) {
        if (held.empty())
            held.push_back(r); // the first answer comes last
        else
            r.json(200, overviews[1]);
    });
    backend.on("GET", u"/activity/activities"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"activities", Json::array({{{"id", "a1"}}})}});
    });
    backend.on("GET", u"/activity/routes"_s, [](const auto &, velto::test::Responder r) {
        r.json(200, {{"routes", Json::array()}});
    });
    ActivityMeState me;
    me.load();
    // The second load waits until the first request has arrived; otherwise it would be open which
    // of the two is held back.
    ASSERT_EVENTUALLY_TRUE(held.size() == 1);
    me.load();
    ASSERT_EVENTUALLY_TRUE(me.hasOverview());
    EXPECT_FALSE(me.isLoading());
    EXPECT_EQ(backend.count("GET", u"/activity/overview"_s), 2);
    // The earlier answer, coming last, changes nothing.
    held.front().json(200, overviews[0]);
    // Nothing is expected to change, so there is no event to wait for; the pause gives the late
    // answer time to be handled.
    QTest::qWait(150);
    EXPECT_FALSE(me.consent()); // absent reads as not given
    // Decimals shrink as the distance grows: 5234 m reads 5,23 km, 45678 m reads 45,7 km and
    // 1234567 m reads 1.235 km, where the dot separates thousands.
    EXPECT_EQ(me.weekDistance(), u"5,23 km"_s);
    EXPECT_EQ(me.weekLine(), u"3 aktivitas · 1:02:05 · 1.250 m naik"_s);
    EXPECT_EQ(me.streakLine(), u"🔥 2 minggu berturut-turut aktif"_s);
    EXPECT_EQ(me.month(), u"45,7 km"_s);
    EXPECT_EQ(me.year(), u"1.235 km"_s);
    EXPECT_EQ(me.total(), u"1.200"_s);
    EXPECT_EQ(me.items()->count(), 1);
}

TEST_F(ActivityScreensTest, ManualEntryKeepsOneClientIdAndNeedsAMinute)
{
    ActivityManualState form;
    EXPECT_FALSE(form.draft({}, u"0"_s, u"0"_s, {}, {}, {}));
    // The texts are title, hours, minutes, distance in kilometres, calories and heart rate. Zero
    // hours and minutes gave no draft above, while a single minute is enough and becomes 60 s; 5,2
    // km becomes 5200 m.
    const auto first = form.draft(u" Renang "_s, u"0"_s, u"1"_s, u"5,2"_s, u"3,5"_s, u"140"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->movingS, 60);
    EXPECT_EQ(first->distanceM, 5200);
    EXPECT_FALSE(first->calories); // commas are not read as decimals here
    EXPECT_EQ(first->avgHr, 140);
    EXPECT_EQ(first->title, u"Renang"_s);
    // Moves the clock, so an id taken from the time of saving would come out different.
    env.clock.advance(std::chrono::seconds(5));
    // A second save of the same form (after a lost answer) is the same activity to the server.
    EXPECT_EQ(form.draft({}, u"1"_s, u"0"_s, {}, {}, {})->clientId, first->clientId);
    EXPECT_TRUE(first->clientId.startsWith(u"manual_"_s));
}

TEST_F(ActivityScreensTest, ImportSavesATimelessTrackAsARouteAndTheRestAsActivities)
{
    backend.on("POST", u"/activity/routes"_s, [](const auto &, velto::test::Responder r) {
        r.json(201, {{"route", {{"id", "r1"}}}});
    });
    backend.on("POST", u"/activity/activities"_s, [](const auto &, velto::test::Responder r) {
        r.json(201, {{"activity", {{"id", "a9"}}}});
    });
    ActivityImportState importer;
    // No point of this track carries a time, so there is nothing to date an activity by, and the
    // track goes to the routes endpoint.
    importer.add(u"rute.gpx"_s, R"(<gpx><trk><name>Rute</name><trkseg>
        <trkpt lat="-6.2" lon="106.8"></trkpt><trkpt lat="-6.21" lon="106.81"></trkpt>
        </trkseg></trk></gpx>)");
    // A single point with a time is enough to be sent as an activity.
    importer.add(u"lari.gpx"_s, R"(<gpx><trk><trkseg>
        <trkpt lat="-6.2" lon="106.8"><time>2026-01-01T06:00:00Z</time></trkpt>
        </trkseg></trk></gpx>)");
    importer.add(u"foto.png"_s, "\x89PNG\r\n");
    // The picture stays in the list with its error but is not counted.
    EXPECT_EQ(importer.importable(), 2);
    EXPECT_EQ(importer.pending()[2].error,
              u"Format tidak dikenali. Gunakan berkas GPX, TCX, atau FIT."_s);
    importer.importAll();
    ASSERT_EVENTUALLY_TRUE(!importer.isImporting() && importer.importable() == 0);
    // status holds "route" for a saved route and the id given by the server for an uploaded
    // activity.
    EXPECT_EQ(importer.pending()[0].status, u"route"_s);
    EXPECT_EQ(importer.pending()[0].message, u"Disimpan sebagai rute favorit"_s);
    EXPECT_EQ(importer.pending()[1].status, u"a9"_s);
    EXPECT_EQ(importer.pending()[1].message, u"Diimpor"_s);
}

// Files handed in are read off the window's thread, in their order, each within its bound; a
// hostile track that takes long to read leaves the window answering.
TEST_F(ActivityScreensTest, HandedInFilesAreReadInOrderWithinTheirBoundWhileTheWindowAnswers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file is closed when the helper returns, which puts buffered bytes on disk before the
    // importer opens it.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // A long track (about 40 MB) that takes the reader a good part of a second.
    QByteArray track = "<gpx><trk><name>Panjang</name><trkseg>";
    for (int i = 0; i < 200'000; ++i)
        track += "<trkpt lat=\"-6.2\" lon=\"106.8\"><ele>12.5</ele><time>2026-01-01T06:00:00Z"
                 "</time><extensions><hr>140</hr></extensions><name>titik yang panjang</name>"
                 "<desc>" +
                 QByteArray(100, 'x') + "</desc></trkpt>\n";
    track += "</trkseg></trk></gpx>";
    const QString longTrack = write(u"panjang.gpx"_s, track);
    const QString huge = dir.filePath(u"besar.gpx"_s);
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the bound. Setting the size avoids having to write that much content.
        ASSERT_TRUE(file.resize(ActivityImportState::kMaxFileBytes + 1));
    }
    const QString small = write(u"kecil.gpx"_s, "<gpx><trkpt lat=\"1\" lon=\"2\"/></gpx>");

    ActivityImportState importer;
    // Started before the call, so that work done inside loadPaths itself is measured too.
    const velto::test::LoopProbe probe;
    // Mixes a slow, a missing, an oversized, an endless and a small file. The results have to come
    // back in this order however long a single file takes.
    importer.loadPaths({longTrack, dir.filePath(u"hilang.gpx"_s), huge, u"/dev/zero"_s, small});
    EXPECT_TRUE(importer.isReading());
    // The five entries include the failed ones: a file that cannot be read is listed with its
    // reason and does not stop the ones after it.
    ASSERT_EVENTUALLY_EQ_WITHIN(importer.pending().size(), std::size_t(5),
                                std::chrono::seconds(30));
    EXPECT_FALSE(importer.isReading());
    // Reading the long track takes longer than this limit, so the check would fail if the reading
    // were done on the window's thread.
    EXPECT_LT(probe.longestGapMs(), 250);

    const auto &items = importer.pending();
    // Listed, and saved as a route, under the file's own name: the folders stay on the device.
    EXPECT_EQ(items[0].name, u"panjang.gpx"_s);
    ASSERT_TRUE(items[0].parsed);
    EXPECT_EQ(items[0].parsed->points.size(), 200'000);
    EXPECT_EQ(items[1].error,
              u"Berkas tidak dapat dibuka. Periksa apakah berkas masih ada dan boleh dibaca."_s);
    EXPECT_EQ(items[2].error, u"Berkas terlalu besar (lebih dari 64 MB)."_s);
    // A device states no size, and never ends: the bound holds all the same.
    EXPECT_EQ(items[3].error, u"Berkas terlalu besar (lebih dari 64 MB)."_s);
    EXPECT_EQ(items[1].name, u"hilang.gpx"_s);
    EXPECT_EQ(items[4].name, u"kecil.gpx"_s);
    EXPECT_TRUE(items[4].parsed);
}

// Importing a large track and visiting the home with it queued keep the window drawing: the
// draft is made, written, read back, put in the upload's form and encoded on the worker pool.
TEST_F(ActivityScreensTest, ALargeTrackIsImportedAndRetriedWithoutHoldingTheWindow)
{
    backend.on("POST", u"/activity/activities"_s,
               [](const auto &, velto::test::Responder r) { r.drop(); });
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"sehari.gpx"_s);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<gpx creator=\"Jam\"><trk><name>Sehari</name><trkseg>\n");
        const QDateTime start(QDate(2026, 1, 1), QTime(6, 0), Qt::UTC);
        // 250,000 points one second apart, about 69 hours of track, with the latitude moving a
        // little at each of them.
        for (int i = 0; i < 250'000; ++i) {
            const QByteArray lat = QByteArray::number(-6.2 + i * 1e-6, 'f', 7);
            file.write("<trkpt lat=\"" + lat + "\" lon=\"106.8\"><ele>12.5</ele><time>" +
                       start.addSecs(i).toString(Qt::ISODate).toLatin1() +
                       "</time><extensions><hr>140</hr></extensions></trkpt>\n");
        }
        file.write("</trkseg></trk></gpx>");
    }

    ActivityImportState importer;
    importer.loadPaths({path});
    ASSERT_EVENTUALLY_EQ_WITHIN(importer.importable(), 1, std::chrono::seconds(60));
    // Held in an optional so that emplace can start a fresh measurement for the home visit below.
    std::optional<velto::test::LoopProbe> probe(std::in_place);
    importer.importAll();
    ASSERT_EVENTUALLY_TRUE_WITHIN(!importer.isImporting(), std::chrono::seconds(60));
    const qint64 importGap = probe->longestGapMs();
    // The dropped connection does not fail the import: the draft went to the outbox and waits
    // there.
    ASSERT_EQ(importer.pending()[0].status, u"queued"_s);
    EXPECT_EQ(ActivityOutbox::instance().count(), 1);

    const int tried = backend.count("POST", u"/activity/activities"_s);
    ActivityHomeState home;
    probe.emplace();
    home.open();
    // An attempt has to be seen before the end of the flush is awaited. Waiting for the end alone
    // could pass before the flush had begun.
    ASSERT_EVENTUALLY_TRUE_WITHIN(backend.count("POST", u"/activity/activities"_s) > tried,
                                  std::chrono::seconds(60));
    ASSERT_EVENTUALLY_TRUE_WITHIN(!ActivityOutbox::instance().isFlushing(),
                                  std::chrono::seconds(60));
    const qint64 homeGap = probe->longestGapMs();
    std::printf("import longest gap %lld ms, home visit longest gap %lld ms\n",
                static_cast<long long>(importGap), static_cast<long long>(homeGap));
    // Encoding the upload alone took the window's thread about half a second here.
    EXPECT_LT(importGap, velto::test::gapBoundMs(200));
    EXPECT_LT(homeGap, velto::test::gapBoundMs(200));
    // Shows that a body of real size was encoded; with a small one the measured gaps would say
    // little.
    EXPECT_GT(backend.requests().back().body.size(), 10'000'000);
    EXPECT_EQ(ActivityOutbox::instance().count(), 1); // still queued: the upload was dropped
    // The outbox is a shared instance, so the draft is taken out again and not left to the tests
    // that follow.
    ActivityOutbox::instance().remove(ActivityOutbox::instance().queue().value(0));
}

// A large body handed to the API client as a JSON value is encoded, and let go of after the
// answer, off the window's thread.
TEST_F(ActivityScreensTest, ALargeJsonBodyIsEncodedAndFreedOffTheWindowsThread)
{
    backend.on("POST", u"/activity/activities"_s, [](const auto &, velto::test::Responder r) {
        r.json(201, {{"activity", {{"id", "a1"}}}});
    });
    ActivityDraft draft;
    draft.clientId = u"file:besar"_s;
    draft.startedAt = QDateTime(QDate(2026, 1, 1), QTime(6, 0), Qt::UTC);
    for (int i = 0; i < 200'000; ++i) {
        ActPt point;
        // The product is computed as an int; its largest value, 199,999 × 1000, still fits.
        point.t = draft.startedAt.toMSecsSinceEpoch() + i * 1000;
        point.lat = -6.2 + i * 1e-6;
        point.lng = 106.8;
        point.alt = 12.5;
        point.hr = 140;
        draft.points.append(point);
    }
    std::optional<Json> body(draft.toJson());
    // Started after the body was built, so the cost of building it is not counted.
    const velto::test::LoopProbe probe;
    // The body is moved in, so the large tree goes with the request and the reset below frees just
    // what the move left behind. With a copy, the costly release would happen on this thread.
    auto creating = api.create(std::move(*body));
    body.reset();
    const Json record = velto::test::await(std::move(creating));
    const qint64 gap = probe.longestGapMs();
    std::printf("large JSON body: longest gap %lld ms\n", static_cast<long long>(gap));
    EXPECT_EQ(record, Json({{"id", "a1"}}));
    ASSERT_EQ(backend.requests().size(), 1);
    // The two ways to encode a draft have to give the same bytes: through the JSON value and
    // directly with toJsonText.
    EXPECT_EQ(backend.requests()[0].body, draft.toJsonText());
    // Encoding it alone holds a thread for a few hundred milliseconds.
    EXPECT_LT(gap, velto::test::gapBoundMs(100));
}

// The route map takes the segment with the most points; among equals the earliest.
// The page closes only once the server has deleted the activity; a refusal keeps it open, told.
TEST_F(ActivityScreensTest, DeletingTheActivityClosesThePageOnlyOnceDeleted)
{
    int status = 500;
    backend.on("DELETE", u"/activity/activities/a1"_s, [&](const auto &, velto::test::Responder r) {
        r.json(status, {{"message", "Gagal menghapus"}});
    });
    QStringList toasts;
    QObject::connect(
        &core::VeltoOneAppState::instance(), &core::VeltoOneAppState::toastRequested, &backend,
        [&](const QString &text, bool bad) { toasts << (bad ? u"!"_s : u""_s) + text; });
    ActivityDetailState detail;
    detail.setActivityId(u"a1"_s);
    int closed = 0;
    QObject::connect(&detail, &ActivityDetailState::deleted, [&] { ++closed; });
    detail.remove();
    // The message marks the end of the refused attempt, so closed is checked after the answer and
    // not before it.
    ASSERT_EVENTUALLY_TRUE(!toasts.isEmpty());
    EXPECT_TRUE(toasts.front().startsWith(u"!"_s));
    EXPECT_EQ(closed, 0);

    status = 200;
    toasts.clear();
    detail.remove();
    ASSERT_EVENTUALLY_TRUE(closed == 1);
    EXPECT_EQ(toasts, QStringList{u"Aktivitas dihapus"_s});
}

TEST_F(ActivityScreensTest, DetailMapTakesTheLongestSegment)
{
    // Segments of 2, 3 and 3 points: the second beats the first by length and the third by its
    // place.
    const Json route = Json::array({
        Json::array({{1.0, 2.0}, {1.1, 2.1}}),
        Json::array({{5.0, 6.0}, {5.1, 6.1}, {5.2, 6.2}}),
        Json::array({{8.0, 9.0}, {8.1, 9.1}, {8.2, 9.2}}),
    });
    backend.on("GET", u"/activity/activities/a1"_s,
               [route](const auto &, velto::test::Responder r) {
                   r.json(200, {{"activity", {{"id", "a1"}, {"route", route}}}});
               });
    backend.on("GET", u"/activity/activities/a1/comments"_s,
               [](const auto &, velto::test::Responder r) {
                   r.json(200, {{"comments", Json::array()}});
               });
    ActivityDetailState detail;
    // Before a load there is no record, and the map is empty.
    EXPECT_TRUE(detail.mapRoute().isEmpty());
    detail.setActivityId(u"a1"_s);
    detail.load(true);
    ASSERT_EVENTUALLY_TRUE(detail.isLoaded());
    const QVariantList map = detail.mapRoute();
    ASSERT_EQ(map.size(), 3);
    // A start at 8.0 would mean that the later of the two equal segments was taken.
    EXPECT_EQ(map.front().toList(), (QVariantList{5.0, 6.0}));
}

// What the page reads off a record: the rate tiles by sport, the split rows (last short split,
// signs decided before rounding, heart rates only on one's own), and when "Hitung ulang" shows.
TEST_F(ActivityScreensTest, DetailFiguresSplitsAndRecomputeFollowTheRecord)
{
    Json record;
    backend.on("GET", u"/activity/activities/a1"_s, [&](const auto &, velto::test::Responder r) {
        r.json(200, {{"activity", record}});
    });
    backend.on("GET", u"/activity/activities/a1/comments"_s,
               [](const auto &, velto::test::Responder r) {
                   r.json(200, {{"comments", Json::array()}});
               });
    ActivityDetailState detail;
    detail.setActivityId(u"a1"_s);
    int answers = 0;
    QObject::connect(&detail, &ActivityDetailState::changed, [&] { ++answers; });
    const auto show = [&](Json next) {
        record = std::move(next);
        // Counted before the load, because earlier records have already raised the number; the
        // wait needs one signal more than that.
        const int before = answers;
        detail.load(false);
        ASSERT_EVENTUALLY_TRUE(answers > before);
    };
    const auto labels = [&] {
        QStringList out;
        for (const QVariant &f : detail.figures())
            out << f.toMap()[u"label"_s].toString();
        return out;
    };
    // 999 m still passes for a full kilometre and is labelled Km 2, while the 400 m split is
    // labelled by its length, 0,4.
    const Json splits = Json::array({
        {{"km", 1},
         {"distanceM", 1000},
         {"movingS", 300},
         {"paceSPerKm", 300},
         {"elevDeltaM", -3.4},
         {"avgHr", 150}},
        {{"km", 2}, {"distanceM", 999}, {"movingS", 200}, {"paceSPerKm", 200}, {"elevDeltaM", 0}},
        {{"km", 3}, {"distanceM", 400}, {"movingS", 0}, {"paceSPerKm", 310}, {"elevDeltaM", -0.4}},
    });
    show({{"sport", "ride"},
          {"mine", true},
          {"maxSpeed", 12},
          {"splits", splits},
          {"pointCount", 2}});
    EXPECT_EQ(labels(), (QStringList{u"Jarak"_s, u"Waktu bergerak"_s, u"Waktu total"_s,
                                     u"Kecepatan rata-rata"_s, u"Kecepatan maks"_s}));
    // No moving time was sent with this record, so a dash stands in for it.
    EXPECT_EQ(detail.figures()[1].toMap()[u"value"_s].toString(), u"—"_s);
    QVariantList rows = detail.splits();
    ASSERT_EQ(rows.size(), 3);
    struct Row
    {
        QString label, rate, elevation, heart;
    };
    // 1000 m in 300 s is 12,0 km/j. The third split has no moving time and shows a dash although a
    // pace was sent. Its -0.4 m rounds to 0 but gets no plus, unlike the true 0 of the second.
    const std::vector<Row> ride{{u"Km 1"_s, u"12,0 km/j"_s, u"-3 m  "_s, u"♥ 150"_s},
                                {u"Km 2"_s, u"18,0 km/j"_s, u"+0 m  "_s, {}},
                                {u"0,4"_s, u"— km/j"_s, u"0 m  "_s, {}}};
    for (size_t i = 0; i < ride.size(); ++i) {
        const QVariantMap row = rows[static_cast<int>(i)].toMap();
        EXPECT_EQ(row[u"label"_s].toString(), ride[i].label) << i;
        EXPECT_EQ(row[u"rate"_s].toString(), ride[i].rate) << i;
        EXPECT_EQ(row[u"elevation"_s].toString(), ride[i].elevation) << i;
        EXPECT_EQ(row[u"heart"_s].toString(), ride[i].heart) << i;
    }
    // One's own record with two stored points is enough to offer it.
    EXPECT_TRUE(detail.canRecompute());

    // A colleague's run: pace, never a maximum speed nor a split heart rate.
    show({{"sport", "run"}, {"maxSpeed", 12}, {"splits", splits}, {"pointCount", 1}});
    EXPECT_EQ(labels(), (QStringList{u"Jarak"_s, u"Waktu bergerak"_s, u"Waktu total"_s,
                                     u"Pace rata-rata"_s}));
    rows = detail.splits();
    ASSERT_EQ(rows.size(), 3);
    // The split itself carries 150; it is held back because the record is not marked as one's own.
    EXPECT_TRUE(rows[0].toMap()[u"heart"_s].toString().isEmpty());
    EXPECT_TRUE(rows[0].toMap()[u"rate"_s].toString().endsWith(u" /km"_s));
    EXPECT_FALSE(detail.canRecompute());
    show({{"sport", "walk"}, {"mine", true}, {"pointCount", 500}, {"pointsPurged", true}});
    // Own record and a high point count, but the points are purged, so there is nothing left to
    // compute from.
    EXPECT_FALSE(detail.canRecompute());
}

// The consent question: given consent answers at once, a dismissed sheet sends nothing, agreeing
// and withdrawing are posted and told, and a notice that fails to load answers no with its reason.
TEST_F(ActivityScreensTest, PrivacyConsentAsksOnlyWhenNeededAndSendsOnlyAChoice)
{
    Json answer;
    int status = 200;
    backend.on("GET", u"/activity/privacy"_s,
               [&](const auto &, velto::test::Responder r) { r.json(status, answer); });
    for (const char *path : {"/activity/privacy/accept", "/activity/privacy/withdraw"})
        backend.on("POST", QString::fromLatin1(path),
                   [](const auto &, velto::test::Responder r) { r.json(200, Json::object()); });
    QStringList toasts;
    QObject::connect(
        &core::VeltoOneAppState::instance(), &core::VeltoOneAppState::toastRequested, &backend,
        [&](const QString &text, bool bad) { toasts << (bad ? u"!"_s : u""_s) + text; });
    // A running total over both endpoints, so a case that should post nothing is checked against
    // either one.
    const auto posts = [&] {
        return backend.count("POST", u"/activity/privacy/accept"_s) +
               backend.count("POST", u"/activity/privacy/withdraw"_s);
    };
    // close is the value the sheet is closed with: true agrees, false withdraws, and an empty
    // QVariant is a sheet dismissed without a choice. ok is the answer signalled to whoever asked.
    struct Case
    {
        const char *name;
        Json answer;
        bool readOnly;
        std::optional<QVariant> close; // none: the sheet must not show
        bool ok;
        const char *post; // "" for none
        QString toast;
    };
    const Json notice = {{"title", "Privasi lokasi"}, {"points", {"Satu"}}, {"version", "v3"}};
    // The last two cases ask in read-only mode, where the sheet shows although consent was given.
    // Closing it there without a choice answers no but posts nothing.
    const std::vector<Case> cases{
        {"given", {{"accepted", true}, {"notice", notice}}, false, std::nullopt, true, "", {}},
        {"dismissed", {{"notice", notice}}, false, QVariant(), false, "", {}},
        {"agreed",
         {{"notice", notice}},
         false,
         QVariant(true),
         true,
         "/activity/privacy/accept",
         u"Persetujuan tersimpan"_s},
        {"read again, withdrawn",
         {{"accepted", true}, {"notice", notice}},
         true,
         QVariant(false),
         false,
         "/activity/privacy/withdraw",
         u"Persetujuan ditarik"_s},
        {"read again, closed",
         {{"accepted", true}, {"notice", notice}},
         true,
         QVariant(),
         false,
         "",
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        toasts.clear();
        const int before = posts();
        ActivityPrivacy privacy;
        std::optional<bool> ok;
        int sheets = 0;
        QObject::connect(&privacy, &ActivityPrivacy::answered, [&](bool v) { ok = v; });
        QObject::connect(&privacy, &ActivityPrivacy::showSheet, [&] { ++sheets; });
        privacy.ask(c.readOnly);
        // One of two things has to happen: an answer straight away, or a sheet that waits for
        // closed.
        ASSERT_EVENTUALLY_TRUE(ok || sheets > 0);
        EXPECT_EQ(sheets, c.close ? 1 : 0);
        if (c.close) {
            EXPECT_EQ(privacy.title(), u"Privasi lokasi"_s);
            EXPECT_EQ(privacy.points(), QStringList{u"Satu"_s});
            privacy.closed(*c.close);
            ASSERT_EVENTUALLY_TRUE(ok.has_value());
        }
        EXPECT_EQ(*ok, c.ok);
        // *c.post reads the first character, which is zero for the empty string and so means no
        // post.
        EXPECT_EQ(posts(), before + (*c.post ? 1 : 0));
        if (*c.post) {
            EXPECT_EQ(backend.requests().back().path, QString::fromLatin1(c.post));
        }
        if (std::string_view(c.post) == "/activity/privacy/accept") {
            // The version of the notice that was shown goes back with the consent, which ties the
            // agreement to that text.
            EXPECT_EQ(backend.requests().back().json().value("version", ""), "v3");
        }
        EXPECT_EQ(toasts, c.toast.isEmpty() ? QStringList() : QStringList{c.toast});
    }

    // A notice without a title or points still asks, under the default title.
    answer = {{"notice", {{"version", "v3"}}}};
    ActivityPrivacy bare;
    int sheets = 0;
    QObject::connect(&bare, &ActivityPrivacy::showSheet, [&] { ++sheets; });
    bare.ask(false);
    ASSERT_EVENTUALLY_TRUE(sheets == 1);
    EXPECT_EQ(bare.title(), u"Privasi Aktivitas"_s);
    EXPECT_TRUE(bare.points().isEmpty());

    // The notice cannot be loaded: no, with the reason, and nothing shown.
    status = 500;
    answer = {{"message", "Server sibuk"}};
    toasts.clear();
    ActivityPrivacy failing;
    std::optional<bool> ok;
    // The counter is shared with the previous part, where a sheet did show, so it starts again
    // from zero.
    sheets = 0;
    QObject::connect(&failing, &ActivityPrivacy::answered, [&](bool v) { ok = v; });
    QObject::connect(&failing, &ActivityPrivacy::showSheet, [&] { ++sheets; });
    failing.ask(false);
    // A failed load must still give an answer, or the caller would wait without end.
    ASSERT_EVENTUALLY_TRUE(ok.has_value());
    EXPECT_FALSE(*ok);
    EXPECT_EQ(sheets, 0);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts.front().startsWith(u"!"_s));
}

// The user's own line over the ranking: opting out wins over a rank, a standing without a rank
// says so, and no standing shows nothing.
TEST_F(ActivityScreensTest, TheLeaderboardsOwnLine)
{
    Json answer;
    backend.on("GET", u"/activity/leaderboard"_s,
               [&](const auto &, velto::test::Responder r) { r.json(200, answer); });
    // A null rank is a standing without a place, and an empty "me" is no standing at all. 12345 m
    // is shown as 12,3 km.
    const std::vector<std::pair<Json, QString>> cases{
        {{{"optedOut", true}, {"me", {{"rank", 3}, {"distanceM", 12000}}}},
         u"Anda memilih keluar dari papan peringkat (Vivu Vuzida → Pengaturan)."_s},
        {{{"me", {{"rank", 3}, {"distanceM", 12345}}}}, u"Peringkat Anda: #3 · 12,3 km"_s},
        {{{"me", {{"rank", nullptr}, {"distanceM", 0}}}},
         u"Anda belum masuk peringkat periode ini."_s},
        {{{"me", Json::object()}}, QString()},
        {Json::object(), QString()},
    };
    for (const auto &[sent, line] : cases) {
        SCOPED_TRACE(sent.dump());
        answer = sent;
        // A new state for each case, so isLoaded cannot be left over from the one before.
        ActivityLeaderboardState board;
        board.load();
        ASSERT_EVENTUALLY_TRUE(board.isLoaded());
        EXPECT_EQ(board.standing(), line);
    }
}

// A handed-in path is listed by its last part, whichever separator it uses and without a query;
// a path that cannot be read is listed with the reason and cannot be imported.
TEST(ActivityImport, HandedInPathsAreNamedByTheirLastPart)
{
    // Opening these paths is meant to fail, so the name has to come from the text of the path
    // alone. The backslash counts as a separator here too, and "?versi=2" is not part of the name.
    const std::vector<std::pair<QString, QString>> cases{
        {u"/nonexistent/Unduhan/lari pagi.gpx"_s, u"lari pagi.gpx"_s},
        {u"C:\\Unduhan\\sepeda.tcx"_s, u"sepeda.tcx"_s},
        {u"/nonexistent/jam.fit?versi=2"_s, u"jam.fit"_s},
    };
    for (const auto &[path, name] : cases) {
        const auto item = ActivityImportState::readItem(path);
        EXPECT_EQ(item.name, name) << path.toStdString();
        EXPECT_FALSE(item.parsed);
        EXPECT_EQ(
            item.error,
            u"Berkas tidak dapat dibuka. Periksa apakah berkas masih ada dan boleh dibaca."_s);
    }
}

} // namespace
} // namespace velto::activity
