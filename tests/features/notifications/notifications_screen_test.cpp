#include "core/notifications/notification_center.h"
#include "core/theme/velto_palette.h"
#include "features/notifications/notification_prefs_state.h"
#include "features/notifications/notifications_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AppNotification;
using velto::core::Json;
using velto::core::NotificationCenter;
using velto::notifications::dayBucket;
using velto::notifications::NotificationPrefsState;
using velto::notifications::NotificationsScreenState;
using velto::notifications::passesFilter;
using velto::test::await;
using velto::test::QmlSmoke;
using velto::test::Responder;

namespace {

TEST(NotificationDayBuckets, ByCalendarDays)
{
    const QDate today(2026, 3, 29); // the day clocks go forward in much of Europe
    const auto at = [](QDate date, QTime time) { return std::optional(QDateTime(date, time)); };
    EXPECT_EQ(dayBucket(std::nullopt, today), u"Sebelumnya"_s);
    EXPECT_EQ(dayBucket(at(today.addDays(3), QTime(9, 0)), today), u"Hari ini"_s);
    EXPECT_EQ(dayBucket(at(today, QTime(0, 1)), today), u"Hari ini"_s);
    EXPECT_EQ(dayBucket(at(today.addDays(-1), QTime(23, 59)), today), u"Kemarin"_s);
    EXPECT_EQ(dayBucket(at(today.addDays(-2), QTime(0, 0)), today), u"7 hari terakhir"_s);
    EXPECT_EQ(dayBucket(at(today.addDays(-6), QTime(1, 0)), today), u"7 hari terakhir"_s);
    EXPECT_EQ(dayBucket(at(today.addDays(-7), QTime(23, 0)), today), u"Sebelumnya"_s);
}

TEST(NotificationFilters, KindsPerChip)
{
    // kind -> the chips (besides "Semua") it passes, unread entries
    const std::vector<std::pair<QString, std::vector<int>>> cases = {
        {u"chat"_s, {1, 2}},         {u"call_missed"_s, {1, 2}}, {u"meet"_s, {1, 3}},
        {u"announcement"_s, {1, 4}}, {u"approval"_s, {1, 5}},    {u"task"_s, {1, 5}},
        {u"reminder"_s, {1, 6}},     {u"mail"_s, {1, 7}},        {u"digest"_s, {1, 7}},
        {u"Chat"_s, {1, 7}},
    };
    for (const auto &[kind, chips] : cases) {
        AppNotification n;
        n.kind = kind;
        for (int chip = 0; chip < 8; ++chip) {
            const bool expected =
                chip == 0 || std::find(chips.begin(), chips.end(), chip) != chips.end();
            EXPECT_EQ(passesFilter(chip, n), expected) << kind.toStdString() << " " << chip;
        }
        n.read = true;
        EXPECT_FALSE(passesFilter(1, n));
    }
}

Json entry(const std::string &id, const std::string &kind, const std::string &at, bool read = false)
{
    return {{"id", id},         {"kind", kind}, {"title", "Judul " + id}, {"body", "Isi " + id},
            {"created_at", at}, {"read", read}};
}

class NotificationsScreenTest : public velto::test::ApiTest
{
protected:
    NotificationsScreenTest()
    {
        allowSlowAnswers();
        signIn();
        center = std::make_unique<NotificationCenter>(*client);
        NotificationsScreenState::useCenter(center.get());
        NotificationPrefsState::useApi(client.get());
        backend.onPrefix("DELETE", u"/notifications/"_s,
                         [](const auto &, Responder r) { r.json(200, Json::object()); });
        backend.onJson("POST", u"/notifications/read"_s, 200, Json::object());
    }
    ~NotificationsScreenTest() override
    {
        NotificationsScreenState::useCenter(nullptr);
        NotificationPrefsState::useApi(nullptr);
    }

    void serve(std::initializer_list<Json> entries, int unread)
    {
        Json answer = {{"notifications", Json::array()}, {"hasMore", false}, {"unread", unread}};
        for (const Json &e : entries)
            answer["notifications"].push_back(e);
        backend.onJson("GET", u"/notifications"_s, 200, answer);
    }

    // Dates relative to the test clock (2026-03-02 08:00 UTC).
    static std::string daysAgo(int days)
    {
        return QDateTime(QDate(2026, 3, 2).addDays(-days), QTime(12, 0))
            .toString(Qt::ISODate)
            .toStdString();
    }

    std::unique_ptr<NotificationCenter> center;
};

TEST_F(NotificationsScreenTest, GroupsAreRunsAndChipsShowTheCounter)
{
    serve({entry("a", "chat", daysAgo(0)), entry("b", "meet", daysAgo(1)),
           entry("c", "chat", daysAgo(0)), entry("d", "mail", daysAgo(9), true)},
          12);
    NotificationsScreenState screen(*center, nullptr);
    await(center->load(false));
    EXPECT_EQ(screen.view(), u"list"_s);
    QStringList headers;
    for (const QVariant &group : screen.groups())
        headers << group.toMap().value(u"header"_s).toString();
    // The server's order is kept: "Hari ini" appears twice.
    EXPECT_EQ(headers, (QStringList{u"Hari ini"_s, u"Kemarin"_s, u"Hari ini"_s, u"Sebelumnya"_s}));
    // The chip shows the centre's counter, not the unread entries of the page.
    EXPECT_EQ(screen.chips().at(1), u"Belum dibaca · 12"_s);

    // Groups are made of the filtered entries: the two chats become one run.
    screen.setFilter(2);
    ASSERT_EQ(screen.groups().size(), 1);
    const QVariantList tiles = screen.groups().at(0).toMap().value(u"tiles"_s).toList();
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles.at(0).toMap().value(u"kindLabel"_s).toString(), u"Pesan"_s);
    EXPECT_FALSE(tiles.at(0).toMap().value(u"last"_s).toBool());
    EXPECT_TRUE(tiles.at(1).toMap().value(u"last"_s).toBool());

    screen.setFilter(6);
    EXPECT_EQ(screen.view(), u"empty"_s);
    EXPECT_EQ(screen.emptyPanel().value(u"title"_s).toString(),
              u"Tidak ada notifikasi pengingat"_s);
}

TEST_F(NotificationsScreenTest, ReadingTheLastUnreadEmptiesTheUnreadFilter)
{
    serve({entry("a", "chat", daysAgo(0)), entry("b", "meet", daysAgo(1), true)}, 1);
    NotificationsScreenState screen(*center, nullptr);
    await(center->load(false));
    screen.setFilter(1);
    EXPECT_EQ(screen.view(), u"list"_s);
    screen.markRead(u"a"_s);
    EXPECT_EQ(screen.view(), u"empty"_s);
    EXPECT_EQ(screen.emptyPanel().value(u"title"_s).toString(), u"Semua sudah dibaca"_s);
    EXPECT_EQ(screen.chips().at(1), u"Belum dibaca"_s);
}

TEST_F(NotificationsScreenTest, DeleteOffersUndoAndFailedLoadShowsErrorOnlyWhenEmpty)
{
    serve({entry("a", "chat", daysAgo(0)), entry("b", "meet", daysAgo(1))}, 2);
    NotificationsScreenState screen(*center, nullptr);
    QSignalSpy toasts(&screen, &NotificationsScreenState::toast);
    await(center->load(false));
    screen.remove(u"a"_s);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Notifikasi dihapus."_s);
    EXPECT_EQ(toasts[0][1].toString(), u"a"_s);
    screen.undoRemove(u"a"_s);
    EXPECT_EQ(center->items().size(), 2u);

    backend.onJson("GET", u"/notifications"_s, 500, {{"error", "rusak"}});
    await(center->load(false));
    EXPECT_EQ(screen.view(), u"list"_s);
    center->reset();
    await(center->load(false));
    EXPECT_EQ(screen.view(), u"error"_s);
}

TEST_F(NotificationsScreenTest, PrefsKeepSwitchesOnTheServer)
{
    backend.onJson("GET", u"/notifications/preferences"_s, 200,
                   Json::parse(R"({"muted":["mail","security"]})"));
    NotificationPrefsState prefs(*client, nullptr);
    QSignalSpy toasts(&prefs, &NotificationPrefsState::toast);
    prefs.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prefs.loading(); }, 3000));
    EXPECT_FALSE(prefs.isEnabled(u"mail"_s));
    EXPECT_TRUE(prefs.isEnabled(u"security"_s)); // always on, whatever the server says
    prefs.toggle(u"security"_s, false);
    EXPECT_FALSE(prefs.isSaving(u"security"_s));

    // A failed save puts the switch back; a second tap while saving does nothing.
    backend.on("PATCH", u"/notifications/preferences"_s, [](const auto &, Responder r) {
        r.after(100ms, [](Responder later) { later.json(500, Json::object()); });
    });
    prefs.toggle(u"mail"_s, true);
    EXPECT_TRUE(prefs.isEnabled(u"mail"_s));
    prefs.toggle(u"mail"_s, false);
    EXPECT_TRUE(prefs.isEnabled(u"mail"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prefs.isSaving(u"mail"_s); }, 3000));
    EXPECT_FALSE(prefs.isEnabled(u"mail"_s));
    EXPECT_EQ(backend.count("PATCH", u"/notifications/preferences"_s), 1);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Gagal menyimpan. Coba lagi."_s);
    const auto patch = std::find_if(backend.requests().begin(), backend.requests().end(),
                                    [](const auto &r) { return r.method == "PATCH"; });
    EXPECT_EQ(patch->json(), Json::parse(R"({"id":"mail","enabled":true})"));

    // No answer: every channel enabled and the error banner's text.
    backend.onJson("GET", u"/notifications/preferences"_s, 503, Json::object());
    NotificationPrefsState failed(*client, nullptr);
    failed.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !failed.loading(); }, 3000));
    EXPECT_EQ(failed.error(), u"Preferensi belum bisa dimuat. Periksa koneksi lalu coba lagi."_s);
    EXPECT_TRUE(failed.isEnabled(u"mail"_s));
}

TEST_F(NotificationsScreenTest, ScreensLoadWideAndNarrow)
{
    serve({entry("a", "chat", daysAgo(0)), entry("b", "general", daysAgo(3), true)}, 1);
    // Pictures for a person to look at (VELTO_SCREENSHOT_DIR) in the dark palette too.
    const bool dark = qEnvironmentVariableIsSet("VELTO_SCREENSHOT_DARK");
    velto::core::VeltoColors::use(dark);
    const QString theme = dark ? u"_dark"_s : u"_light"_s;
    for (const QSize size : {QSize(1200, 800), QSize(420, 760)}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationsScreen.qml"_s),
                             {size, {{u"route"_s, QVariantMap()}}}));
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"tile_a"_s) != nullptr; }));
        EXPECT_EQ(qml.text(u"appBarTitle"_s), u"Notifikasi"_s);
        // The title keeps the list title's 15 px (the theme gives it as a point size).
        QQuickItem *title = QmlSmoke::findItem(qml.item(u"tile_a"_s), u"tileTitle"_s);
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(title->property("font").value<QFont>().pointSizeF(), 15 * 0.75, 0.25);
        auto *state = qml.find(u"notificationsState"_s);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->property("wide").toBool(), size.width() > 1000);
        qml.keepScreenshot(u"notifications_"_s + QString::number(size.width()) + theme);
        // A notification without a route opens in the detail pane on a wide window only.
        QMetaObject::invokeMethod(state, "open", Q_ARG(QString, u"b"_s));
        const auto detailShown = [&] {
            QQuickItem *detail = qml.item(u"notificationDetail"_s);
            return detail && detail->isVisible();
        };
        // A narrow window selects nothing when it opens a notification, so the pane has nothing
        // to show later: there is nothing to wait for.
        const bool wide = size.width() > 1000;
        EXPECT_EQ(state->property("selected").toMap().isEmpty(), !wide);
        const bool shown = wide ? qml.waitFor(detailShown) : detailShown();
        EXPECT_EQ(shown, wide);
        if (shown) {
            EXPECT_FALSE(qml.item(u"detailOpen"_s)->isVisible());
            qml.keepScreenshot(u"notifications_detail"_s + theme);
        }
        EXPECT_TRUE(qml.noWarnings());
    }

    backend.onJson("GET", u"/notifications/preferences"_s, 200, Json::object());
    QmlSmoke narrowPrefs;
    ASSERT_TRUE(
        narrowPrefs.load(QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationPrefsScreen.qml"_s),
                         {QSize(420, 760), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(
        narrowPrefs.waitFor([&] { return narrowPrefs.item(u"channel_security"_s) != nullptr; }));
    narrowPrefs.keepScreenshot(u"notification_prefs_420"_s + theme);
    EXPECT_TRUE(narrowPrefs.noWarnings());
    QmlSmoke prefs;
    ASSERT_TRUE(prefs.load(QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationPrefsScreen.qml"_s),
                           {QSize(900, 800), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(prefs.waitFor([&] { return prefs.item(u"channel_security"_s) != nullptr; }));
    EXPECT_EQ(prefs.text(u"appBarTitle"_s), u"Pengaturan notifikasi"_s);
    QQuickItem *security = prefs.item(u"channel_security"_s);
    QQuickItem *toggle = velto::test::QmlSmoke::findItem(security, u"switch"_s);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->property("checked").toBool());
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(QmlSmoke::findItem(security, u"subtitle"_s)
                    ->property("text")
                    .toString()
                    .endsWith(u" · Selalu aktif demi keamanan akun"_s));
    // The toast banner and its "Kirim uji" are Windows matters.
    EXPECT_EQ(prefs.item(u"desktopBanner"_s)->isVisible(), NotificationPrefsState::windowsBanner());
#ifndef Q_OS_WIN
    EXPECT_FALSE(NotificationPrefsState::windowsBanner());
#endif
    prefs.keepScreenshot(u"notification_prefs"_s + theme);
    EXPECT_TRUE(prefs.noWarnings());
    velto::core::VeltoColors::use(false);
}

} // namespace

// Eight chips do not fit beside the detail pane nor in a narrow window: a mouse reaches the
// hidden ones through the arrows and the wheel, and a chip that takes the keyboard focus scrolls
// into view.
TEST_F(NotificationsScreenTest, ChipsThatDoNotFitAreReachedByArrowsWheelAndFocus)
{
    serve({entry("a", "chat", daysAgo(0))}, 1);
    for (const QSize size : {QSize(1200, 800), QSize(420, 760)}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationsScreen.qml"_s),
                             {size, {{u"route"_s, QVariantMap()}}}));
        QQuickItem *list = qml.item(u"chipRowList"_s);
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"chip_7"_s) != nullptr; }));
        // The chips are made again when their counts change (the list's first answer can land
        // after this point), so the last one is looked up each time rather than kept.
        const auto last = [&] { return qml.item(u"chip_7"_s); };
        QQuickItem *previous = qml.item(u"chipRowPrevious"_s);
        QQuickItem *next = qml.item(u"chipRowNext"_s);
        const auto whole = [&](QQuickItem *chip) {
            const QPointF left = chip->mapToItem(list, QPointF(0, 0));
            return left.x() >= 0 && left.x() + chip->width() <= list->width();
        };
        const auto click = [&](QQuickItem *target) { ASSERT_TRUE(qml.click(target)); };
        const auto wheel = [&](int degrees) {
            const QPointF at = list->mapToScene(QPointF(list->width(), list->height()) / 2);
            QWheelEvent event(at, qml.window()->mapToGlobal(at.toPoint()), {}, {0, degrees * 8},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(qml.window(), &event);
        };
        SCOPED_TRACE(size.width());
        // A chip the row does not show stays out of the accessibility tree.
        const auto inView = [&](QQuickItem *chip) { return chip->property("inView").toBool(); };
        ASSERT_TRUE(qml.waitFor([&] { return next->isVisible(); }));
        EXPECT_FALSE(previous->isVisible());
        EXPECT_FALSE(whole(last()));
        EXPECT_FALSE(inView(last()));
        EXPECT_TRUE(inView(qml.item(u"chip_0"_s)));

        for (int i = 0; i < 6 && next->isVisible(); ++i)
            click(next);
        EXPECT_FALSE(next->isVisible());
        EXPECT_TRUE(previous->isVisible());
        EXPECT_TRUE(whole(last()));
        EXPECT_FALSE(whole(qml.item(u"chip_0"_s)));
        EXPECT_TRUE(qml.waitFor([&] { return inView(last()); }));
        EXPECT_FALSE(inView(qml.item(u"chip_0"_s)));

        // The wheel turned up goes back to the first chip, and no further.
        for (int i = 0; i < 8; ++i)
            wheel(15);
        EXPECT_DOUBLE_EQ(list->property("contentX").toReal(),
                         -list->property("leftMargin").toReal());
        EXPECT_FALSE(previous->isVisible());
        EXPECT_TRUE(whole(qml.item(u"chip_0"_s)));

        qml.window()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qml.window()));
        last()->forceActiveFocus(Qt::TabFocusReason);
        EXPECT_TRUE(qml.waitFor([&] { return whole(last()); }));
        EXPECT_TRUE(qml.noWarnings());
    }
}

// At a desk the keyboard reaches every tile after the chips: Enter opens it (read, and shown in
// the detail pane on a wide window) and the menu key offers its actions.
TEST_F(NotificationsScreenTest, TheKeyboardReachesOpensAndActsOnATile)
{
    serve({entry("a", "chat", daysAgo(0)), entry("b", "general", daysAgo(3), true)}, 1);
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationsScreen.qml"_s),
                         {QSize(1200, 800), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"tile_a"_s) != nullptr; }));
    qml.window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qml.window()));
    // The chip row makes its chips in turns of the event loop, as the tiles.
    QQuickItem *lastChip = nullptr;
    ASSERT_TRUE(qml.waitFor([&] { return (lastChip = qml.item(u"chip_7"_s)) != nullptr; }));
    lastChip->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_TRUE(qml.waitFor([&] {
        return qml.window()->activeFocusItem() == qml.item(u"tile_a"_s);
    })) << qml.window()->activeFocusItem();
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.window()->activeFocusItem() == qml.item(u"tile_b"_s); }));
    QTest::keyClick(qml.window(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(
        qml.waitFor([&] { return qml.window()->activeFocusItem() == qml.item(u"tile_a"_s); }));

    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("POST", u"/notifications/read"_s) == 1; }));
    EXPECT_TRUE(qml.waitFor([&] {
        QQuickItem *detail = qml.item(u"notificationDetail"_s);
        return detail && detail->isVisible();
    }));
    EXPECT_EQ(center->unread(), 0);

    // The read remakes the list: the new tile of the same notification keeps the keyboard, so
    // that Tab goes on from there.
    const auto focusedTile = [&] {
        QQuickItem *focused = qml.window()->activeFocusItem();
        return focused ? focused->objectName() : QString();
    };
    ASSERT_TRUE(qml.waitFor(
        [&] { return qml.item(u"tile_a"_s)->property("tile").toMap().value(u"read"_s).toBool(); }));
    EXPECT_EQ(focusedTile(), u"tile_a"_s);
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_TRUE(qml.waitFor([&] { return focusedTile() == u"tile_b"_s; }))
        << focusedTile().toStdString();
    QTest::keyClick(qml.window(), Qt::Key_Menu);
    EXPECT_TRUE(qml.waitFor([&] {
        auto *menu = qml.item(u"tile_b"_s)->findChild<QObject *>(u"swipeRowMenu"_s);
        return menu && menu->property("visible").toBool();
    }));
    EXPECT_TRUE(qml.noWarnings());
}

// A first page too short to scroll (few entries, or a filter that keeps few of them) cannot be
// scrolled towards its end with a wheel: the next pages are asked for on their own until the list
// is long enough or there are none, and a failed page is not asked for again and again.
TEST_F(NotificationsScreenTest, AListTooShortToScrollAsksForTheNextPagesItself)
{
    std::vector<QString> befores;
    backend.on("GET", u"/notifications"_s, [&](const auto &request, Responder r) {
        const QString before = request.query.queryItemValue(u"before"_s);
        befores.push_back(before);
        if (before.isEmpty())
            return r.json(200, {{"notifications",
                                 {entry("a", "meet", daysAgo(0)), entry("b", "chat", daysAgo(1))}},
                                {"hasMore", true},
                                {"unread", 2}});
        if (befores.size() == 2)
            return r.json(200,
                          {{"notifications", {entry("c", "chat", daysAgo(2))}}, {"hasMore", true}});
        return r.json(503, {{"error", "Gateway rusak"}});
    });
    QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Notifications/NotificationsScreen.qml"_s),
                         {QSize(1200, 800), {{u"route"_s, QVariantMap()}}}));
    ASSERT_TRUE(qml.waitFor([&] { return befores.size() == 3; })) << befores.size();
    EXPECT_EQ(befores[1], QString::fromStdString(daysAgo(1)));
    EXPECT_EQ(befores[2], QString::fromStdString(daysAgo(2)));
    EXPECT_NE(qml.item(u"tile_c"_s), nullptr);
    QTest::qWait(300);
    EXPECT_EQ(befores.size(), 3u); // the failed page waits for a scroll or a reload
    EXPECT_TRUE(qml.noWarnings());
}
