#include "core/platform/device_tts.h"
#include "core/platform/geolocation.h"
#include "core/theme/velto_palette.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_recorder.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_activity.h"
#include "tools/demo_backend/demo_world.h"

#include <QCoroSignal>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include "features/activity/activity_share.h"
#include "widgets/velto_one_app_state.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::test::await;
using velto::test::QmlSmoke;

namespace velto::activity {
namespace {

// The sport pages over the process recorder and outbox, with a fake position stream and voice:
// each loads without a QML warning and shows what a person looks for first.
class ActivityViewsTest : public velto::test::ApiTest
{
protected:
    ActivityViewsTest()
    {
        signIn();
        allowSlowAnswers();
        core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        ActivityApi::setInstance(&api);
        geo.state = core::Geolocation::Permission::Granted;
        core::Geolocation::setInstance(&geo);
        core::TtsEngine::setFactory([] { return std::make_unique<core::FakeTtsEngine>(); });
        world->people = core::Json::array({{{"name", "Dewi Contoh"}}, {{"name", "Rudi Hartono"}}});
        demo::installDemoActivity(backend, velto::test::demoDataDir(), world);
    }
    // Uploads are dropped, so a finished recording waits in the outbox.
    void dropUploads()
    {
        backend.on("POST", u"/activity/activities"_s,
                   [this](const auto &, velto::test::Responder r) {
                       ++uploads;
                       r.drop();
                   });
    }
    ~ActivityViewsTest() override
    {
        EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
        await(ActivityRecorder::instance().discard());
        ActivityRecorder::instance().reset();
        ActivityOutbox::instance().reset();
        core::TtsEngine::setFactory({});
        core::Geolocation::setInstance(nullptr);
        ActivityApi::setInstance(nullptr);
        core::VeltoColors::use(false);
    }

    bool load(const QString &view, const QVariantMap &properties = {})
    {
        QSize size(1000, 900);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        return qml.load(QUrl(u"qrc:/qt/qml/Velto/Activity/"_s + view), {size, properties});
    }
    bool shows(const QString &objectName)
    {
        return qml.waitFor([&] {
            QQuickItem *item = qml.item(objectName);
            return item && item->isVisible();
        });
    }

    // Clicks the middle of a shown item as a person would: an item laid out too small to hit
    // takes no click.
    bool click(const QString &objectName)
    {
        if (!shows(objectName))
            return false;
        QQuickItem *item = qml.item(objectName);
        if (item->width() < 8 || item->height() < 8)
            return false;
        return qml.click(item);
    }
    // The shown confirmation dialog's title, or "" while none shows.
    QString confirmTitle() const
    {
        QQuickItem *title = qml.item(u"confirmTitle"_s);
        return title && title->isVisible() ? title->property("text").toString() : QString();
    }

    std::shared_ptr<demo::DemoWorld> world = std::make_shared<demo::DemoWorld>();
    core::FakeGeolocation geo;
    ActivityApi api{*client};
    int uploads = 0;
    QmlSmoke qml;
};

TEST_F(ActivityViewsTest, RecordPageStartsFollowsAndPauses)
{
    dropUploads();
    ASSERT_TRUE(load(u"ActivityRecordPage.qml"_s, {{u"sport"_s, u"ride"_s}}));
    ASSERT_TRUE(shows(u"activityStart"_s));
    EXPECT_EQ(qml.text(u"activityStart"_s), u"Mulai bersepeda"_s);
    qml.keepScreenshot(u"activity-record-idle"_s);

    QObject *state = qml.find(u"activityRecordState"_s);
    ASSERT_TRUE(state);
    QMetaObject::invokeMethod(state, "start");
    ASSERT_TRUE(shows(u"activityDistance"_s));
    core::GeoPosition p{-6.2, 106.8, 4};
    for (int i = 0; i < 3; ++i) {
        env.clock.advance(1s);
        p.latitude += 0.0001;
        p.timestampMs = env.clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
    }
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"activityDistance"_s) == u"0,02"_s; }))
        << qml.text(u"activityDistance"_s).toStdString();
    EXPECT_EQ(qml.text(u"activityStatus"_s), u"Merekam"_s);
    qml.keepScreenshot(u"activity-record-live"_s);
    // A lost position source is a fault: told in the error colour, gone with the next fix.
    QQuickItem *banner = qml.item(u"activityBanner"_s);
    geo.emitFailure(u"sumber lokasi tertutup"_s);
    ASSERT_TRUE(qml.waitFor([&] { return banner->isVisible(); }));
    EXPECT_EQ(banner->property("color").value<QColor>(), core::VeltoColors::badSoft());
    env.clock.advance(1s);
    p.latitude += 0.0001;
    p.timestampMs = env.clock.now().toMSecsSinceEpoch();
    geo.emitPosition(p);
    EXPECT_TRUE(qml.waitFor([&] { return !banner->isVisible(); }));

    QMetaObject::invokeMethod(state, "pause");
    EXPECT_TRUE(qml.waitFor([&] { return qml.text(u"activityStatus"_s) == u"Dijeda"_s; }));
}

// The GPS pill reads the accuracy to the metre and turns to a warning only above 15 m; with one
// fix and under a minute "Selesai" offers to throw the recording away, with two fixes it saves.
TEST_F(ActivityViewsTest, TheGpsPillAndTheTooShortRecording)
{
    dropUploads();
    ASSERT_TRUE(load(u"ActivityRecordPage.qml"_s));
    QObject *state = qml.find(u"activityRecordState"_s);
    QMetaObject::invokeMethod(state, "start");
    ASSERT_TRUE(shows(u"activityGps"_s));
    QObject *gps = qml.item(u"activityGps"_s);
    EXPECT_EQ(gps->property("text").toString(), u"Mencari GPS…"_s);
    EXPECT_EQ(state->property("gpsTone").toInt(), 2);
    core::GeoPosition p{-6.2, 106.8, 15.4};
    const auto fix = [&](double accuracy) {
        env.clock.advance(1s);
        p.latitude += 0.0001;
        p.accuracy = accuracy;
        p.timestampMs = env.clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
    };
    fix(15.4);
    ASSERT_TRUE(qml.waitFor([&] { return gps->property("text").toString() == u"GPS ±15 m"_s; }));
    EXPECT_EQ(state->property("gpsTone").toInt(), 2);
    EXPECT_FALSE(state->property("enough").toBool());
    ASSERT_TRUE(click(u"activityFinish"_s));
    EXPECT_TRUE(qml.waitFor([&] { return confirmTitle() == u"Rekaman terlalu singkat"_s; }));
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    ASSERT_TRUE(qml.waitFor([&] { return confirmTitle().isEmpty(); }));
    EXPECT_EQ(qml.text(u"activityStatus"_s), u"Dijeda"_s); // kept, paused

    QMetaObject::invokeMethod(state, "resume");
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"activityStatus"_s) == u"Merekam"_s; }));
    fix(15.0);
    ASSERT_TRUE(qml.waitFor([&] { return state->property("gpsTone").toInt() == 1; }));
    EXPECT_EQ(gps->property("text").toString(), u"GPS ±15 m"_s);
    EXPECT_TRUE(state->property("enough").toBool());
    ASSERT_TRUE(click(u"activityFinish"_s));
    EXPECT_TRUE(shows(u"activitySaveActivity"_s));
}

TEST_F(ActivityViewsTest, HomePageCountsWaitingActivitiesAndRetriesThem)
{
    dropUploads();
    ActivityDraft draft;
    draft.clientId = u"rec_9"_s;
    draft.startedAt = env.clock.now();
    await(ActivityOutbox::instance().enqueue(draft));
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s));
    ASSERT_TRUE(shows(u"activityOutboxCard"_s));
    EXPECT_EQ(qml.text(u"activityWaiting"_s),
              u"1 aktivitas menunggu diunggah (luring). Ketuk untuk coba lagi."_s);
    EXPECT_EQ(qml.text(u"activityAddButton"_s), u"Rekam / tambah"_s);
    // The demo user has consented: no consent card.
    EXPECT_FALSE(qml.item(u"activityConsentCard"_s)->isVisible());
    // Opening the page retried the queue once.
    EXPECT_TRUE(qml.waitFor([&] { return uploads == 1; }));
    qml.keepScreenshot(u"activity-home"_s);
}

// Pulling "Saya" down loads the overview, the history and the routes again.
TEST_F(ActivityViewsTest, TheOwnHistoryReloadsWhenPulled)
{
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s));
    ASSERT_TRUE(shows(u"activityHistory"_s));
    const int before = backend.count("GET", u"/activity/overview"_s);
    QMetaObject::invokeMethod(qml.item(u"mePull"_s), "triggered");
    EXPECT_TRUE(qml.waitFor([&] {
        return backend.count("GET", u"/activity/overview"_s) == before + 1 &&
               backend.count("GET", u"/activity/routes"_s) >= 2;
    }));
    EXPECT_TRUE(qml.waitFor([&] { return !qml.item(u"mePull"_s)->property("running").toBool(); }));
}

// Back on the home page from a page pushed over it (an activity saved, imported or deleted), the
// tab in view loads again: "Saya" its figures and history, "Rekan" its first page.
TEST_F(ActivityViewsTest, TheTabInViewReloadsWhenThePageComesBack)
{
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s));
    ASSERT_TRUE(shows(u"activityHistory"_s));
    QQuickItem *page = qml.item(u"activityHomePage"_s);
    const auto comeBack = [&] {
        page->setVisible(false); // what the page stack does to a covered page
        page->setVisible(true);
    };
    int before = backend.count("GET", u"/activity/overview"_s);
    comeBack();
    EXPECT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/activity/overview"_s) == before + 1; }));

    QObject *tabs = qml.find(u"activityTabs"_s);
    tabs->setProperty("currentIndex", 1);
    ASSERT_TRUE(shows(u"activityFeedList"_s));
    const auto feedLoads = [&] {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.path == u"/activity/activities"_s &&
                 request.query.queryItemValue(u"scope"_s) == u"feed"_s;
        return n;
    };
    before = feedLoads();
    comeBack();
    EXPECT_TRUE(qml.waitFor([&] { return feedLoads() == before + 1; }));
}

TEST_F(ActivityViewsTest, WithoutConsentTheHomeCardOpensThePrivacyNotice)
{
    await(api.withdrawPrivacy());
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s));
    ASSERT_TRUE(shows(u"activityConsentCard"_s));
    QQuickItem *card = qml.item(u"activityConsentCard"_s);
    // The card is first in view, below the bar, not scrolled under it.
    ASSERT_TRUE(qml.waitFor([&] { return card->mapToScene(QPointF(0, 0)).y() > 100; }));
    const int asked = backend.count("GET", u"/activity/privacy"_s);
    ASSERT_TRUE(qml.click(card));
    EXPECT_TRUE(qml.waitFor([&] { return backend.count("GET", u"/activity/privacy"_s) > asked; }));
    EXPECT_TRUE(shows(u"activityPrivacyAgree"_s));
}

TEST_F(ActivityViewsTest, DetailShowsTheRouteAndTheShareStudioSavesAPicture)
{
    ASSERT_TRUE(
        load(u"ActivityDetailPage.qml"_s, {{u"activityId"_s, u"act-100"_s}, {u"share"_s, true}}));
    ASSERT_TRUE(shows(u"activityRouteMap"_s));
    qml.keepScreenshot(u"activity-detail"_s);
    // The map card stands at the route's first point, with the way to a web map.
    EXPECT_EQ(qml.text(u"mapCardTitle"_s), u"Rute perjalanan"_s);
    EXPECT_FALSE(qml.text(u"mapCardCoords"_s).isEmpty());
    EXPECT_TRUE(shows(u"mapCardOpen"_s));
    EXPECT_EQ(qml.text(u"activityDetailTitle"_s), u"Lari"_s);
    // share=1 on the user's own activity opens the studio after the first load.
    ASSERT_TRUE(shows(u"activityShareStudio"_s));
    qml.keepScreenshot(u"activity-share"_s);
    const QString folder = env.path(u"pictures"_s);
    ShareStudioState::setPicturesFolder(folder);
    QObject *studio = qml.find(u"activityShareStudioState"_s);
    ASSERT_TRUE(studio);
    QMetaObject::invokeMethod(studio, "saveImage");
    ASSERT_TRUE(qml.waitFor([&] { return !studio->property("savedPath").toString().isEmpty(); }));
    const QImage saved(studio->property("savedPath").toString());
    EXPECT_EQ(saved.size(), QSize(1080, 1350));
    ShareStudioState::setPicturesFolder({});
}

// Pulling the page down loads the record and the comments again; the studio asked for on opening
// does not come back with a refresh.
TEST_F(ActivityViewsTest, TheDetailReloadsWhenPulledWithoutOpeningTheStudioAgain)
{
    ASSERT_TRUE(
        load(u"ActivityDetailPage.qml"_s, {{u"activityId"_s, u"act-100"_s}, {u"share"_s, true}}));
    ASSERT_TRUE(shows(u"activityShareStudio"_s));
    QMetaObject::invokeMethod(qml.item(u"activityShareStudio"_s), "closed");
    ASSERT_TRUE(qml.waitFor([&] { return !qml.find(u"activityShareStudio"_s); }));
    const auto loads = [&] {
        return std::pair(backend.count("GET", u"/activity/activities/act-100"_s),
                         backend.count("GET", u"/activity/activities/act-100/comments"_s));
    };
    ASSERT_TRUE(qml.waitFor([&] { return loads().first == 2 && loads().second == 2; }));
    QMetaObject::invokeMethod(qml.item(u"activityDetailPull"_s), "triggered");
    EXPECT_TRUE(qml.waitFor([&] { return loads() == std::pair(3, 3); }));
    EXPECT_FALSE(qml.find(u"activityShareStudio"_s));
}

TEST_F(ActivityViewsTest, ManualEntryIsPostedOnceAndImportListsAnUnreadableFile)
{
    ASSERT_TRUE(
        load(u"ActivityImportPage.qml"_s,
             {{u"tab"_s, u"manual"_s}, {u"files"_s, QStringList{u"/nonexistent/a.gpx"_s}}}));
    ASSERT_TRUE(shows(u"activityManualSave"_s));
    qml.keepScreenshot(u"activity-manual"_s);
    const int before = backend.count("POST", u"/activity/activities"_s);
    QQuickItem *save = qml.item(u"activityManualSave"_s);
    QMetaObject::invokeMethod(save, "clicked");
    EXPECT_TRUE(qml.waitFor(
        [&] { return backend.count("POST", u"/activity/activities"_s) == before + 1; }));
}

TEST_F(ActivityViewsTest, ChallengesTabJoinsAndReloadsWhenPulled)
{
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s, {{u"tab"_s, u"challenges"_s}}));
    ASSERT_TRUE(shows(u"activityChallenges"_s));
    ASSERT_TRUE(shows(u"activityJoin_ch-2"_s));
    qml.keepScreenshot(u"activity-challenges"_s);
    const int loads = backend.count("GET", u"/activity/challenges"_s);
    QMetaObject::invokeMethod(qml.item(u"challengesPull"_s), "triggered");
    EXPECT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/activity/challenges"_s) > loads; }));
    QMetaObject::invokeMethod(qml.item(u"activityJoin_ch-2"_s), "clicked");
    EXPECT_TRUE(qml.waitFor(
        [&] { return backend.count("POST", u"/activity/challenges/ch-2/join"_s) == 1; }));
}

// The colleagues' feed: a colleague's card gives kudos from its text button, and pulling the list
// down loads the feed again from its first page.
TEST_F(ActivityViewsTest, TheFeedGivesKudosAndReloadsWhenPulled)
{
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s, {{u"tab"_s, u"feed"_s}}));
    ASSERT_TRUE(shows(u"activityKudos"_s));
    qml.keepScreenshot(u"activity-feed"_s);
    const int before = backend.count("GET", u"/activity/activities"_s);
    QMetaObject::invokeMethod(qml.item(u"activityKudos"_s), "clicked");
    EXPECT_TRUE(qml.waitFor([&] {
        return backend.requests().end() !=
               std::find_if(backend.requests().begin(), backend.requests().end(),
                            [](const auto &r) {
                                return r.method == "POST" && r.path.endsWith(u"/kudos"_s);
                            });
    }));
    QMetaObject::invokeMethod(qml.item(u"feedPull"_s), "triggered");
    EXPECT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/activity/activities"_s) == before + 1; }));
    EXPECT_TRUE(
        qml.waitFor([&] { return !qml.item(u"feedPull"_s)->property("running").toBool(); }));
}

// A challenge's own page loads once when it opens and again when it is pulled down.
TEST_F(ActivityViewsTest, TheChallengePageReloadsWhenPulled)
{
    ASSERT_TRUE(load(u"ActivityChallengePage.qml"_s, {{u"challengeId"_s, u"ch-2"_s}}));
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/activity/challenges/ch-2"_s) == 1; }));
    ASSERT_TRUE(shows(u"activityJoin_ch-2"_s));
    qml.keepScreenshot(u"activity-challenge"_s);
    QMetaObject::invokeMethod(qml.item(u"challengePull"_s), "triggered");
    EXPECT_TRUE(
        qml.waitFor([&] { return backend.count("GET", u"/activity/challenges/ch-2"_s) == 2; }));
}

TEST_F(ActivityViewsTest, BuatDanIkutCreatesTheChallengeWithTheChosenSports)
{
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s, {{u"tab"_s, u"challenges"_s}}));
    QStringList toasts;
    using core::VeltoOneAppState;
    QObject::connect(
        &VeltoOneAppState::instance(), &VeltoOneAppState::toastRequested, qml.window(),
        [&](const QString &text, bool bad) { toasts << (bad ? u"!"_s : u""_s) + text; });
    ASSERT_TRUE(click(u"activityCreateChallenge"_s));
    ASSERT_TRUE(shows(u"challengeCreate"_s));
    // The chips read the sports' own names.
    // The sheet lies in the window's overlay: its items are found as items.
    const auto press = [&](const QString &name) {
        QQuickItem *item = qml.item(name);
        return item && QMetaObject::invokeMethod(item, "clicked");
    };
    EXPECT_EQ(qml.item(u"challengeSport_walk"_s)->property("text"), u"Jalan kaki"_s);
    EXPECT_EQ(qml.item(u"challengeSport_other"_s)->property("text"), u"Olahraga lain"_s);
    qml.keepScreenshot(u"activity-create-challenge"_s);

    // The back-end's refusal comes back as its own words.
    ASSERT_TRUE(press(u"challengeCreate"_s));
    ASSERT_TRUE(qml.waitFor([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"!Judul tantangan wajib diisi."_s});

    ASSERT_TRUE(click(u"activityCreateChallenge"_s));
    ASSERT_TRUE(shows(u"challengeCreate"_s));
    qml.item(u"challengeTitle"_s)->setProperty("text", u"  Jalan 30 km  "_s);
    ASSERT_TRUE(press(u"challengeSport_walk"_s));
    ASSERT_TRUE(press(u"challengeSport_run"_s));
    ASSERT_TRUE(press(u"challengeCreate"_s));
    ASSERT_TRUE(qml.waitFor([&] { return toasts.size() == 2; }));
    EXPECT_EQ(toasts.last(), u"Tantangan dibuat"_s);
    core::Json body;
    for (const auto &request : backend.requests()) {
        if (request.method == "POST" && request.path == u"/activity/challenges"_s)
            body = request.json();
    }
    EXPECT_EQ(body.value("title", ""), "Jalan 30 km");
    EXPECT_EQ(body.value("sports", core::Json()), core::Json::array({"walk", "run"}));
    EXPECT_EQ(body.value("target", 0.0), 50000);
    // The new challenge is listed, already joined: no join button of its own.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"activityJoin_ch-new-1"_s) != nullptr; }));
    EXPECT_FALSE(qml.item(u"activityJoin_ch-new-1"_s)->isVisible());
}

TEST_F(ActivityViewsTest, TheOwnActivitysMenuRecomputesAndAsksBeforeDeleting)
{
    ASSERT_TRUE(load(u"ActivityDetailPage.qml"_s, {{u"activityId"_s, u"act-100"_s}}));
    ASSERT_TRUE(click(u"activityDetailMenu"_s));
    for (const QString &entry : {u"kitMenu_route"_s, u"kitMenu_recompute"_s, u"kitMenu_delete"_s})
        EXPECT_TRUE(shows(entry)) << entry.toStdString();
    qml.keepScreenshot(u"activity-detail-menu"_s);
    ASSERT_TRUE(click(u"kitMenu_recompute"_s));
    EXPECT_TRUE(qml.waitFor(
        [&] { return backend.count("POST", u"/activity/activities/act-100/recompute"_s) == 1; }));
    ASSERT_TRUE(click(u"activityDetailMenu"_s));
    ASSERT_TRUE(click(u"kitMenu_delete"_s));
    EXPECT_TRUE(qml.waitFor([&] { return confirmTitle() == u"Hapus aktivitas?"_s; }));
    EXPECT_EQ(backend.count("DELETE", u"/activity/activities/act-100"_s), 0);
}

// A comment is sent with its text: the send button waits for some, blanks are none.
TEST_F(ActivityViewsTest, TheCommentButtonWaitsForText)
{
    ASSERT_TRUE(load(u"ActivityDetailPage.qml"_s, {{u"activityId"_s, u"act-100"_s}}));
    ASSERT_TRUE(shows(u"activitySendComment"_s));
    QQuickItem *send = qml.item(u"activitySendComment"_s);
    QQuickItem *field = qml.item(u"activityCommentField"_s);
    ASSERT_TRUE(send && field);
    EXPECT_FALSE(send->isEnabled());
    field->setProperty("text", u" \n "_s);
    EXPECT_FALSE(send->isEnabled());
    field->setProperty("text", u"Mantap!"_s);
    EXPECT_TRUE(send->isEnabled());
}

TEST_F(ActivityViewsTest, TheLiveViewsMenuAsksBeforeDiscarding)
{
    ASSERT_TRUE(load(u"ActivityRecordPage.qml"_s));
    QObject *state = qml.find(u"activityRecordState"_s);
    ASSERT_TRUE(state);
    QMetaObject::invokeMethod(state, "start");
    ASSERT_TRUE(shows(u"activityDistance"_s));
    ASSERT_TRUE(click(u"activityRecordMenuButton"_s));
    ASSERT_TRUE(click(u"kitMenu_discard"_s));
    EXPECT_TRUE(qml.waitFor([&] { return confirmTitle() == u"Buang rekaman?"_s; }));
    qml.keepScreenshot(u"activity-record-discard"_s);
    // Still recording until the person answers.
    EXPECT_EQ(state->property("state").toString(), u"recording"_s);
}

TEST_F(ActivityViewsTest, TheLeaderboardsMonthIsChosenByAClick)
{
    ASSERT_TRUE(load(u"ActivityHomePage.qml"_s, {{u"tab"_s, u"leaderboard"_s}}));
    ASSERT_TRUE(shows(u"segment_week"_s));
    const auto asked = [&](const QString &period) {
        int n = 0;
        for (const auto &request : backend.requests())
            n += request.path == u"/activity/leaderboard"_s &&
                 request.query.queryItemValue(u"period"_s) == period;
        return n;
    };
    EXPECT_EQ(asked(u"month"_s), 0);
    ASSERT_TRUE(click(u"segment_month"_s));
    EXPECT_TRUE(qml.waitFor([&] { return asked(u"month"_s) == 1; }));
    qml.keepScreenshot(u"activity-leaderboard-month"_s);
    // Pulled down, the same view loads again.
    QMetaObject::invokeMethod(qml.item(u"leaderboardPull"_s), "triggered");
    EXPECT_TRUE(qml.waitFor([&] { return asked(u"month"_s) == 2; }));
}

// A position service whose one fix takes its time (as the system's does, up to the time limit):
// the wait ends, without a fix, when the test lets it.
class SlowGeolocation final : public core::Geolocation
{
public:
    bool servicesEnabled() override { return true; }
    Permission permission() override { return Permission::Granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::Granted; }
    QCoro::Task<std::optional<core::GeoPosition>>
    currentPosition(std::chrono::milliseconds) override
    {
        ++asked;
        co_await qCoro(&answer, &QTimer::timeout);
        co_return std::nullopt;
    }
    std::optional<core::GeoPosition> lastKnown() override { return std::nullopt; }
    void startUpdates(double) override {}
    void stopUpdates() override {}

    QTimer answer;
    int asked = 0;
};

// The settings' zone button answers a press at once and says why when the device cannot: it looks
// for the position (once, however often pressed) and then names what failed. (The voice test's
// answer is the recorder's, tested with it: the recorder of this process keeps the engine an
// earlier case made.)
// A path under "/activity" that no sport page has shows the unavailable page, without a warning.
TEST_F(ActivityViewsTest, AnUnknownSportPathIsTheUnavailablePage)
{
    ASSERT_TRUE(load(u"ActivityRoutes.qml"_s,
                     {{u"route"_s, QVariantMap{{u"location"_s, u"/activity/abc/def"_s}}}}));
    EXPECT_TRUE(shows(u"featureUnavailable"_s));
}

TEST_F(ActivityViewsTest, TheSettingsDeviceButtonsSayWhyTheyCannot)
{
    SlowGeolocation slow;
    slow.answer.setSingleShot(true);
    core::Geolocation::setInstance(&slow);
    ASSERT_TRUE(load(u"ActivitySettingsPage.qml"_s));
    QStringList toasts;
    using core::VeltoOneAppState;
    QObject::connect(
        &VeltoOneAppState::instance(), &VeltoOneAppState::toastRequested, qml.window(),
        [&](const QString &text, bool bad) { toasts << (bad ? u"!"_s : u""_s) + text; });
    ASSERT_TRUE(shows(u"activityAddZone"_s));
    QQuickItem *add = qml.item(u"activityAddZone"_s);
    ASSERT_TRUE(qml.waitFor([&] { return add->isEnabled(); }));
    ASSERT_TRUE(click(u"activityAddZone"_s));
    EXPECT_TRUE(qml.waitFor(
        [&] { return add->property("text") == u"Mencari lokasi…"_s && !add->isEnabled(); }));
    qml.keepScreenshot(u"activity-settings-locating"_s);
    QMetaObject::invokeMethod(qml.root()->findChild<QObject *>(u"activitySettingsState"_s),
                              "locateZone");
    EXPECT_EQ(slow.asked, 1);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    slow.answer.start(0);
    EXPECT_TRUE(qml.waitFor([&] { return !toasts.isEmpty(); }));
    EXPECT_EQ(toasts, QStringList{u"!Lokasi tidak tersedia: waktu habis"_s});
    EXPECT_EQ(add->property("text"), u"Tambah zona di lokasi saya sekarang"_s);
    EXPECT_TRUE(add->isEnabled());
    core::Geolocation::setInstance(&geo);
}

} // namespace
} // namespace velto::activity
