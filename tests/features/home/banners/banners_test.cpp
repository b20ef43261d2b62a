/*
 * Tests Home's banners: the JSON and link helpers, the carousel, the admin list, the editor and
 * their QML views. The fixture registers an API on a fake backend and a real router, which the
 * states find through static accessors. Carousel ticks run on the test clock, so six seconds pass
 * in one call, while answers and QML animations need the event loop and are awaited. Foreground,
 * settings and window sight are shared by the whole program, so tests that change them put them
 * back.
 */
#include "core/lock/app_lock.h"
#include "core/network_status.h"
#include "core/platform/window_sight.h"
#include "core/router/safe_go_router.h"
#include "core/settings/app_settings.h"
#include "features/home/banners/banner_admin_state.h"
#include "features/home/banners/banner_carousel_state.h"
#include "features/home/banners/banner_editor_state.h"
#include "features/home/banners/banners_api.h"
#include "features/home/banners/banners_model.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/zone_guard.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using namespace velto::home::banners;
using velto::test::QmlSmoke;

namespace {

TEST(BannerModel, GradientsPagesAndLinks)
{
    const QColor heroA(1, 2, 3), heroB(4, 5, 6);
    // A known theme has its own pair of colours and ignores the two passed in.
    EXPECT_EQ(bannerGradient(u"ocean"_s, heroA, heroB),
              std::pair(QColor(0xFF2456A5), QColor(0xFF4F86D9)));
    // An unknown theme name falls back to the passed pair.
    EXPECT_EQ(bannerGradient(u"ungu"_s, heroA, heroB), std::pair(heroA, heroB));

    const QVariantMap page =
        bannerPage(Json::parse(R"({"title": "Rapat", "subtitle": "", "link": "/absensi",
                                   "imageUrl": ""})"));
    EXPECT_EQ(page.value(u"imageUrl"_s), QString());
    // A link without a label of its own gets this one.
    EXPECT_EQ(page.value(u"linkLabel"_s), u"Lihat"_s);
    EXPECT_EQ(page.value(u"theme"_s), u"ink"_s);
    // The empty subtitle adds nothing to the spoken label, not even a separator.
    EXPECT_EQ(page.value(u"accessibleLabel"_s), u"Rapat"_s);

    using Kind = BannerLinkAction::Kind;
    // Home and the work tab are switched to, other known pages are pushed, and an unknown path is
    // reported. "//evil.example/absensi" starts with a slash but names a host, so it isn't taken
    // for a page even though it ends like one.
    const std::vector<std::pair<QString, Kind>> links = {
        {u"/work?tab=approvals"_s, Kind::Go},
        {u"/"_s, Kind::Go},
        {u"/absensi"_s, Kind::Push},
        {u"/no-such-page"_s, Kind::Unknown},
        {u"//evil.example/absensi"_s, Kind::Unknown},
        {u"https://intra.example/x"_s, Kind::External},
        {QString(), Kind::None},
    };
    for (const auto &[link, kind] : links)
        EXPECT_EQ(bannerLinkAction(link).kind, kind) << link.toStdString();
}

TEST(BannerModel, ReorderPillsMimeAndEditorBody)
{
    const QStringList ids{u"a"_s, u"b"_s, u"c"_s};
    // The target is a gap in the list before the move: 0 to 3 puts "a" behind the last entry, so a
    // target equal to the list's size is valid.
    EXPECT_EQ(reorderedIds(ids, 0, 3), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
    EXPECT_EQ(reorderedIds(ids, 2, 0), (QStringList{u"c"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(bannerStatusPill(u"draft"_s).value(u"text"_s), u"Nonaktif"_s);
    EXPECT_EQ(bannerStatusPill(u"terjadwal"_s).value(u"text"_s), u"Terjadwal"_s);
    // An audience without a label is shown under its raw name.
    EXPECT_EQ(audienceLabel(u"mitra"_s), u"mitra"_s);
    // The ending is compared without regard to case.
    EXPECT_EQ(bannerImageMime(u"FOTO.PNG"_s), u"image/png"_s);
    EXPECT_EQ(bannerImageMime(u"a.webp"_s), u"image/webp"_s);
    // Endings that aren't recognised count as JPEG.
    EXPECT_EQ(bannerImageMime(u"a.heic"_s), u"image/jpeg"_s);

    const velto::test::ZoneGuard zone("Asia/Jakarta");
    BannerDraft draft;
    draft.title = u" Halo "_s;
    // Only commas and blanks: the parts are trimmed and the empty ones dropped, which leaves an
    // empty list.
    draft.projects = u" , ,  "_s;
    draft.roles = {u"hr"_s, u"it"_s};
    // No time picked means midnight. 2 March 00:00 in UTC+7 is 1 March 17:00 UTC, the value in the
    // body below.
    draft.start = bannerPickedTime(QDate(2026, 3, 2), std::nullopt);
    draft.imageRemoved = true;
    // Compared as text, so the order of the fields is pinned too. An unset end is sent as null,
    // not left out.
    EXPECT_EQ(
        bannerEditorBody(draft).dump(),
        R"({"title":"Halo","subtitle":"","link":"","linkLabel":"","theme":"ink","audience":"all","roles":["hr","it"],"projects":[],"startsAt":"2026-03-01T17:00:00.000Z","endsAt":null,"active":true,"removeImage":true})");
    draft.imageDataUrl = bannerDataUrl(u"image/png"_s, "ab");
    // imageRemoved is still true here: a new picture wins, and the body then carries no request to
    // remove one. "ab" is YWI= in Base64.
    const Json withImage = bannerEditorBody(draft);
    EXPECT_EQ(withImage["image"], "data:image/png;base64,YWI=");
    EXPECT_FALSE(withImage.contains("removeImage"));
}

// Holds the API and the router that the states under test reach through static accessors, and
// takes both away again at the end.
class BannersTest : public velto::test::ApiTest
{
protected:
    BannersTest()
        : api(*client), router([](const QUrl &) { return std::optional<QString>(); },
                               [](const QString &, const QString &) {})
    {
        allowSlowAnswers();
        signIn();
        BannersApi::setInstance(&api);
        HomeBannerCarouselState::useRouter(&router);
        // Gives the router a current location, so that tests start from Home.
        router.go(u"/"_s);
    }
    ~BannersTest() override
    {
        BannersApi::setInstance(nullptr);
        HomeBannerCarouselState::useRouter(nullptr);
        // The foreground flag is shared by the program; a test that stops while it is false would
        // stall the carousels of later tests.
        velto::core::AppForeground::instance().setForeground(true);
    }

    // A list answer with numeric ids from 0 to count - 1, so the view's last page is named after
    // count - 1.
    static Json banners(int count, bool manage)
    {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back({{"id", i}, {"title", "Banner " + std::to_string(i)}});
        return {{"banners", list}, {"canManage", manage}};
    }

    // The body of the last request of method to path.
    Json lastBody(const QByteArray &method, const QString &path) const
    {
        // Searches from the newest request back, since the same path may have been called several
        // times. Without a match the result is null, which fails a comparison with an expected
        // body.
        for (qsizetype i = backend.requests().size() - 1; i >= 0; --i)
            if (backend.requests().at(i).method == method && backend.requests().at(i).path == path)
                return backend.requests().at(i).json();
        return nullptr;
    }

    BannersApi api;
    velto::core::SafeGoRouter router;
};

TEST_F(BannersTest, CarouselMovesEverySixSecondsOnlyInTheForeground)
{
    backend.onJson("GET", u"/banners"_s, 200, banners(3, false));
    HomeBannerCarouselState carousel;
    carousel.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel.phase() == u"data"_s; }, 5000));
    // Three pages give the carousel somewhere to move.
    EXPECT_TRUE(carousel.isTimerRunning());
    // Two ticks, from 0 to 1 and on to 2.
    env.clock.advance(6s);
    env.clock.advance(6s);
    EXPECT_EQ(carousel.currentIndex(), 2);
    env.clock.advance(6s); // after the third, back to the first
    EXPECT_EQ(carousel.currentIndex(), 0);

    velto::core::AppForeground::instance().setForeground(false);
    EXPECT_FALSE(carousel.isTimerRunning());
    // Long enough for two ticks, had the timer been running.
    env.clock.advance(12s);
    EXPECT_EQ(carousel.currentIndex(), 0);
    velto::core::AppForeground::instance().setForeground(true);
    // Page 2 is the last, so the tick after it wraps to 0.
    carousel.setCurrentIndex(2); // a swipe; the next tick goes on from there
    env.clock.advance(6s);
    EXPECT_EQ(carousel.currentIndex(), 0);
}

// Each move repaints the whole window: none while nobody can see the carousel.
TEST_F(BannersTest, CarouselStandsStillWhileItsWindowIsHiddenMinimisedCoveredOrLocked)
{
    backend.onJson("GET", u"/banners"_s, 200, banners(3, false));
    HomeBannerCarouselState carousel;
    QWindow window;
    window.show();
    // The carousel depends on its window being seen, so the window has to be on screen before the
    // state is checked.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    carousel.setWindow(&window);
    // As the program does: the main window's sight is watched.
    auto &sight = velto::core::WindowSight::instance();
    sight.watch(&window);
    // Declared after window, so it runs first and sight stops watching before the window is
    // destroyed.
    const auto unwatch = qScopeGuard([&] { sight.watch(nullptr); });
    carousel.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel.phase() == u"data"_s; }, 5000));
    ASSERT_TRUE(carousel.advances());

    bool covering = false;
    velto::core::AppLock::setIsCovering([&] { return covering; });
    // The callback refers to the local covering; it is removed before that variable goes out of
    // scope.
    const auto restore = qScopeGuard([] { velto::core::AppLock::setIsCovering({}); });
    // Each function hides the carousel with true and undoes that with false, so the loop can treat
    // the four ways alike.
    const std::vector<std::pair<const char *, std::function<void(bool)>>> hiders = {
        {"minimised", [&](bool on) { on ? window.showMinimized() : window.showNormal(); }},
        {"hidden", [&](bool on) { window.setVisible(!on); }},
        {"locked", [&](bool on) { covering = on; }},
        // The window system's word that other windows lie over the whole window.
        {"covered", [&](bool on) { sight.setCovered(on); }},
    };
    for (const auto &[what, hide] : hiders) {
        // The page carries over from case to case, so each is measured from where the last one
        // ended: 0, 1, 2 and then 0.
        const int before = carousel.currentIndex();
        hide(true);
        // The lock is asked at each tick; a window nobody sees stops the timer.
        EXPECT_EQ(carousel.isTimerRunning(), std::string_view(what) == "locked") << what;
        // Messages and calls keep coming in: the program stays in the foreground.
        EXPECT_TRUE(velto::core::AppForeground::instance().isForeground()) << what;
        // Two periods. Under the lock the timer does tick, but the ticks leave the page alone.
        env.clock.advance(12s);
        EXPECT_EQ(carousel.currentIndex(), before) << what;
        hide(false);
        // One full period after showing again brings exactly one move, so the periods spent hidden
        // aren't made up for.
        env.clock.advance(6s);
        EXPECT_EQ(carousel.currentIndex(), (before + 1) % 3) << what;
    }
}

// Home hidden behind another branch or page: the carousel's timer does not run at all, so the
// program is not woken every six seconds for a tick that would do nothing.
TEST_F(BannersTest, CarouselTimerIsStoppedWhileHomeIsHidden)
{
    backend.onJson("GET", u"/banners"_s, 200, banners(3, false));
    HomeBannerCarouselState carousel;
    // Set before load, so the arrival of the data is what must not start the timer.
    carousel.setShown(false);
    carousel.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel.phase() == u"data"_s; }, 5000));
    EXPECT_FALSE(carousel.isTimerRunning()) << "loaded while hidden";

    carousel.setShown(true);
    EXPECT_TRUE(carousel.isTimerRunning());
    env.clock.advance(6s);
    EXPECT_EQ(carousel.currentIndex(), 1);

    // Stops the timer halfway through its period. One that merely resumed would move the page
    // three seconds after Home is back, which the check further down rules out.
    env.clock.advance(3s);
    carousel.setShown(false);
    EXPECT_FALSE(carousel.isTimerRunning());
    env.clock.advance(30s);
    EXPECT_EQ(carousel.currentIndex(), 1);
    // Back on Home, the next page comes a whole period later, not at the old timer's next beat.
    carousel.setShown(true);
    env.clock.advance(3s);
    EXPECT_EQ(carousel.currentIndex(), 1);
    env.clock.advance(3s);
    EXPECT_EQ(carousel.currentIndex(), 2);
}

// The same in the view: Home hidden behind another branch or page (its branch, an ancestor of the
// carousel, is made invisible) stops the carousel's timer, and showing it again starts it.
TEST_F(BannersTest, CarouselViewStopsItsTimerWhileAnAncestorIsHidden)
{
    backend.onJson("GET", u"/banners"_s, 200, banners(3, false));
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Banners/HomeBannerCarousel.qml"_s),
                         {QSize(700, 400), {}}));
    auto *carousel = qobject_cast<HomeBannerCarouselState *>(qml.find(u"bannerCarouselState"_s));
    ASSERT_NE(carousel, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return carousel->phase() == u"data"_s; }));
    EXPECT_TRUE(carousel->isTimerRunning());
    // The parent of the loaded root stands in for Home's branch: the carousel itself isn't
    // touched, so its stop must come from an ancestor's visibility.
    QQuickItem *branch = qobject_cast<QQuickItem *>(qml.root())->parentItem();
    ASSERT_NE(branch, nullptr);
    branch->setVisible(false);
    // Checked without waiting: the timer stops in the same call that hides the branch.
    EXPECT_FALSE(carousel->isTimerRunning());
    env.clock.advance(30s);
    EXPECT_EQ(carousel->currentIndex(), 0);
    branch->setVisible(true);
    EXPECT_TRUE(carousel->isTimerRunning());
    // A full period counted from the moment of showing, not from the load.
    env.clock.advance(6s);
    EXPECT_EQ(carousel->currentIndex(), 1);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(BannersTest, OneBannerHasNoTimerAndA404ShowsNothing)
{
    // One page has nowhere to move to, so no timer is needed.
    backend.onJson("GET", u"/banners"_s, 200, banners(1, true));
    HomeBannerCarouselState one;
    one.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return one.phase() == u"data"_s; }, 5000));
    EXPECT_FALSE(one.isTimerRunning());
    EXPECT_TRUE(one.canManage());

    // 404 is read as no banners: the phase is "data" with no pages and no right to manage. Other
    // failures, such as the 500 below, lead to "error".
    backend.onJson("GET", u"/banners"_s, 404, {{"error", "Tidak ditemukan"}});
    HomeBannerCarouselState missing;
    missing.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return missing.phase() == u"data"_s; }, 5000));
    EXPECT_TRUE(missing.pages().isEmpty());
    EXPECT_FALSE(missing.canManage());

    backend.onJson("GET", u"/banners"_s, 500, {{"error", "x"}});
    HomeBannerCarouselState failing;
    failing.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failing.phase() == u"error"_s; }, 5000));
}

TEST_F(BannersTest, ChangeAnnouncedDuringALoadIsFetchedAfterIt)
{
    // The first answer is held back until the change is announced; it predates the change.
    std::optional<velto::test::Responder> held;
    int calls = 0;
    // The first request is kept without an answer and later ones are answered at once with two
    // banners, so the number of pages tells which answer is shown.
    backend.on("GET", u"/banners"_s, [&](const auto &, velto::test::Responder r) {
        if (++calls == 1)
            held = r;
        else
            r.json(200, banners(2, true));
    });
    HomeBannerCarouselState carousel;
    carousel.load();
    // The request has to reach the backend first; otherwise the change would be announced before
    // the load was under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.has_value(); }, 5000));
    Q_EMIT velto::home::banners::BannersEvents::instance().changed();
    // Delivers the outdated list of one banner. The load must finish with it and then start again.
    held->json(200, banners(1, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return carousel.pages().size() == 2; }, 5000));
    // One announcement during the load leads to one more request, not to several.
    EXPECT_EQ(calls, 2);
}

TEST_F(BannersTest, LinksSwitchTabsPushPagesOrRefuse)
{
    HomeBannerCarouselState carousel;
    QSignalSpy toasts(&carousel, &HomeBannerCarouselState::toast);
    // Drops the query, so "/work?tab=approvals" compares as "/work".
    const auto shownPath = [&] { return QUrl(router.topLocation()).path(); };
    carousel.openLink(u"/absensi"_s);
    EXPECT_EQ(shownPath(), u"/absensi"_s);
    carousel.openLink(u"/no-such-page"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().at(0).toString(),
              u"Fitur ini belum tersedia di versi aplikasi Anda."_s);
    // A refused link leaves the router where it was.
    EXPECT_EQ(shownPath(), u"/absensi"_s);
    carousel.openLink(u"/work?tab=approvals"_s);
    EXPECT_EQ(shownPath(), u"/work"_s);
    // The work link changes the router's branch, where "/absensi" was pushed as a page.
    EXPECT_EQ(router.currentBranch(), 1);
}

TEST_F(BannersTest, AdminReordersTogglesAndFallsBackToTheServerOrder)
{
    // The rows differ on purpose: b lacks "active" and has an unknown status and audience, and c
    // has two projects.
    backend.onJson("GET", u"/banners/admin"_s, 200, Json::parse(R"({"banners": [
        {"id": "a", "title": "A", "active": true, "status": "tayang", "roles": ["hr"]},
        {"id": "b", "title": "B", "audience": "mitra", "status": "aneh"},
        {"id": "c", "title": "C", "active": false, "projects": ["Gudang", "Pabrik"]}],
        "roleTags": [{"tag": "hr", "label": "HR"}]})"));
    BannerAdminState admin;
    QSignalSpy toasts(&admin, &BannerAdminState::toast);
    admin.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return admin.phase() == u"data"_s; }, 5000));
    const QVariantMap second = admin.rows().at(1).toMap();
    // Missing counts as off in this list, while the editor takes a missing value as on.
    EXPECT_FALSE(second.value(u"active"_s).toBool());
    const QVariantList pills = second.value(u"pills"_s).toList();
    // An unknown status is shown as inactive.
    EXPECT_EQ(pills.at(0).toMap().value(u"text"_s), u"Nonaktif"_s);
    EXPECT_EQ(pills.at(1).toMap().value(u"text"_s), u"mitra"_s);
    // Several projects are shown as a count, not by name.
    EXPECT_EQ(admin.rows().at(2).toMap().value(u"pills"_s).toList().at(2).toMap().value(u"text"_s),
              u"2 projek"_s);

    backend.onJson("POST", u"/banners/admin/reorder"_s, 200, Json::object());
    admin.reorder(0, 3);
    // The rows move at once, before the server has answered.
    EXPECT_EQ(admin.rows().at(0).toMap().value(u"id"_s), u"b"_s);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return backend.count("POST", u"/banners/admin/reorder"_s) == 1; }, 5000));
    // The whole order is sent, not just the banner that moved.
    EXPECT_EQ(lastBody("POST", u"/banners/admin/reorder"_s),
              Json::parse(R"({"ids": ["b", "c", "a"]})"));

    // A banner without "active" counts as off in the list: switching sends true.
    backend.onJson("PATCH", u"/banners/admin/b"_s, 200, Json::object());
    admin.toggle(u"b"_s);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return backend.count("PATCH", u"/banners/admin/b"_s) == 1; }, 5000));
    EXPECT_EQ(lastBody("PATCH", u"/banners/admin/b"_s), Json::parse(R"({"active": true})"));
    // A successful switch reloads the list, in the server's order.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The backend still answers with a, b, c, so "a" at the top shows that the new list
            // has arrived as well as that it was requested.
            return backend.count("GET", u"/banners/admin"_s) == 2 &&
                   admin.rows().at(0).toMap().value(u"id"_s) == u"a"_s;
        },
        5000));

    backend.onJson("POST", u"/banners/admin/reorder"_s, 500, {{"error", "Urutan ditolak"}});
    // Gap 2 lies between b and c, so the order becomes b, a, c until the server refuses it.
    admin.reorder(0, 2);
    EXPECT_EQ(admin.rows().at(0).toMap().value(u"id"_s), u"b"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toasts.size() == 1; }, 5000));
    EXPECT_EQ(toasts.first().at(0).toString(), u"Urutan ditolak"_s);
    // After the refusal the local move is undone and the list shows the server's order again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return admin.rows().at(0).toMap().value(u"id"_s) == u"a"_s; }, 5000));
}

TEST_F(BannersTest, EditorOpensWithTheBannersValuesAndSavesItsBody)
{
    const velto::test::ZoneGuard zone("Asia/Jakarta");
    // The space in the id is there to check that the request path escapes it, as b%201.
    auto banner = std::make_shared<const Json>(Json::parse(R"({"id": "b 1", "title": "Lama",
        "roles": ["hr", "hr", "it"], "projects": ["Gudang"], "endsAt": "2026-03-05T01:00:00Z",
        "imageUrl": "https://img.invalid/b.png"})"));
    BannerEditorState editor;
    QSignalSpy toasts(&editor, &BannerEditorState::toast);
    QSignalSpy finished(&editor, &BannerEditorState::finished);
    editor.open(banner, nullptr);
    EXPECT_TRUE(editor.isActive()); // "active" missing: on in the editor
    // The repeated role is kept once, in its first position.
    EXPECT_EQ(editor.roles(), (QStringList{u"hr"_s, u"it"_s}));
    EXPECT_EQ(editor.projects(), u"Gudang"_s);
    // 01:00 UTC is 08:00 in UTC+7.
    EXPECT_EQ(editor.endText(), u"5 Mar 2026 · 08:00"_s);
    EXPECT_EQ(editor.startText(), u"Mulai sekarang"_s);
    // The flag is false for the start and true for the end, in the calls below as well. No start
    // is set yet, and the picker offers 08:00.
    EXPECT_EQ(editor.pickerTime(false), u"08:00"_s);

    // The hour -1 stands for no time chosen.
    editor.setTime(false, u"2026-03-03"_s, -1, 0); // time picker cancelled: 00:00
    EXPECT_EQ(editor.startText(), u"3 Mar 2026 · 00:00"_s);
    editor.clearTime(true);
    editor.removeImage();
    EXPECT_EQ(editor.picture(), QString());

    editor.setTitle(u"  "_s);
    editor.save();
    // The blank title is refused with a toast before anything is sent.
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().at(0).toString(), u"Judul wajib diisi."_s);

    QTemporaryDir dir;
    QFile big(dir.filePath(u"besar.jpg"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // 3 MiB plus one byte, the smallest size that has to be refused.
    big.write(QByteArray(3 * 1024 * 1024 + 1, 'x'));
    // Closing writes out the buffer, so the editor finds the full size on disk.
    big.close();
    editor.usePicture(big.fileName());
    EXPECT_EQ(toasts.last().at(0).toString(), u"Gambar maksimal 3 MB."_s);
    // The refused file isn't taken over, so the earlier removal still stands and shows up in the
    // body sent below.
    EXPECT_EQ(editor.picture(), QString());

    backend.onJson("PATCH", u"/banners/admin/b%201"_s, 200, Json::object());
    editor.setTitle(u"Baru"_s);
    editor.save();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 1; }, 5000));
    const Json body = lastBody("PATCH", u"/banners/admin/b%201"_s);
    EXPECT_EQ(body["title"], "Baru");
    // 3 March 00:00 in UTC+7 is 17:00 UTC on the day before.
    EXPECT_EQ(body["startsAt"], "2026-03-02T17:00:00.000Z");
    EXPECT_TRUE(body["endsAt"].is_null());
    EXPECT_EQ(body["removeImage"], true);
    EXPECT_FALSE(body.contains("image"));
}

// The pager follows the carousel's page: a 450 ms slide, back across the pages after the last,
// at once with reduced motion, and a new list of banners leaves the page where it was.
TEST_F(BannersTest, PagerSlidesToTheCarouselsPage)
{
    backend.onJson("GET", u"/banners"_s, 200, banners(3, false));
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Banners/HomeBannerCarousel.qml"_s),
                         {QSize(700, 400), {}}));
    // The ids run from 0, so this is the last of the three pages; once it exists the pager can
    // reach all positions.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"bannerPage_2"_s) != nullptr; }));
    auto *carousel = qobject_cast<HomeBannerCarouselState *>(qml.find(u"bannerCarouselState"_s));
    QQuickItem *pager = qml.item(u"bannerPager"_s);
    ASSERT_NE(carousel, nullptr);
    ASSERT_NE(pager, nullptr);
    const double width = pager->width();
    // The pager's scroll position; page n is at n times its width.
    const auto at = [&] { return pager->property("contentX").toDouble(); };
    const auto settlesAt = [&](int page) {
        // Half a pixel of tolerance allows for rounding at the end of the slide.
        return qml.waitFor([&] { return qAbs(at() - page * width) < 0.5; },
                           std::chrono::seconds(2));
    };

    // The positions the view passes on its way, frame by frame.
    std::vector<double> path;
    QTimer sampler;
    // An interval of 0 fires on each pass of the event loop, often enough to catch the steps
    // between frames.
    sampler.setInterval(0);
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        // Repeated positions are skipped, so the neighbours in path differ and their distance is a
        // real step.
        if (path.empty() || path.back() != at())
            path.push_back(at());
    });
    const auto slideTo = [&](int page) {
        path.clear();
        // The starting position goes in first, which makes path[1] - path[0] the slide's first
        // step.
        path.push_back(at());
        sampler.start();
        carousel->setCurrentIndex(page);
        const bool settled = settlesAt(page);
        sampler.stop();
        return settled;
    };
    // An ease-out slide over several frames: its first step is longer than its last.
    ASSERT_TRUE(slideTo(1));
    // A jump would leave just two positions. The check also has to come before the indexing below.
    ASSERT_GE(path.size(), 5U);
    EXPECT_GT(std::abs(path[1] - path[0]), std::abs(path.back() - path[path.size() - 2]));
    ASSERT_TRUE(slideTo(2));
    // After the last page the view slides back across the others to the first.
    ASSERT_TRUE(slideTo(0));
    EXPECT_GE(path.size(), 5U);
    // A slide from page 2 to page 0 passes the middle of the range; a jump or a wrap past the end
    // wouldn't.
    EXPECT_TRUE(std::any_of(path.cbegin(), path.cend(),
                            [&](double x) { return x > 0.2 * width && x < 1.8 * width; }));

    // Leaves the first page, because a reload that reset the position would go unnoticed there.
    carousel->setCurrentIndex(2);
    EXPECT_TRUE(settlesAt(2));
    const auto reads = [&] {
        return std::count_if(backend.requests().cbegin(), backend.requests().cend(),
                             [](const auto &request) { return request.path == u"/banners"_s; });
    };
    const auto before = reads();
    QSignalSpy changed(carousel, &HomeBannerCarouselState::changed);
    carousel->load();
    ASSERT_TRUE(changed.wait(2000));
    // Gives a wrongly started slide time to show before the position is read.
    QTest::qWait(100);
    // Confirms that the list really was fetched again, as otherwise an unmoved page would prove
    // nothing.
    EXPECT_GT(reads(), before);
    EXPECT_EQ(carousel->currentIndex(), 2);
    EXPECT_NEAR(at(), 2 * width, 0.5);

    auto &settings = velto::core::AppSettings::instance();
    settings.setReduceMotion(true);
    // The setting is shared by the program and has to be off again for later tests, also if this
    // one ends early.
    const auto restore = qScopeGuard([&] { settings.setReduceMotion(false); });
    carousel->setCurrentIndex(1);
    // Read without waiting: with reduced motion the position is right as soon as the page is set.
    EXPECT_NEAR(at(), width, 0.5);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(BannersTest, CarouselAndAdminScreensLoad)
{
    // Two banners, so the dots appear, and one without subtitle or link, so the view also has to
    // cope with missing fields.
    backend.onJson("GET", u"/banners"_s, 200, Json::parse(R"({"canManage": true, "banners": [
                       {"id": "1", "title": "Kebijakan hybrid", "subtitle": "Baca sebelum April",
                        "link": "/announcements", "theme": "ocean"},
                       {"id": "2", "title": "Donor darah", "theme": "forest"}]})"));
    backend.onJson("GET", u"/banners/admin"_s, 200,
                   Json::parse(R"({"banners": [{"id": "1", "title": "Kebijakan hybrid",
                       "status": "tayang", "active": true, "theme": "ocean",
                       "startsAt": "2026-03-01T01:00:00Z"}], "roleTags": []})"));
    {
        // The inner scope closes the carousel's view before the admin screen is loaded.
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Banners/HomeBannerCarousel.qml"_s),
                             {QSize(700, 400), {}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"bannerPage_2"_s) != nullptr; }));
        qml.keepScreenshot(u"banner-carousel"_s);
        EXPECT_TRUE(qml.item(u"bannerManage"_s)->isVisible());
        // The pager's corners are round: the picture and gradient give way to the page colour
        // there, and only there.
        QQuickItem *pager = qml.item(u"bannerPager"_s);
        const QColor page = qml.item(u"bannerCorners"_s)->property("backdrop").value<QColor>();
        // The grabbed picture covers the whole window, so the pager's corner is needed in scene
        // coordinates.
        const QPoint origin = pager->mapToScene({0, 0}).toPoint();
        const QImage shot = qml.window()->grabWindow();
        // One pixel in from the corner still lies outside the curve, here and at the right end;
        // halfway along the same row it has to be the banner.
        EXPECT_EQ(QColor(shot.pixel(origin + QPoint(1, 1))), page);
        EXPECT_EQ(QColor(shot.pixel(origin + QPoint(int(pager->width()) - 2, 1))), page);
        EXPECT_NE(QColor(shot.pixel(origin + QPoint(int(pager->width()) / 2, 1))), page);
        EXPECT_TRUE(qml.item(u"bannerDots"_s)->isVisible());
        EXPECT_TRUE(qml.noWarnings());
    }
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Banners/BannerAdminScreen.qml"_s),
                         {QSize(800, 1000), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"bannerRow_1"_s) != nullptr; }));
    qml.keepScreenshot(u"banner-admin"_s);
    EXPECT_TRUE(qml.item(u"bannerAdd"_s)->isVisible());
    auto *admin = qobject_cast<BannerAdminState *>(qml.find(u"bannerAdminState"_s));
    ASSERT_NE(admin, nullptr);
    // Calls the screen's own function with the banner's id, which opens the editor without a click
    // on the row.
    QMetaObject::invokeMethod(qml.root(), "edit", Q_ARG(QString, u"1"_s));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"bannerSave"_s) != nullptr; }));
    qml.keepScreenshot(u"banner-editor"_s);
    // The label for an existing banner, which shows that the editor was opened with one.
    EXPECT_EQ(qml.text(u"bannerSave"_s), u"Simpan perubahan"_s);
    EXPECT_EQ(qml.text(u"previewTitle"_s), u"Kebijakan hybrid"_s);
    // A set time is cleared from its own row; an unset one offers nothing to clear.
    EXPECT_EQ(qml.item(u"bannerClearEnd"_s), nullptr);
    QQuickItem *clearStart = qml.item(u"bannerClearStart"_s);
    ASSERT_NE(clearStart, nullptr);
    auto *editor = qobject_cast<BannerEditorState *>(qml.find(u"bannerEditorState"_s));
    ASSERT_NE(editor, nullptr);
    // The banner came with a start and no end, so just one of the two clear buttons exists.
    EXPECT_TRUE(editor->hasStart());
    QMetaObject::invokeMethod(clearStart, "clicked");
    EXPECT_FALSE(editor->hasStart());
    EXPECT_EQ(editor->startText(), u"Mulai sekarang"_s);
    // The button leaves the view a little after the state has changed, so its absence is awaited.
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"bannerClearStart"_s) == nullptr; }));
    EXPECT_TRUE(qml.noWarnings());
}

// The drag's keyboard way: Alt with an arrow on a focused banner moves it one place, sends the new
// order, and the focus stays on the banner that moved; Alt+Up on the first does nothing.
TEST_F(BannersTest, AdminMovesAFocusedBannerWithAltAndTheArrows)
{
    backend.onJson("GET", u"/banners/admin"_s, 200, Json::parse(R"({"banners": [
        {"id": "1", "title": "Satu", "active": true}, {"id": "2", "title": "Dua", "active": true},
        {"id": "3", "title": "Tiga", "active": true}], "roleTags": []})"));
    backend.onJson("POST", u"/banners/admin/reorder"_s, 200, Json::object());
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Home/Banners/BannerAdminScreen.qml"_s),
                         {QSize(800, 1000), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"bannerRow_3"_s) != nullptr; }));
    const auto card = [&](const QString &id) {
        // Looked up again on each call, since a pointer kept from before a move could belong to a
        // row that was rebuilt.
        return QmlSmoke::findItem(qml.item(u"bannerRow_"_s + id), u"bannerRowCard"_s);
    };
    card(u"1"_s)->forceActiveFocus(Qt::TabFocusReason);
    // The first banner can't go higher. Had this key sent an order, the count of one request or
    // its body below would not fit.
    QTest::keyClick(qml.window(), Qt::Key_Up, Qt::AltModifier);
    QTest::keyClick(qml.window(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("POST", u"/banners/admin/reorder"_s) == 1; }));
    EXPECT_EQ(lastBody("POST", u"/banners/admin/reorder"_s),
              Json::parse(R"({"ids": ["2", "1", "3"]})"));
    // The next key goes to whichever item has the focus, so the focus has to be back on the moved
    // banner first.
    ASSERT_TRUE(qml.waitFor([&] { return card(u"1"_s) && card(u"1"_s)->hasActiveFocus(); }));
    // Moving on from there: the same banner again, one place further.
    QTest::keyClick(qml.window(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(
        qml.waitFor([&] { return backend.count("POST", u"/banners/admin/reorder"_s) == 2; }));
    // From 2, 1, 3 one place further. The backend's list still says 1, 2, 3, so the second move
    // builds on the order kept from the first.
    EXPECT_EQ(lastBody("POST", u"/banners/admin/reorder"_s),
              Json::parse(R"({"ids": ["2", "3", "1"]})"));
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
