/*
 * Loads the WA broadcast screen over a scripted back-end and checks what its tabs show and which
 * requests they send. The fixture signs in, publishes the API instance and scripts the common
 * answers before a test loads QML; a test then adds the answers only it needs. Items are found by
 * object name, and results are polled for, because answers and loaded tabs arrive later. On the
 * way out the fixture fails the test on a QML warning and then undoes the global settings.
 */
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/marketing/wa/wa_routes.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::demoData;
using velto::test::QmlSmoke;

namespace {

class WaViewTest : public velto::test::ApiTest
{
protected:
    WaViewTest() : center(*client)
    {
        allowSlowAnswers();
        signIn();
        // Dark colours need the variable to be exactly 1; unset or not a number reads as 0 and
        // gives the light palette.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        // The tests hand the screen a route and no API object, so the instance is published here,
        // before any of them loads QML.
        CenterApi::setInstance(&center);
        velto::center::wa::install();
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200, demoData(u"center_auth_me.json"_s));
        // Wraps a payload in the success envelope under the common path: "/stats" answers GET
        // /center/api/v1/wa/stats. The payload is parsed here, so malformed JSON throws while the
        // fixture is being built.
        const auto answer = [this](const char *tail, const char *data) {
            backend.onJson("GET", u"/center/api/v1/wa"_s + QString::fromLatin1(tail), 200,
                           {{"success", true}, {"data", Json::parse(data)}});
        };
        // The first test expects the counter to read "42 / 500". The same two figures stand in
        // /logs/summary below, so change them together.
        answer("/stats", R"({"enabled": true, "daily_stats": {"sentToday": 42, "dailyLimit": 500},
                             "account": {"pushName": "Velto Demo", "id": "6281100000000@c.us"}})");
        answer("/status", R"({"session": {"name": "velto-demo", "status": "SCAN_QR_CODE"}})");
        answer("/phone", R"({"phone": "6281234500101"})");
        // The answer says that a key is set but does not carry it, which is why the form's key
        // field is expected to start empty.
        answer("/config", R"({"enabled": true, "api_url": "https://gw.demo.invalid",
            "api_key_set": true, "session_name": "velto-demo", "max_daily_messages": 500,
            "min_delay_ms": 3000, "max_delay_ms": 9000, "reminder_cron": "0 8 * * 1-5",
            "weekly_digest_cron": "0 7 * * 1"})");
        answer("/qr", R"({"qr": "2@AbCdEf0123456789"})");
        answer("/templates", R"([{"id": "t-1", "name": "Pengingat tugas", "category": "operational",
            "trigger_type": "auto_scheduled", "body_template": "Halo {{name}}", "is_active": true,
            "is_system": true}])");
        answer("/logs/summary", R"({"total_sent": 120, "total_failed": 4, "sent_today": 42,
                                    "daily_limit": 500})");
        // Written out instead of going through answer, because the log's envelope also needs a
        // meta object; its total of 1 matches the single row.
        backend.onJson("GET", u"/center/api/v1/wa/logs"_s, 200,
                       {{"success", true},
                        {"data", Json::parse(R"([{"recipient_name": "", "recipient_phone": "6281",
                            "message_body": "Halo", "status": "failed",
                            "error_message": "Nomor salah", "created_at": "2026-03-02T01:05:00Z"}])")},
                        {"meta", {{"total", 1}}}});
    }
    ~WaViewTest() override
    {
        // Checked before the reset, since the messages are lost with the engine's wrapper.
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        // The QML goes first, while the API instance its bindings may read is still published.
        qml.reset();
        // The palette and the instance are set through static calls and would outlive this
        // fixture, so both are put back for the tests that follow.
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }
    // Looks the item up again on each poll, so one that a loader has not made yet counts as "not
    // yet". Visibility is required too, because an item can exist while hidden.
    bool shows(const QString &name)
    {
        return qml->waitFor([&] { return qml->item(name) && qml->item(name)->isVisible(); });
    }
    // Saves a picture only when VELTO_SHOT_DIR is set; "wa-status" becomes wa-status.png in that
    // directory. Without it, a call costs no waiting.
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        // The grab takes the window as it stands, so running transitions get 300 ms to finish.
        QTest::qWait(300);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    // Sets the zero-based index directly instead of pressing a tab. The bar must exist by then, so
    // the tests wait for waCounter first.
    void openTab(int index) { qml->item(u"waTabs"_s)->setProperty("currentIndex", index); }

    // Declared before qml, so that it also outlives the QML under the reverse order of member
    // destruction.
    CenterApi center;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

TEST_F(WaViewTest, ConsoleWithItsTabs)
{
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    // Only a positive width replaces the 900; an unset variable reads as 0.
    if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
        options.windowSize.setWidth(width);
    options.initialProperties = {{u"route"_s, QVariantMap{{u"screen"_s, u"WaBroadcastScreen"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Wa/WaBroadcastScreen.qml"_s), options));
    ASSERT_TRUE(shows(u"waCounter"_s));
    EXPECT_EQ(qml->property(u"waBar"_s, "title").toString(), u"WA broadcast"_s);
    EXPECT_EQ(qml->item(u"waCounter"_s)->property("text").toString(), u"42 / 500"_s);
    EXPECT_EQ(qml->item(u"waStart"_s)->property("text").toString(), u"Mulai sesi"_s);
    // Emits the button's signal without a pointer press, so the button's position does not matter.
    QMetaObject::invokeMethod(qml->item(u"waShowQr"_s), "clicked");
    ASSERT_TRUE(shows(u"waQrText"_s));
    EXPECT_TRUE(shows(u"waQrCaption"_s));
    shot(u"wa-status"_s);
    openTab(1);
    ASSERT_TRUE(shows(u"waSendButton"_s));
    shot(u"wa-send"_s);
    openTab(2);
    ASSERT_TRUE(shows(u"waDefaults"_s));
    shot(u"wa-templates"_s);
    // Index 3, the schedules, is passed over: the fixture scripts no answer for them, and the
    // tests below bring their own.
    openTab(4);
    ASSERT_TRUE(shows(u"waLogTotals"_s));
    shot(u"wa-log"_s);
    openTab(5);
    ASSERT_TRUE(shows(u"waConfigEdit"_s));
    shot(u"wa-config"_s);
    QMetaObject::invokeMethod(qml->item(u"waConfigEdit"_s), "clicked");
    // The key's entry hides what is typed until it is revealed.
    ASSERT_TRUE(shows(u"reveal_api_key"_s));
    QQuickItem *key = qml->item(u"field_api_key"_s);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->property("text").toString(), QString());
    EXPECT_EQ(key->property("echoMode").toInt(), 2); // password
    qml->item(u"reveal_api_key"_s)->setProperty("checked", true);
    // 0 is TextInput.Normal, the typed text in the clear.
    EXPECT_EQ(key->property("echoMode").toInt(), 0);
    shot(u"wa-config-form"_s);
}

// On a narrow window the tabs scroll, and the first one is shown whole from the start.
TEST_F(WaViewTest, NarrowConsoleShowsItsFirstTabWhole)
{
    QmlSmoke::Options options;
    options.windowSize = QSize(420, 800);
    options.initialProperties = {{u"route"_s, QVariantMap{{u"screen"_s, u"WaBroadcastScreen"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Wa/WaBroadcastScreen.qml"_s), options));
    ASSERT_TRUE(shows(u"waCounter"_s));
    QQuickItem *tabs = qml->item(u"waTabs"_s);
    ASSERT_NE(tabs, nullptr);
    const auto *view = tabs->property("contentItem").value<QQuickItem *>();
    ASSERT_NE(view, nullptr);
    // The test means something only if the tabs overflow the bar; if they all fitted, a position
    // of 0 would prove nothing.
    ASSERT_LT(tabs->width(), view->property("contentWidth").toReal());
    EXPECT_TRUE(qml->waitFor([&] { return view->property("contentX").toReal() == 0; }));
}

// A schedule's sheet is opened on the first row, then the list reloads with a new schedule first:
// the confirmed deletion still removes the schedule that was opened.
TEST_F(WaViewTest, ScheduleDeletedIsTheOneOpened)
{
    // Called again with other rows, it changes what the next GET returns, which the reload below
    // relies on.
    const auto schedules = [this](const char *data) {
        backend.onJson("GET", u"/center/api/v1/wa/schedules"_s, 200,
                       {{"success", true}, {"data", Json::parse(data)}});
    };
    schedules(R"([{"id": "s-1", "name": "Harian"}, {"id": "s-2", "name": "Mingguan"}])");
    backend.onJson("DELETE", u"/center/api/v1/wa/schedules/s-1"_s, 200,
                   {{"success", true}, {"data", Json::object()}});
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    options.initialProperties = {{u"route"_s, QVariantMap{{u"screen"_s, u"WaBroadcastScreen"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Wa/WaBroadcastScreen.qml"_s), options));
    ASSERT_TRUE(shows(u"waCounter"_s));
    openTab(3);
    ASSERT_TRUE(shows(u"waScheduleCard"_s));
    // The cards share one object name, so the title check makes sure that this is the first row.
    QQuickItem *first = qml->item(u"waScheduleCard"_s);
    ASSERT_EQ(first->property("title").toString(), u"Harian"_s);
    QMetaObject::invokeMethod(first, "tapped");
    // The tab's sheet and dialogs hang below the tab, which a loader made: reach them from its
    // list.
    QObject *tab = qml->item(u"waSchedulesList"_s)->parent();
    QObject *sheet = tab->findChild<QObject *>(u"waScheduleSheet"_s);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->property("title").toString(), u"Harian"_s);

    // s-9 now takes index 0 and s-1 moves to index 1, so a sheet that remembered its row number
    // would delete s-9.
    schedules(R"([{"id": "s-9", "name": "Baru"}, {"id": "s-1", "name": "Harian"},
                  {"id": "s-2", "name": "Mingguan"}])");
    QObject *state = tab->findChild<QObject *>(u"waSchedulesState"_s);
    ASSERT_NE(state, nullptr);
    QMetaObject::invokeMethod(state, "reload");
    // The new rows must be in place before the deletion is confirmed, or the old order would hide
    // a mix-up.
    ASSERT_TRUE(qml->waitFor([&] { return state->property("rows").toList().size() == 3; }));
    QMetaObject::invokeMethod(sheet, "finished", Q_ARG(QVariant, u"delete"_s));
    QObject *confirm = tab->findChild<QObject *>(u"waScheduleDeleteConfirm"_s);
    ASSERT_NE(confirm, nullptr);
    QMetaObject::invokeMethod(confirm, "answered", Q_ARG(bool, true));
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("DELETE", u"/center/api/v1/wa/schedules/s-1"_s) == 1; }));
    EXPECT_EQ(backend.count("DELETE", u"/center/api/v1/wa/schedules/s-9"_s), 0);
}

// A switch whose change the server refuses shows the stored value again, at the keyboard as with
// the pointer; one it takes reloads the list.
TEST_F(WaViewTest, RefusedScheduleSwitchShowsTheStoredValue)
{
    backend.onJson(
        "GET", u"/center/api/v1/wa/schedules"_s, 200,
        {{"success", true},
         {"data", Json::parse(R"([{"id": "s-1", "name": "Harian", "is_active": true}])")}});
    backend.onJson("PATCH", u"/center/api/v1/wa/schedules/s-1/toggle"_s, 500,
                   {{"success", false}, {"message", "Gangguan server"}});
    QmlSmoke::Options options;
    options.windowSize = QSize(900, 900);
    options.initialProperties = {{u"route"_s, QVariantMap{{u"screen"_s, u"WaBroadcastScreen"_s}}}};
    ASSERT_TRUE(qml->load(QUrl(u"qrc:/qt/qml/Velto/Center/Wa/WaBroadcastScreen.qml"_s), options));
    ASSERT_TRUE(shows(u"waCounter"_s));
    openTab(3);
    ASSERT_TRUE(shows(u"waScheduleSwitch"_s));
    QQuickItem *toggle = qml->item(u"waScheduleSwitch"_s);
    ASSERT_TRUE(toggle->property("checked").toBool());
    // Key events go to the item with active focus, so the switch needs it before Space can toggle
    // it.
    toggle->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("PATCH", u"/center/api/v1/wa/schedules/s-1/toggle"_s) == 1; }));
    const auto &requests = backend.requests();
    const auto sent = std::find_if(requests.begin(), requests.end(),
                                   [](const auto &r) { return r.method == "PATCH"; });
    ASSERT_NE(sent, requests.end());
    // The body carries the wanted value, not the stored one: true was shown, so false is sent.
    EXPECT_EQ(sent->json(), Json::parse(R"({"is_active": false})"));
    // The switch is looked up by name again, as its delegate may have been rebuilt since the
    // press.
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *shown = qml->item(u"waScheduleSwitch"_s);
        return shown && shown->property("checked").toBool();
    }));
    // Still the first load alone: the refusal restored the value without asking for the list
    // again.
    EXPECT_EQ(backend.count("GET", u"/center/api/v1/wa/schedules"_s), 1);

    // Both answers change before the second press. If the GET still said true, the reload would
    // turn the switch back on.
    backend.onJson("PATCH", u"/center/api/v1/wa/schedules/s-1/toggle"_s, 200,
                   {{"success", true}, {"data", Json::object()}});
    backend.onJson(
        "GET", u"/center/api/v1/wa/schedules"_s, 200,
        {{"success", true},
         {"data", Json::parse(R"([{"id": "s-1", "name": "Harian", "is_active": false}])")}});
    qml->item(u"waScheduleSwitch"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml->window(), Qt::Key_Space);
    ASSERT_TRUE(
        qml->waitFor([&] { return backend.count("GET", u"/center/api/v1/wa/schedules"_s) == 2; }));
    ASSERT_TRUE(qml->waitFor([&] {
        QQuickItem *shown = qml->item(u"waScheduleSwitch"_s);
        return shown && !shown->property("checked").toBool();
    }));
}

} // namespace
