/*
 * Drives Home, its app catalogue and their QML pages against a fake back-end whose canned answers
 * the tests set. The base fixture signs a user in and waits for the server's feature set. A test
 * therefore registers its `/home` answer first and only then creates the state object or loads the
 * page, because creation itself starts the request. Tests of the state objects read properties
 * directly, while the view tests load real QML and find items by name. Answers arrive
 * asynchronously, so values that depend on them are polled with a time limit. Settings, nav
 * badges, the tour and the work-count source are process-wide and shared by the objects under
 * test.
 */
#include "core/api/vov_oda.h"
#include "core/auth/auth_controller.h"
#include "core/features/feature_usage.h"
#include "core/features/features_controller.h"
#include "core/notifications/notification_center.h"
#include "core/settings/app_settings.h"
#include "features/absensi/clock_guard.h"
#include "features/home/apps_screen_state.h"
#include "features/home/home_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "widgets/nav_state.h"
#include "widgets/onboarding_tour.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::home::AppsScreenState;
using velto::home::HomeScreenState;
using velto::home::HomeWorkCount;
using velto::test::QmlSmoke;

namespace {

// The process's own controllers signed in on a fresh fake back-end (each test runs in a process
// of its own, so the process API client is made here, on the loopback address).
class HomeTest : public velto::test::ApiTest
{
protected:
    // The answers are registered before sign-in, which needs them. The checks are EXPECTs because
    // gtest's ASSERT macros cannot return from a constructor; a failed sign-in is recorded, yet
    // the test body still runs and may fail again further on.
    HomeTest()
    {
        allowSlowAnswers();
        backend.serveProcessClient();
        velto::core::AppSettings::setInstance(&settings);
        velto::core::FeatureUsage::instance().resetForTest();
        backend.onJson("POST", u"/auth/password"_s, 200,
                       {{"access_token", "akses-1"}, {"refresh_token", "segar-1"}});
        // The greeting takes only the first word of `name`, so "Budi Santoso" is greeted as
        // "Budi".
        backend.onJson("GET", u"/me"_s, 200,
                       {{"user",
                         {{"sub", "u-budi"},
                          {"name", "Budi Santoso"},
                          {"position", "Staf"},
                          {"department", "Keuangan"},
                          {"internal", false},
                          {"admin", false}}},
                        {"apps", Json::array()},
                        {"tier", "pejabat"}});
        backend.onJson("GET", u"/me/features"_s, 200,
                       {{"features",
                         {"absensi", "chat", "notes", "tasks", "drive", "letters", "my_documents",
                          "payslip", "assistant"}},
                        {"version", "v1"}});
        backend.onJson("GET", u"/me/features/version"_s, 200, {{"version", "v1"}});
        backend.onJson("GET", u"/notifications/unread-count"_s, 200, {{"unread", 120}});
        // Both calls are awaited, so the sign-in starts after the restore has ended. An empty
        // optional is the result of a sign-in without an error.
        auto &auth = velto::core::AuthController::instance();
        velto::test::await(auth.restore());
        EXPECT_EQ(velto::test::await(auth.signInPassword(u"budi"_s, u"sandi"_s)), std::nullopt);
        // The desktop services hand the account to the feature set in the program.
        velto::core::FeaturesController::instance().setUserId(u"u-budi"_s);
        // Waits for the set that came from the server. Tile and key counts read earlier could be
        // taken from a set without the nine keys above.
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return velto::core::FeaturesController::instance().featureSet().fromServer; },
            8000));
    }
    // The destructor's body runs before the members are destroyed, so the global pointer is
    // cleared while `settings` still exists.
    ~HomeTest() override { velto::core::AppSettings::setInstance(nullptr); }

    // A later answer for the same method and path replaces the earlier one, which lets a test
    // switch `/home` between success and failure. Malformed JSON throws here, before a request is
    // made.
    void serveHome(const char *summary)
    {
        backend.onJson("GET", u"/home"_s, 200, Json::parse(summary));
    }

    velto::core::AppSettings settings{nullptr};
};

// A day with a clock-in and no clock-out, on a schedule ending at 17:00. Expected texts below
// derive from these values: 07:58:10 is shown as 07:58, and the type "pulang" turns the motivation
// label into its "tutup hari" form.
constexpr const char *kSummary = R"({
  "greeting": "Halo",
  "attendance": {"enabled": true, "data": {
    "today": {"jam_masuk": "07:58:10"},
    "pegawai": {"proyek": "Gedung A", "jadwal": {"jam_masuk": "08:00", "jam_pulang": "17:00"}}}},
  "chat": {"enabled": true, "unread": 4, "top": [{"name": "ayu", "lastMessage": "Hai", "unread": 4}]},
  "motivation": {"quote": "Semangat!", "type": "pulang"}
})";

TEST_F(HomeTest, SummaryFillsTheScreenAndAFailedRefreshKeepsIt)
{
    serveHome(kSummary);
    HomeScreenState home;
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.feedState() == u"ready"_s; }, 8000));
    EXPECT_EQ(home.header()[u"greeting"_s], u"Halo, Budi"_s);
    EXPECT_EQ(home.today()[u"title"_s], u"Sudah masuk 07:58"_s);
    EXPECT_EQ(home.today()[u"role"_s], u"Pejabat projek"_s);
    EXPECT_EQ(home.motivation()[u"label"_s], u"Semangat hari ini · tutup hari"_s);
    // The summary's unread number is also published to the shared navigation badges, outside the
    // Home object.
    EXPECT_EQ(velto::core::NavBadges::instance().count(u"chat"_s), 4);
    EXPECT_FALSE(home.skeleton());
    EXPECT_EQ(home.visibleKeys().size(), 11); // with the features every account has
    // Nine candidates: seven tiles and the all-features tile.
    EXPECT_TRUE(home.mostUsed()[u"allTile"_s].toBool());
    // Seven of the nine candidates get a tile and the eighth place goes to the all-features tile,
    // so two candidates have no tile here.
    EXPECT_EQ(home.mostUsed()[u"tiles"_s].toList().size(), 7);
    EXPECT_GE(home.explore().size(), 2);
    // The bell's count came with the side refresh.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return velto::core::NotificationCenter::instance().unread() == 120; }, 8000));

    backend.onJson("GET", u"/home"_s, 500, {{"error", "rusak"}});
    // Awaited instead of polled: the state is already "ready" from the first load, so polling for
    // it would succeed before the failed answer was handled.
    velto::test::await(home.loadSummary());
    EXPECT_EQ(home.feedState(), u"ready"_s);
    EXPECT_EQ(home.today()[u"title"_s], u"Sudah masuk 07:58"_s);
}

// With no earlier summary to keep, a failure has to surface as the "error" state; the same object
// must then recover through `reload()`.
TEST_F(HomeTest, AFailedFirstLoadShowsTheErrorAndTheCardNotLoaded)
{
    backend.onJson("GET", u"/home"_s, 500, {{"error", "rusak"}});
    HomeScreenState home;
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.feedState() == u"error"_s; }, 8000));
    EXPECT_FALSE(home.errorText().isEmpty());
    EXPECT_EQ(home.today()[u"title"_s], u"Status absen belum termuat"_s);
    // The greeting word normally comes from the summary. Without one only the name is certain, so
    // just the ending is compared.
    EXPECT_EQ(home.header()[u"greeting"_s].toString().endsWith(u", Budi"_s), true);

    serveHome(kSummary);
    home.reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.feedState() == u"ready"_s; }, 8000));
    // One failed request plus one reload makes two. A retry made by the screen on its own would
    // raise the count.
    EXPECT_EQ(backend.count("GET", u"/home"_s), 2);
}

TEST_F(HomeTest, WorkCountFollowsItsSourceAndKeepsItOnFailure)
{
    serveHome("{}");
    // The source lambda below holds a reference to this local, so changing it changes what the
    // next call returns. An empty optional stands for a failed count.
    std::optional<int> next = 5;
    HomeWorkCount::setSource([&next]() -> QCoro::Task<std::optional<int>> { co_return next; });
    HomeScreenState home;
    EXPECT_TRUE(QTest::qWaitFor([&] { return home.workCount() == 5; }, 4000));
    next.reset();
    // The refresh is not awaited, so the event loop gets a turn before the check. Polling for 5
    // would prove nothing, as the count is 5 already.
    home.refreshSide();
    QCoreApplication::processEvents();
    EXPECT_EQ(home.workCount(), 5);
    // The source is process-wide and refers to `next`; it is removed before that local goes out of
    // scope.
    HomeWorkCount::setSource({});
}

TEST_F(HomeTest, TheTourWaitsUntilHomeIsOnTopAndShowsOnce)
{
    serveHome("{}");
    auto &tour = velto::core::OnboardingTour::instance();
    HomeScreenState home;
    // Covered when the delay ends: not shown, asked again when Home is on top.
    env.clock.advance(600ms);
    EXPECT_FALSE(tour.isOpen());
    home.setShownOnTop(true);
    // Coming on top starts a whole new delay: 599 ms is still too early, and one more millisecond
    // completes the 600. The test clock is moved by hand, so no real time passes.
    env.clock.advance(599ms);
    EXPECT_FALSE(tour.isOpen());
    env.clock.advance(1ms);
    ASSERT_TRUE(tour.isOpen());
    // Checked while the tour is still open: it is marked done for this user when shown, not when
    // closed.
    EXPECT_TRUE(settings.tourDone(u"u-budi"_s));
    // Project staff with attendance get its page.
    EXPECT_EQ(tour.pages().at(1).toMap().value(u"title"_s), u"Absen langsung dari Beranda"_s);
    tour.close();

    // A second Home for the same user and the same settings. It is on top for 1 s, longer than the
    // 600 ms delay, so only the stored mark keeps the tour shut.
    HomeScreenState again;
    again.setShownOnTop(true);
    env.clock.advance(1s);
    EXPECT_FALSE(tour.isOpen());
}

TEST_F(HomeTest, CatalogueFiltersByCategoryAndQuery)
{
    AppsScreenState apps;
    apps.start(u"documents"_s, {});
    ASSERT_EQ(apps.sections().size(), 1);
    EXPECT_EQ(apps.sections()[0].toMap()[u"name"_s], u"documents"_s);
    EXPECT_EQ(apps.category(), u"documents"_s);
    // Toggling the category that is already selected clears the filter, and the other sections
    // come back.
    apps.toggleCategory(u"documents"_s);
    EXPECT_EQ(apps.category(), QString());
    EXPECT_GT(apps.sections().size(), 1);

    // An unknown category falls back to none instead of hiding everything, and the query is
    // trimmed. "gaji" finds `payslip`, whose key does not contain the word, so the match is not
    // made on the key.
    apps.start(u"tidak-ada"_s, u"  gaji "_s);
    EXPECT_EQ(apps.category(), QString());
    EXPECT_EQ(apps.query(), u"gaji"_s);
    ASSERT_FALSE(apps.sections().isEmpty());
    const QVariantList tiles = apps.sections()[0].toMap()[u"tiles"_s].toList();
    EXPECT_EQ(tiles[0].toMap()[u"key"_s], u"payslip"_s);

    // A category whose entries are hidden by the query keeps its chip.
    const auto chips = apps.chips().size();
    // The chip count was taken while "gaji" was the query; it must be the same now that no tile
    // matches.
    apps.setQuery(u"zzzz"_s);
    EXPECT_TRUE(apps.nothingFound());
    EXPECT_EQ(apps.searchEverywhereLabel(), u"Cari \"zzzz\" di semua tempat"_s);
    EXPECT_EQ(apps.chips().size(), chips);
    // With an empty query there is nothing to look for elsewhere, so the label is empty too.
    apps.setQuery({});
    EXPECT_FALSE(apps.nothingFound());
    EXPECT_EQ(apps.searchEverywhereLabel(), QString());
}

// The base is constructed first, so the user is signed in before a page loads. `qml` is destroyed
// before the base destructor runs, so pages are gone when the settings pointer is cleared.
class HomeViewTest : public HomeTest
{
protected:
    // Runs after the test body, so a QML warning raised at whatever step of the test fails it.
    ~HomeViewTest() override { EXPECT_TRUE(qml.noWarnings()); }
    QmlSmoke qml;
};

TEST_F(HomeViewTest, HomeShowsGreetingTodayCardAndSections)
{
    serveHome(kSummary);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/HomeScreen.qml"_s),
                         {QSize(420, 1600), {{u"route"_s, QVariantMap{}}}}));
    // The greeting's text marks the arrival of the summary; the card texts below come from the
    // same answer and are read without a further wait.
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"homeGreeting"_s) == u"Halo, Budi"_s; }));
    EXPECT_EQ(qml.text(u"todayTitle"_s), u"Sudah masuk 07:58"_s);
    // Either side of 17:00 is accepted, one wording for a leaving time still ahead and one for a
    // time already past.
    EXPECT_EQ(qml.text(u"countdownText"_s).startsWith(u"jam pulang 17:00 sudah lewat"_s) ||
                  qml.text(u"countdownText"_s).startsWith(u"pulang 17:00"_s),
              true);
    EXPECT_EQ(qml.property(u"mostUsedHeader"_s, "title").toString(), u"Sering dipakai"_s);
    EXPECT_TRUE(qml.item(u"chatCard"_s)->isVisible());
    EXPECT_EQ(qml.text(u"allFeaturesLabel"_s), u"Semua (11)"_s);
    // The bell reads the centre's count: "99+" above 99.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"bellBadge"_s)->isVisible(); }));
    qml.keepScreenshot(u"home-narrow"_s);
}

// The page runs to the window's foot; the assistant button's room is a margin after the last
// card, so that scrolled to its end the last card stands clear above the button.
TEST_F(HomeViewTest, ThePageRunsToTheFootAndItsLastCardScrollsClearOfTheAssistantButton)
{
    serveHome(kSummary);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/HomeScreen.qml"_s),
                         {QSize(1280, 800), {{u"route"_s, QVariantMap{}}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"homeGreeting"_s) == u"Halo, Budi"_s; }));
    QQuickItem *fab = qml.item(u"assistantFab"_s);
    QQuickItem *page = qml.item(u"homeFlick"_s);
    QQuickItem *body = qml.item(u"homeBody"_s);
    ASSERT_NE(fab, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(fab->isVisible());
    // Scene coordinates make items with different parents comparable. The page's bottom edge must
    // equal the window's height, with no strip kept free for the button.
    const QRectF content = page->mapRectToScene(QRectF(0, 0, page->width(), page->height()));
    EXPECT_EQ(content.bottom(), qml.window()->height());
    // Content more than 100 px taller than the page is a precondition: if it all fitted, nothing
    // would scroll and the check below would not test the margin.
    ASSERT_TRUE(qml.waitFor(
        [&] { return page->property("contentHeight").toDouble() > page->height() + 100; }));
    // Content height less page height is the furthest scroll offset: content of 1400 in a page of
    // 800 would give 600.
    page->setProperty("contentY", page->property("contentHeight").toDouble() - page->height());
    const QRectF button = fab->mapRectToScene(QRectF(0, 0, fab->width(), fab->height()));
    // Mapped after the scroll, because the scene position of the body depends on `contentY`. Y
    // grows downwards, so a card bottom at or below the button's top value means the card ends
    // above the button.
    const QRectF cards = body->mapRectToScene(QRectF(0, 0, body->width(), body->height()));
    EXPECT_LE(cards.bottom(), button.top());
    EXPECT_LE(button.bottom(), qml.window()->height());
    qml.keepScreenshot(u"home-end"_s);
}

TEST_F(HomeViewTest, TodayButtonGoesThroughTheClockGuard)
{
    serveHome(kSummary);
    // Clocked in, too early to leave, early leave allowed: the button explains instead of
    // opening the clock, and the explanation's choice opens the clock-out intent.
    backend.onJson("GET", u"/absensi/window"_s, 200,
                   Json::parse(R"({"done":true,"phase":"masuk","jadwal":{"jam_keluar":"17:00"},
                                   "early_leave":{"allowed":true}})"));
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/HomeScreen.qml"_s),
                         {QSize(420, 1600), {{u"route"_s, QVariantMap{}}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.text(u"todayTitle"_s) == u"Sudah masuk 07:58"_s; }));
    auto *guard = qobject_cast<velto::absensi::ClockGuard *>(qml.find(u"clockGuard"_s));
    ASSERT_NE(guard, nullptr);
    // Collects each location the guard sends the user to, so a clock opened too early would show
    // up as an entry.
    QStringList opened;
    QObject::connect(guard, &velto::absensi::ClockGuard::navigated,
                     [&](const QString &location) { opened.append(location); });

    // Emits the button's signal by name, without a mouse event; its handlers run, but hit testing
    // is not covered.
    QMetaObject::invokeMethod(qml.item(u"todayMain"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return qml.property(u"dayDialog"_s, "opened").toBool(); }));
    // Exactly one request shows that the guard asks on the click and that loading the page did not
    // already ask.
    EXPECT_EQ(backend.count("GET", u"/absensi/window"_s), 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(qml.property(u"dayDialog"_s, "heading").toString(), u"Belum waktunya absen pulang"_s);
    qml.keepScreenshot(u"home-clock-guard"_s);
    // Both dialogs carry the button; the day dialog's is the one offered.
    QObject *early = qml.find(u"dayDialog"_s)->findChild<QObject *>(u"earlyLeave"_s);
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->property("visible").toBool());
    QMetaObject::invokeMethod(early, "clicked");
    // No wait is needed, since the handlers run within the invocation. Comparing the whole list
    // also rules out a second navigation.
    EXPECT_EQ(opened, QStringList{u"/absensi/clock?intent=pulang"_s});
}

// Two parts of Home follow the window's width, not their own (Home's margins make them narrower):
// the history button drops its label below 360, the search pill shows its key hint from 560.
TEST_F(HomeViewTest, TheHistoryButtonAndTheSearchHintFollowTheWindowsWidth)
{
    serveHome(kSummary);
    // One window width with the expected visibility of the history button's lone icon and of the
    // search pill's key hint.
    struct Case
    {
        int width;
        bool iconOnly;
        bool hint;
    };
    // The widths lie close to the limits: 340 is below 360, 370 is above it but below 560, and 580
    // is above both. Measuring the narrower part instead would show: margins of more than 10 px in
    // total would push 370 under 360.
    for (const Case c : {Case{340, true, false}, Case{370, false, false}, Case{580, false, true}}) {
        SCOPED_TRACE(c.width);
        // Each width gets a view of its own. The fixture's `qml` stays unused here, so its check
        // at the end would miss these warnings and the loop makes its own.
        QmlSmoke view;
        ASSERT_TRUE(view.load(QUrl(u"qrc:/qt/qml/Velto/Home/HomeScreen.qml"_s),
                              {QSize(c.width, 1600), {{u"route"_s, QVariantMap{}}}}));
        ASSERT_TRUE(
            view.waitFor([&] { return view.text(u"todayTitle"_s) == u"Sudah masuk 07:58"_s; }));
        QQuickItem *icon = view.item(u"todayHistoryIcon"_s);
        QQuickItem *hint = view.item(u"searchHint"_s);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(icon->isVisible(), c.iconOnly);
        EXPECT_EQ(hint->isVisible(), c.hint);
        EXPECT_TRUE(view.noWarnings());
    }
}

TEST_F(HomeViewTest, AppsScreenOpensOnTheQueryWithTheFieldFocused)
{
    // The query travels as `q` inside the route's `args`, and the page must apply it on opening.
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/AppsScreen.qml"_s),
                 {QSize(900, 1400),
                  {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"q"_s, u"gaji"_s}}}}}}}));
    QQuickItem *field = qml.item(u"appsSearch"_s);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->property("text").toString(), u"gaji"_s);
    // Active focus depends on the window becoming active, which can happen after loading, hence
    // the wait.
    EXPECT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));
    EXPECT_NE(qml.item(u"section_work"_s), nullptr);
    EXPECT_TRUE(qml.item(u"appsSearchClear"_s)->isVisible());
    qml.keepScreenshot(u"apps-query"_s);
}

TEST_F(HomeViewTest, ANarrowAppsScreenShowsTheSelectedChip)
{
    // The last chip lies beyond the right edge of a 420 px window until the row scrolls to it.
    AppsScreenState catalogue;
    // No category and no query gives the full chip row. Its last entry is read from this separate
    // state object, so the test does not depend on a fixed category name.
    catalogue.start({}, {});
    // Also guards `constLast()` below, which must not be called on an empty list.
    ASSERT_GT(catalogue.chips().size(), 3);
    const QString last = catalogue.chips().constLast().toMap()[u"name"_s].toString();
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/AppsScreen.qml"_s),
                 {QSize(420, 900),
                  {{u"route"_s, QVariantMap{{u"args"_s, QVariantMap{{u"category"_s, last}}}}}}}));
    QQuickItem *strip = qml.item(u"appsChips"_s);
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"chip_"_s + last) != nullptr; }));
    QQuickItem *chip = qml.item(u"chip_"_s + last);
    auto *row = strip->property("view").value<QQuickItem *>();
    ASSERT_NE(row, nullptr);
    // The chip's box is measured relative to the strip, so scrolling is taken into account. Half a
    // pixel is allowed for fractional positions, and a chip of zero width, not yet laid out, does
    // not count as inside.
    const auto inside = [&] {
        const QRectF box = chip->mapRectToItem(strip, QRectF(0, 0, chip->width(), chip->height()));
        return chip->width() > 0 && box.left() >= 0 && box.right() <= strip->width() + 0.5;
    };
    EXPECT_TRUE(qml.waitFor(inside));
    // A positive offset proves that the row scrolled and that the chip was not simply in view from
    // the start.
    EXPECT_GT(row->property("contentX").toDouble(), 0);
    qml.keepScreenshot(u"apps-category-narrow"_s);

    // Choosing another chip, or typing, leaves the row as it stands: the same chips, scrolled
    // where they were (a row built anew would jump back to "Semua" and drop the focus).
    const double scrolled = row->property("contentX").toDouble();
    QQuickItem *all = qml.item(u"chip_all"_s);
    // The chip is the selected one, so clicking it clears the category and selects "all".
    ASSERT_TRUE(qml.click(chip));
    EXPECT_TRUE(qml.waitFor([&] { return all->property("selected").toBool(); }));
    qml.item(u"appsSearch"_s)->setProperty("text", u"surat"_s);
    // Compares pointers, not names: a rebuilt row would hold new items under the same names.
    EXPECT_EQ(qml.item(u"chip_"_s + last), chip);
    EXPECT_EQ(qml.item(u"chip_all"_s), all);
    EXPECT_DOUBLE_EQ(row->property("contentX").toDouble(), scrolled);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
