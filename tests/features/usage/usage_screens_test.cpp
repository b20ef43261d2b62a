/*
 * Checks the usage feature from its text helpers up to its QML pages. The helper tests call static
 * functions only; the fixture tests sign a process client in on a fake back-end, script its
 * answers per method and path, and then load either a bare screen state or UsageRoutes.qml, which
 * picks its page from the location in the route it is given. Answers arrive through the event
 * loop, so results are polled for instead of read right after a load. Answers a test needs have to
 * be scripted before the page or state asks for them.
 */
#include "core/api/vov_oda.h"
#include "core/usage/usage_tracker.h"
#include "features/usage/usage_screen_state.h"
#include "features/usage/usage_ui.h"
#include "tests/support/fake_backend.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "tests/support/wait.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;
using velto::test::RecordedRequest;
using velto::test::Responder;
using velto::usage::UsageScreenState;
using velto::usage::UsageUi;

namespace {

TEST(UsageTextsTest, ScreenTimeRoundsToMinutesAndLabelsFallBackToTheKey)
{
    // Minutes round half up, with anything positive below 30 s shown as "< 1 m". The carry into
    // hours comes after the rounding: 3'570'000 ms is 59 min 30 s, rounds to 60 minutes and so
    // reads "1 j 0 m", while one millisecond less stays at "59 m". Missing, zero and negative
    // values all read "0 m".
    const std::vector<std::pair<QVariant, QString>> durations{
        {QVariant(), u"0 m"_s},
        {0, u"0 m"_s},
        {-5, u"0 m"_s},
        {29'999, u"< 1 m"_s},
        {30'000, u"1 m"_s},
        {3'569'999, u"59 m"_s},
        {3'570'000, u"1 j 0 m"_s},
        {4'500'000, u"1 j 15 m"_s},
        {29'999.9, u"< 1 m"_s}, // truncated before rounding
    };
    for (const auto &[value, text] : durations)
        EXPECT_EQ(UsageUi::formatScreenTime(value), text) << value.toString().toStdString();

    // Missing and empty keys share the label of "lainnya". A key without a label of its own is
    // shown with its underscores as spaces, but a route such as "/rute_x" is left untouched.
    const std::vector<std::pair<QVariant, QString>> labels{
        {QVariant(), u"Lainnya"_s},   {u""_s, u"Lainnya"_s},   {u"lainnya"_s, u"Lainnya"_s},
        {u"home"_s, u"Beranda"_s},    {u"chat"_s, u"Pesan"_s}, {u"fitur_baru"_s, u"fitur baru"_s},
        {u"/rute_x"_s, u"/rute_x"_s},
    };
    for (const auto &[key, text] : labels)
        EXPECT_EQ(UsageUi::usageLabel(key), text) << key.toString().toStdString();

    // The two day helpers differ on input that is no date: the short form gives an empty text, the
    // long form hands the input back.
    EXPECT_EQ(UsageUi::dayShort(u"2026-12-28"_s), u"Se"_s); // a Monday
    EXPECT_EQ(UsageUi::dayShort(u"bukan tanggal"_s), QString());
    EXPECT_EQ(UsageUi::dayLabel(u"2026-12-28"_s), u"Sen, 28 Des"_s);
    EXPECT_EQ(UsageUi::dayLabel(u"kemarin"_s), u"kemarin"_s);
    EXPECT_EQ(UsageUi::flowName(u"meet_join"_s), u"Gabung meeting"_s);
    EXPECT_EQ(UsageUi::stepName(u"joined"_s), u"Masuk ruang"_s);
    EXPECT_EQ(UsageUi::stepName(u"lain"_s), u"lain"_s);
}

TEST(UsageTextsTest, PlacesOfTheUsageLocations)
{
    EXPECT_EQ(UsageUi::placeOf(u"/screen-time"_s)[u"page"_s], u"time"_s);
    EXPECT_EQ(UsageUi::placeOf(u"/usage-stats"_s)[u"page"_s], u"stats"_s);
    // The escaped slash has to be decoded after the path is split; decoded first, "sub%2F1" would
    // become two path segments and the user would be "sub" instead of "sub/1".
    const QVariantMap user = UsageUi::placeOf(u"/usage-stats/users/sub%2F1?days=7"_s);
    EXPECT_EQ(user[u"page"_s], u"user"_s);
    EXPECT_EQ(user[u"sub"_s], u"sub/1"_s);
    EXPECT_EQ(user[u"days"_s], 7);
    // A day count that is no number falls back to 30, the same span the overview starts with.
    EXPECT_EQ(UsageUi::placeOf(u"/usage-stats/users/x?days=lama"_s)[u"days"_s], 30);
    // A location of another feature yields an empty page name, not an error.
    EXPECT_EQ(UsageUi::placeOf(u"/widgets/android"_s)[u"page"_s], QString());
}

// The process client on a fresh fake back-end, signed in (each test runs in its own process).
class UsageScreensTest : public velto::test::EnvTest
{
protected:
    UsageScreensTest()
    {
        // The back-end listens and serves the process client before the tokens are saved, and
        // await holds the constructor until that save is done, so every test body starts signed
        // in.
        backend.listen();
        backend.serveProcessClient();
        await(velto::core::VovOda::instance().saveTokens(u"akses-1"_s, u"segar-1"_s));
        // The default answer for the own statistics; a test replaces it by scripting the same
        // method and path again. The extra braces around the series entry make it an array holding
        // one object.
        backend.onJson("GET", u"/analytics/me"_s, 200,
                       {{"today", {{"fgMs", 4'500'000}, {"sessions", 3}}},
                        {"avgDailyMs", 3'570'000},
                        {"series", {{{"day", "2026-12-28"}, {"fgMs", 60'000}}}},
                        {"features", Json::array()},
                        {"enabled", false}});
    }

    // Outlives the states and QML windows, which are locals of the test bodies, so requests they
    // still have open on leaving a test meet a living back-end.
    velto::test::FakeBackend backend;
};

TEST_F(UsageScreensTest, ScreenTimeShowsTodayAndTheEmptyTextOfStatisticsTurnedOff)
{
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Usage/UsageRoutes.qml"_s),
        {QSize(420, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/screen-time"_s}}}}}));
    // 4'500'000 ms from the fixture's answer is 75 minutes, hence one hour and 15.
    ASSERT_TRUE(smoke.waitFor([&] { return smoke.text(u"screenTimeToday"_s) == u"1 j 15 m"_s; }));
    // The answer's "enabled" is false, and yet the privacy subtitle below reads active: the two
    // texts do not follow the same flag.
    EXPECT_EQ(smoke.text(u"screenTimeEmpty"_s), u"Statistik penggunaan dimatikan."_s);
    EXPECT_EQ(smoke.text(u"usagePrivacySubtitle"_s),
              u"Aktif — membantu VELTO memperbaiki menu yang sering dipakai"_s);
    // A tapped bar tells its day and value in a tip, and the accessibility tree which bar that
    // is.
    QQuickItem *bar = smoke.item(u"dayBar"_s);
    ASSERT_TRUE(bar);
    // The bar is only the coloured part; its parent takes the tap and carries the accessible
    // state.
    QQuickItem *day = bar->parentItem();
    QAccessibleInterface *told = QAccessible::queryAccessibleInterface(day);
    ASSERT_TRUE(told);
    // Checked before the click so that the later "selected" can only come from it.
    EXPECT_FALSE(told->state().selected);
    ASSERT_TRUE(smoke.click(day));
    EXPECT_TRUE(smoke.waitFor([&] { return told->state().selected; }));
    EXPECT_TRUE(smoke.noWarnings());
}

TEST_F(UsageScreensTest, DeletingTheOwnDataReloadsAndSaysSo)
{
    backend.onJson("DELETE", u"/analytics/me"_s, 200, {{"deleted", true}});
    UsageScreenState state;
    QSignalSpy toasts(&state, &UsageScreenState::toast);
    state.load();
    // Waiting for the first load fixes the GET count at one, so the second GET below must be the
    // reload that follows the deletion.
    ASSERT_EVENTUALLY_TRUE(state.isLoaded());
    state.deleteMine();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Data penggunaan Anda dihapus."_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    EXPECT_EQ(backend.count("DELETE", u"/analytics/me"_s), 1);
    // The toast may come before the reload reaches the back-end, so this count is polled for.
    EXPECT_EVENTUALLY_EQ(backend.count("GET", u"/analytics/me"_s), 2);

    // Replaces the successful answer. The server's own error text becomes the toast, and the
    // second signal argument marks it as an error.
    backend.onJson("DELETE", u"/analytics/me"_s, 500, {{"error", "Gagal menghapus."}});
    state.deleteMine();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_EQ(toasts[1][0].toString(), u"Gagal menghapus."_s);
    EXPECT_TRUE(toasts[1][1].toBool());
}

TEST_F(UsageScreensTest, TheOverviewAsksWithItsFiltersAndASmallGroupShowsOnlyItsPanel)
{
    // This state never loads; it only shows how the filters build the path. The page below has a
    // state of its own, with the default filters.
    UsageScreenState state;
    state.setKind(u"overview"_s);
    EXPECT_EQ(state.requestPath(), u"/admin/analytics/overview?days=30"_s);
    state.setSegment(u"project"_s);
    state.togglePlatform(u"web"_s);
    EXPECT_EQ(state.requestPath(),
              u"/admin/analytics/overview?days=30&segment=project&platform=web"_s);
    state.togglePlatform(u"web"_s); // choosing the chosen platform clears it
    EXPECT_EQ(state.requestPath(), u"/admin/analytics/overview?days=30&segment=project"_s);

    // Scripted without a query, yet it answers the page's request with days=30: the query is not
    // part of the match.
    backend.onJson("GET", u"/admin/analytics/overview"_s, 200, {{"suppressed", true}});
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Usage/UsageRoutes.qml"_s),
        {QSize(1000, 900), {{u"route"_s, QVariantMap{{u"location"_s, u"/usage-stats"_s}}}}}));
    ASSERT_TRUE(smoke.waitFor([&] {
        // The item can be missing until the answer has come, so the pointer is tested before its
        // visibility.
        QQuickItem *panel = smoke.item(u"usageSuppressed"_s);
        return panel && panel->isVisible();
    }));
    EXPECT_FALSE(smoke.item(u"figureDau"_s)->isVisible());
    EXPECT_EQ(backend.requests().constLast().query.queryItemValue(u"days"_s), u"30"_s);

    // The filters do not fit the column: a chip the row does not show is out of the
    // accessibility tree (which knows no clipping) until the row is scrolled to it.
    const auto inView = [&](const QString &label) {
        QQuickItem *chip = smoke.item(u"usageFilter_"_s + label);
        return chip && chip->property("inView").toBool();
    };
    EXPECT_TRUE(inView(u"7 hari"_s));
    EXPECT_FALSE(inView(u"PWA"_s));
    QQuickItem *row = smoke.item(u"chipRowList"_s);
    ASSERT_TRUE(row);
    // Scrolls to the far end. A list view may shift its origin while it estimates its content, so
    // originX is added: with origin 0, content 1400 and width 1000, contentX becomes 400.
    row->setProperty("contentX", row->property("originX").toReal() +
                                     row->property("contentWidth").toReal() - row->width());
    EXPECT_TRUE(smoke.waitFor([&] { return inView(u"PWA"_s); }));
    EXPECT_FALSE(inView(u"7 hari"_s));
    EXPECT_TRUE(smoke.noWarnings());
}

// The texts of every visible item below from, in the visual tree.
void visibleTexts(QQuickItem *from, QStringList &out)
{
    if (!from || !from->isVisible())
        return;
    // Items without a "text" property give an invalid QVariant and are passed over.
    if (const QVariant text = from->property("text"); text.isValid() && !text.toString().isEmpty())
        out << text.toString();
    for (QQuickItem *child : from->childItems())
        visibleTexts(child, out);
}

TEST_F(UsageScreensTest, TheOverviewShowsOneCardPerFunnelTheServerSent)
{
    // "login" is sent before "absen", against the alphabet, so a map that sorts its keys on the
    // way to the page would fail the order check below.
    backend.onJson(
        "GET", u"/admin/analytics/overview"_s, 200,
        {{"totals", {{"dau", 12}}},
         {"funnels",
          {{"login",
            {{{"step", "open"}, {"subjects", 10}}, {{"step", "success"}, {"subjects", 8}}}},
           {"absen", {{{"step", "open"}, {"subjects", 6}}}}}}});
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Usage/UsageRoutes.qml"_s),
        {QSize(1000, 2400), {{u"route"_s, QVariantMap{{u"location"_s, u"/usage-stats"_s}}}}}));
    QStringList texts;
    ASSERT_TRUE(smoke.waitFor([&] {
        // Each poll starts afresh; texts left from an earlier state of the page would otherwise
        // count as still shown.
        texts.clear();
        visibleTexts(smoke.window()->contentItem(), texts);
        return texts.contains(u"Login"_s) && texts.contains(u"Absen"_s);
    })) << texts.join(u" | "_s).toStdString();
    // The record the answer's map carries for C++ is no funnel of its own, and the flows keep
    // the server's order.
    EXPECT_FALSE(texts.contains(u"__record"_s)) << texts.join(u" | "_s).toStdString();
    EXPECT_LT(texts.indexOf(u"Login"_s), texts.indexOf(u"Absen"_s))
        << texts.join(u" | "_s).toStdString();
    EXPECT_TRUE(smoke.noWarnings());
}

TEST_F(UsageScreensTest, ThePerUserPageAsksNothingForSomeoneWhoIsNoSuperAdmin)
{
    velto::test::QmlSmoke smoke;
    ASSERT_TRUE(smoke.load(
        QUrl(u"qrc:/qt/qml/Velto/Usage/UsageRoutes.qml"_s),
        {QSize(420, 900),
         {{u"route"_s, QVariantMap{{u"location"_s, u"/usage-stats/users/u-9?days=7"_s}}}}}));
    ASSERT_TRUE(smoke.waitFor([&] {
        QQuickItem *locked = smoke.item(u"usageUserLocked"_s);
        return locked && locked->isVisible();
    }));
    // Read only once the locked panel is visible; before the page has decided anything, a count of
    // zero would prove nothing.
    EXPECT_EQ(backend.count("GET", u"/admin/analytics/users/u-9"_s), 0);
    EXPECT_TRUE(smoke.noWarnings());
}

} // namespace
