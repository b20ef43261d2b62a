#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_leave.h"
#include "tools/demo_backend/demo_office.h"
#include "tools/demo_backend/demo_timesheet.h"

#include <QDate>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QVariant>

#include <nlohmann/json.hpp>

#include <optional>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::QmlSmoke;

namespace {

// The office hub and the HR leave screens over the demo back-end's leave world: what the test
// sees is what a person meets in the demo. Pictures of each screen land in VELTO_SCREENSHOT_DIR.
class HrViewTest : public velto::test::ApiTest
{
protected:
    HrViewTest() : center(*client)
    {
        allowSlowAnswers();
        signIn();
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        CenterApi::setInstance(&center);
        velto::center::setNavigator([this](const QString &location) {
            opened.append(location);
            return true;
        });
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        const QString data = velto::test::demoDataDir();
        velto::demo::installDemoTimesheet(backend, data);
        velto::demo::installDemoTasks(backend, data);
        velto::demo::installDemoLeave(backend, data);
        // The demo's leave world is counted from today.
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
    }
    ~HrViewTest() override
    {
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        qml.reset();
        velto::center::setNavigator({});
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    // A route page gets its arguments; a view shown inside another screen gets properties.
    bool load(const QString &view, const QVariantMap &args = {},
              const std::optional<QVariantMap> &properties = std::nullopt)
    {
        if (qml) {
            EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        }
        qml = std::make_unique<QmlSmoke>();
        QmlSmoke::Options options;
        QSize size(1000, 1100);
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        options.windowSize = size;
        options.initialProperties =
            properties.value_or(QVariantMap{{u"route"_s, QVariantMap{{u"args"_s, args}}}});
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Office/"_s + view), options);
    }
    bool shows(const QString &objectName)
    {
        return qml->waitFor([&] {
            QQuickItem *found = qml->item(objectName);
            return found && found->isVisible();
        });
    }

    CenterApi center;
    QStringList opened;
    std::unique_ptr<QmlSmoke> qml;
};

TEST_F(HrViewTest, HubShowsTheDaysFiguresAndLeadsToTheCalendar)
{
    ASSERT_TRUE(load(u"Hub/OfficeHubScreen.qml"_s));
    // The demo user is HR: eight shortcuts, the last the HR dashboard.
    ASSERT_TRUE(shows(u"action_Dashboard HR"_s));
    QObject *hub = qml->find(u"hubState"_s);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return hub->property("loaded").toBool(); }));
    // The demo user's balance: 12 of the year and 2 carried over, less 4 used and 1 in process.
    EXPECT_EQ(hub->property("heroStats").toList().at(2).toMap().value(u"value"_s).toString(),
              u"9 hari"_s);
    ASSERT_TRUE(shows(u"officeWaiting_0"_s));
    qml->keepScreenshot(u"office-hub"_s);
    QQuickItem *calendar = qml->item(u"action_Kalender tim"_s);
    ASSERT_NE(calendar, nullptr);
    QMetaObject::invokeMethod(calendar, "clicked");
    EXPECT_EQ(opened, QStringList{u"/office/requests?tab=calendar"_s});

    // "Pengajuan lain" offers the requests screen's own kind chooser.
    QMetaObject::invokeMethod(qml->item(u"action_Pengajuan lain"_s), "clicked");
    ASSERT_TRUE(shows(u"kind_izin"_s));
    qml->keepScreenshot(u"office-hub-kinds"_s);
    QMetaObject::invokeMethod(qml->item(u"kind_izin"_s), "clicked");
    EXPECT_EQ(opened.value(1), u"/office/requests/new?kind=izin"_s);
}

// The hub's three figures are Tab stops that Return and Enter open, like every button of the kit.
TEST_F(HrViewTest, HubFiguresOpenFromTheKeyboard)
{
    ASSERT_TRUE(load(u"Hub/OfficeHubScreen.qml"_s));
    ASSERT_TRUE(shows(u"heroStat_2"_s));
    const std::tuple<const char *, Qt::Key, const char *> presses[] = {
        {"heroStat_0", Qt::Key_Return, "/office/tasks"},
        {"heroStat_1", Qt::Key_Enter, "/office/timesheet"},
        {"heroStat_2", Qt::Key_Return, "/office/requests"}};
    for (const auto &[name, key, target] : presses) {
        QQuickItem *stat = qml->item(QString::fromLatin1(name));
        ASSERT_NE(stat, nullptr) << name;
        EXPECT_TRUE(stat->activeFocusOnTab()) << name;
        stat->forceActiveFocus(Qt::TabFocusReason);
        opened.clear();
        QTest::keyClick(qml->window(), key);
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(target)}) << name;
    }
    qml->keepScreenshot(u"office-hub-focus"_s);
}

// At a desk a day is chosen from the keyboard: Space, Return and Enter each select the focused day.
TEST_F(HrViewTest, CalendarDayIsChosenFromTheKeyboard)
{
    ASSERT_TRUE(load(u"Hr/LeaveCalendarView.qml"_s, {}, QVariantMap{{u"showScope"_s, true}}));
    const QDate today = QDate::currentDate();
    ASSERT_TRUE(shows(u"day_"_s + today.toString(u"yyyy-MM-dd"_s)));
    QObject *state = qml->find(u"calendarState"_s);
    ASSERT_NE(state, nullptr);
    // The month's answer draws the cells anew: a cell is focused once it has come.
    ASSERT_TRUE(qml->waitFor([&] { return !state->property("firstLoad").toBool(); }));
    const QString todayTitle = state->property("selectedTitle").toString();
    const QDate first(today.year(), today.month(), 1);
    const std::pair<Qt::Key, int> presses[] = {
        {Qt::Key_Return, 0}, {Qt::Key_Enter, 1}, {Qt::Key_Space, 2}};
    for (const auto &[key, offset] : presses) {
        // Days of this month other than today, so that each press changes the selection.
        QDate day = first.addDays(offset);
        if (day >= today)
            day = day.addDays(1);
        const QString name = u"day_"_s + day.toString(u"yyyy-MM-dd"_s);
        QQuickItem *cell = qml->item(name);
        ASSERT_NE(cell, nullptr);
        cell->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(qml->window(), key);
        // Choosing a day draws the month's cells anew: each is looked up again.
        EXPECT_TRUE(qml->waitFor([&] {
            QQuickItem *now = qml->item(name);
            return now && now->property("checked").toBool();
        })) << "key "
            << key;
    }
    EXPECT_NE(state->property("selectedTitle").toString(), todayTitle);
}

// The figures that lead somewhere and the warnings take the keyboard: Return opens them; the
// figures that lead nowhere are not Tab stops.
TEST_F(HrViewTest, DashboardFiguresAndWarningsOpenFromTheKeyboard)
{
    ASSERT_TRUE(load(u"Hr/HrDashboardScreen.qml"_s));
    ASSERT_TRUE(shows(u"hrTile_0"_s));
    ASSERT_TRUE(shows(u"hrAlert_0"_s));
    EXPECT_FALSE(qml->item(u"hrTile_2"_s)->activeFocusOnTab());
    const std::pair<const char *, const char *> presses[] = {
        {"hrTile_0", "/office/requests?tab=approvals"},
        {"hrTile_1", "/office/hr/requests?status=pending"},
        {"hrAlert_0", "/office/hr/requests?status=approved"}};
    for (const auto &[name, target] : presses) {
        QQuickItem *item = qml->item(QString::fromLatin1(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->activeFocusOnTab()) << name;
        item->forceActiveFocus(Qt::TabFocusReason);
        opened.clear();
        QTest::keyClick(qml->window(), Qt::Key_Return);
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(target)}) << name;
    }
}

// One screen per test: a view loads once per process.
struct LeaveScreenCase
{
    const char *view;
    const char *marker; // "@today" stands for today's day cell
    const char *picture;
};

class LeaveScreenViewTest : public HrViewTest, public ::testing::WithParamInterface<LeaveScreenCase>
{};

TEST_P(LeaveScreenViewTest, ShowsTheDemoData)
{
    const LeaveScreenCase &c = GetParam();
    QString marker = QString::fromUtf8(c.marker);
    if (marker == u"@today"_s)
        marker = u"day_"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s);
    QVariantMap args;
    if (QString::fromUtf8(c.view).contains(u"AllRequests"_s))
        args.insert(u"status"_s, u"pending"_s);
    const bool calendarTab = QString::fromUtf8(c.view).contains(u"LeaveCalendarView"_s);
    ASSERT_TRUE(
        load(QString::fromUtf8(c.view), args,
             calendarTab ? std::optional(QVariantMap{{u"showScope"_s, true}}) : std::nullopt));
    EXPECT_TRUE(shows(marker));
    qml->keepScreenshot(QString::fromUtf8(c.picture));
    // The requests screen offers an HR user the calendar's scope selector.
    if (marker.startsWith(u"day_"_s)) {
        EXPECT_TRUE(shows(u"calendarScope"_s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LeaveScreenViewTest,
    ::testing::Values(
        LeaveScreenCase{"Hr/LeaveCalendarView.qml", "@today", "office-calendar"},
        LeaveScreenCase{"Hr/HrDashboardScreen.qml", "hrManage_4", "office-hr-dashboard"},
        LeaveScreenCase{"Hr/AllRequestsScreen.qml", "request_0", "office-all-requests"},
        LeaveScreenCase{"Hr/LeaveBalancesScreen.qml", "balance_emp-101", "office-balances"},
        LeaveScreenCase{"Hr/LeavePolicyScreen.qml", "stepValue_annual_quota", "office-policy"},
        LeaveScreenCase{"Hr/HolidaysScreen.qml", "holiday_0", "office-holidays"},
        LeaveScreenCase{"Hr/SupervisorsScreen.qml", "employee_emp-101", "office-supervisors"}));

// Scrolled to its end in a low window, the last holiday's delete button lies clear of the add
// button that floats over the list.
TEST_F(HrViewTest, TheLastHolidaysDeleteIsNotUnderTheAddButton)
{
    ASSERT_TRUE(load(u"Hr/HolidaysScreen.qml"_s));
    ASSERT_TRUE(shows(u"holiday_5"_s));
    qml->window()->resize(1000, 420);
    if (auto *page = qobject_cast<QQuickItem *>(qml->root()))
        page->setHeight(420);
    auto *list = qobject_cast<QQuickItem *>(qml->item(u"holidaysList"_s));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(qml->waitFor([&] { return list->height() < 400; }));
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QQuickItem *last = nullptr;
    ASSERT_TRUE(qml->waitFor([&] {
        last = qml->item(u"holidayDelete_5"_s);
        return last && last->isVisible() && list->property("atYEnd").toBool();
    }));
    QQuickItem *add = qml->item(u"holidayAdd"_s);
    ASSERT_NE(add, nullptr);
    const QRectF lastRect = last->mapRectToScene(QRectF(0, 0, last->width(), last->height()));
    const QRectF addRect = add->mapRectToScene(QRectF(0, 0, add->width(), add->height()));
    EXPECT_FALSE(lastRect.intersects(addRect))
        << lastRect.y() << "+" << lastRect.height() << " against " << addRect.y();
}

TEST_F(HrViewTest, BalanceEditorRefusesAWordAndSavesANumber)
{
    ASSERT_TRUE(load(u"Hr/LeaveBalancesScreen.qml"_s));
    ASSERT_TRUE(shows(u"balance_emp-102"_s));
    QObject *editor = qml->find(u"balanceEditor"_s);
    if (!editor)
        editor = qml->item(u"balanceEditor"_s);
    ASSERT_NE(editor, nullptr);
    QObject *state = qml->find(u"balancesState"_s);
    ASSERT_NE(state, nullptr);
    const QVariantList rows = state->property("rows").toList();
    ASSERT_GE(rows.size(), 2);
    QMetaObject::invokeMethod(editor, "edit", Q_ARG(QVariant, rows.at(1)));
    ASSERT_TRUE(shows(u"field_entitlement"_s));
    EXPECT_EQ(qml->text(u"field_entitlement"_s), u"12"_s);
    qml->item(u"field_entitlement"_s)->setProperty("text", u"dua belas"_s);
    // "Simpan", clicked: a refused figure keeps the dialog open.
    ASSERT_TRUE(qml->click(qml->item(u"balanceSave"_s)));
    EXPECT_TRUE(shows(u"error_entitlement"_s));
    EXPECT_EQ(backend.count("PUT", u"/center/api/v1/office/leave/balances/emp-102"_s), 0);
    qml->keepScreenshot(u"office-balance-refused"_s);

    EXPECT_TRUE(editor->property("visible").toBool());
    qml->item(u"field_entitlement"_s)->setProperty("text", u"14,5"_s);
    ASSERT_TRUE(qml->click(qml->item(u"balanceSave"_s)));
    ASSERT_TRUE(qml->waitFor([&] {
        return backend.count("PUT", u"/center/api/v1/office/leave/balances/emp-102"_s) == 1;
    }));
    ASSERT_TRUE(qml->waitFor([&] {
        const QVariantList now = state->property("rows").toList();
        return now.size() > 1 &&
               now.at(1).toMap().value(u"subtitle"_s).toString().startsWith(u"Kuota 14,5 hari"_s);
    }));
}

// The policy page drives its state through its own controls: a step, a weekday chip, the expiry
// choice and the save, with the button locked while the save runs.
TEST_F(HrViewTest, PolicyControlsEditAndSaveThePolicy)
{
    ASSERT_TRUE(load(u"Hr/LeavePolicyScreen.qml"_s));
    ASSERT_TRUE(shows(u"plus_annual_quota"_s));
    QObject *policy = qml->find(u"policyState"_s);
    if (!policy)
        policy = qml->item(u"policyState"_s);
    ASSERT_NE(policy, nullptr);
    const QString before = qml->text(u"stepValue_annual_quota"_s);
    QMetaObject::invokeMethod(qml->item(u"plus_annual_quota"_s), "clicked");
    EXPECT_NE(qml->text(u"stepValue_annual_quota"_s), before);
    QMetaObject::invokeMethod(qml->item(u"day_Min"_s), "clicked");
    QMetaObject::invokeMethod(qml->item(u"expiryRow"_s), "clicked");
    ASSERT_TRUE(shows(u"expiry_3"_s));
    QMetaObject::invokeMethod(qml->item(u"expiry_3"_s), "activated");
    EXPECT_EQ(qml->text(u"expiryText"_s), u"Akhir Mar tahun berjalan"_s);
    qml->keepScreenshot(u"office-policy-edited"_s);

    QMetaObject::invokeMethod(qml->item(u"savePolicy"_s), "clicked");
    EXPECT_FALSE(qml->item(u"savePolicy"_s)->isEnabled());
    ASSERT_TRUE(qml->waitFor(
        [&] { return backend.count("PUT", u"/center/api/v1/office/leave/policy"_s) == 1; }));
    ASSERT_TRUE(qml->waitFor([&] { return !policy->property("saving").toBool(); }));
    Json sent;
    for (const auto &request : backend.requests())
        if (request.method == "PUT")
            sent = request.json();
    EXPECT_EQ(sent["carry_over_expiry_month"], 3);
    EXPECT_TRUE(sent["workdays"].is_array() && sent["workdays"].back() == 7);
}

} // namespace
