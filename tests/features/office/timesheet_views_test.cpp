#include "core/router/route_table.h"
#include "core/theme/velto_palette.h"
#include "features/center/core/center_api.h"
#include "features/center/core/center_nav.h"
#include "features/office/office_common.h"
#include "features/office/timesheet/timesheet_format.h"
#include "features/office/timesheet/timesheet_screen_state.h"
#include "tests/core/api/api_fixture.h"
#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "tools/demo_backend/demo_timesheet.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::center::CenterApi;
using velto::core::Json;
using velto::test::QmlSmoke;
using namespace std::chrono_literals;

namespace {

// The demo user's data folder with her team's weeks still waiting for her review (in the demo
// she has decided them already), for the review screens.
QString folderWithWeeksToReview(const QTemporaryDir &dir)
{
    const QDir demo(velto::test::demoDataDir());
    for (const QString &name : {u"me.json"_s, u"chat_me.json"_s, u"center_auth_me.json"_s,
                                u"office_timesheet_options.json"_s})
        QFile::copy(demo.filePath(name), QDir(dir.path()).filePath(name));
    Json own = velto::test::demoData(u"office_timesheet_me.json"_s);
    for (Json &week : own["reviews"])
        week["status"] = "submitted";
    QFile file(QDir(dir.path()).filePath(u"office_timesheet_me.json"_s));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray::fromStdString(own.dump()));
    return dir.path();
}

// The timesheet screens over the demo back-end's timesheet world: what the test sees is what a
// person meets in the demo, with weeks to review.
class TimesheetViewTest : public velto::test::ApiTest
{
protected:
    TimesheetViewTest() : center(*client)
    {
        signIn();
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
        CenterApi::setInstance(&center);
        backend.onJson("GET", u"/center/api/v1/auth/me"_s, 200,
                       velto::test::demoData(u"center_auth_me.json"_s));
        velto::demo::installDemoTimesheet(backend, folderWithWeeksToReview(data));
        // The demo's weeks are counted from today.
        env.clock.shiftWallClock(
            std::chrono::milliseconds(env.clock.now().msecsTo(QDateTime::currentDateTimeUtc())));
    }
    ~TimesheetViewTest() override
    {
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
        qml.reset();
        velto::core::VeltoColors::use(false);
        CenterApi::setInstance(nullptr);
    }

    bool load(const QString &view, const QString &screen, const QVariantMap &args = {},
              QSize size = {1000, 900})
    {
        QmlSmoke::Options options;
        if (const int width = qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH"); width > 0)
            size.setWidth(width);
        options.windowSize = size;
        options.initialProperties = {
            {u"route"_s, QVariantMap{{u"screen"_s, screen}, {u"args"_s, args}}}};
        return qml->load(QUrl(u"qrc:/qt/qml/Velto/Office/"_s + view), options);
    }
    void shot(const QString &name)
    {
        const QString dir = qEnvironmentVariable("VELTO_SHOT_DIR");
        if (dir.isEmpty() || !qml->window())
            return;
        QTest::qWait(400);
        qml->window()->grabWindow().save(QDir(dir).filePath(name + u".png"_s));
    }
    QString shown(const QString &name) const
    {
        QQuickItem *found = qml->item(name);
        return found ? found->property("text").toString() : QString();
    }
    bool visible(const QString &name) const
    {
        QQuickItem *found = qml->item(name);
        return found && found->isVisible();
    }
    // A button pressed as a person would, through its clicked or tapped signal.
    void press(const QString &name, const char *signal = "clicked")
    {
        QObject *found = qml->item(name);
        ASSERT_NE(found, nullptr) << name.toStdString();
        ASSERT_TRUE(QMetaObject::invokeMethod(found, signal)) << name.toStdString();
    }

    QTemporaryDir data;
    CenterApi center;
    std::unique_ptr<QmlSmoke> qml = std::make_unique<QmlSmoke>();
};

// On a window too narrow for the whole week the grid shows its scroll bar, the only way a mouse
// reaches the days behind the card's edge; where the week fits there is none.
TEST_F(TimesheetViewTest, ANarrowWeekGridShowsItsScrollBar)
{
    for (const auto &[width, scrolls] : {std::pair{420, true}, std::pair{1000, false}}) {
        SCOPED_TRACE(width);
        // One harness at a time: the old one ends before the next is made.
        qml.reset();
        qml = std::make_unique<QmlSmoke>();
        ASSERT_TRUE(load(u"TimesheetScreen.qml"_s, u"TimesheetScreen"_s, {}, {width, 900}));
        ASSERT_TRUE(qml->waitFor([&] { return shown(u"weekGridTotal"_s) == u"6:35"_s; }, 10s));
        const QQuickItem *bar = qml->item(u"weekGridScroll"_s);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->isVisible(), scrolls);
        EXPECT_TRUE(qml->noWarnings()) << qml->messages().join(u'\n').toStdString();
    }
}

// A week without hours still shows its days and the daily totals around the note; each cell of a
// week with hours reads out its project, its day in full and the hours.
TEST_F(TimesheetViewTest, AnEmptyWeekKeepsItsDaysAndTotalsAndCellsSayTheirDay)
{
    ASSERT_TRUE(load(u"TimesheetScreen.qml"_s, u"TimesheetScreen"_s));
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"weekGridTotal"_s) == u"6:35"_s; }, 10s));
    const QQuickItem *cell = qml->item(u"gridCell_0_0"_s);
    ASSERT_NE(cell, nullptr);
    QAccessibleInterface *told =
        QAccessible::queryAccessibleInterface(const_cast<QQuickItem *>(cell));
    ASSERT_TRUE(told);
    const QString monday = velto::office::longDay(
        velto::office::dayKey(velto::office::mondayOf(QDate::currentDate())));
    const QString said = told->text(QAccessible::Name);
    EXPECT_TRUE(said.contains(u", "_s + monday + u": "_s)) << said.toStdString();
    EXPECT_FALSE(visible(u"weekGridEmpty"_s));

    qml.reset();
    qml = std::make_unique<QmlSmoke>();
    ASSERT_TRUE(
        load(u"TimesheetScreen.qml"_s, u"TimesheetScreen"_s, {{u"week"_s, u"2020-01-06"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"weekGridEmpty"_s); }, 10s));
    EXPECT_TRUE(visible(u"weekGridHead"_s));
    EXPECT_TRUE(visible(u"weekGridDayTotals"_s));
    EXPECT_EQ(shown(u"weekGridTotal"_s), u"–"_s);
    shot(u"timesheet-empty-week"_s);
}

TEST_F(TimesheetViewTest, LogTimeAndSeeTheWeekTotalThenRunTheTimer)
{
    ASSERT_TRUE(load(u"TimesheetScreen.qml"_s, u"TimesheetScreen"_s));
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"weekGridTotal"_s) == u"6:35"_s; }, 10s));
    EXPECT_EQ(shown(u"weekTitle"_s), u"Minggu ini"_s);
    EXPECT_TRUE(visible(u"logTime"_s));
    EXPECT_TRUE(visible(u"timerStart"_s));
    EXPECT_EQ(shown(u"submitWeek"_s), u"Ajukan timesheet minggu ini"_s);
    shot(u"timesheet"_s);

    press(u"logTime"_s);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"entrySave"_s); }));
    EXPECT_EQ(shown(u"entryDuration"_s), u"1 j"_s);
    qml->item(u"entryDescription"_s)->setProperty("text", u"Rapat klien"_s);
    press(u"preset_120"_s);
    EXPECT_EQ(shown(u"entryDuration"_s), u"2 j"_s);
    shot(u"timesheet-entry"_s);
    press(u"entrySave"_s);
    ASSERT_TRUE(qml->waitFor([&] { return shown(u"weekGridTotal"_s) == u"8:35"_s; }, 10s));
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/office/timesheet/entries"_s), 1);

    press(u"timerStart"_s, "tapped");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"timerGo"_s); }));
    shot(u"timesheet-timer-sheet"_s);
    press(u"timerGo"_s);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"timerRunning"_s); }, 10s));
    EXPECT_EQ(shown(u"timerWork"_s), u"Pekerjaan umum"_s);
    shot(u"timesheet-timer"_s);
}

TEST_F(TimesheetViewTest, ApprovalsListShowsTheWaitingWeeks)
{
    ASSERT_TRUE(load(u"TimesheetApprovalsScreen.qml"_s, u"TimesheetApprovalsScreen"_s));
    ASSERT_TRUE(qml->waitFor(
        [&] {
            auto *list = qml->item(u"approvalsList"_s);
            return list && list->property("count").toInt() == 2;
        },
        10s));
    shot(u"timesheet-approvals"_s);
}

// From the own timesheet to the approvals and one week in it: approving it takes it off the
// waiting list when the week closes, and the badge drops when the approvals close.
TEST_F(TimesheetViewTest, ApprovingAWeekReloadsTheListAndTheBadge)
{
    const auto rows = [&] {
        auto *list = qml->item(u"approvalsList"_s);
        return list ? list->property("count").toInt() : -1;
    };
    const auto badge = [&] {
        auto *found = qml->item(u"approvalsBadge"_s);
        return found ? found->property("count").toInt() : -1;
    };
    for (const QString &screen : {u"TimesheetApprovalsScreen"_s, u"TimesheetWeekScreen"_s})
        velto::core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Office/"_s + screen + u".qml"_s));
    ASSERT_TRUE(load(u"TimesheetScreen.qml"_s, u"TimesheetScreen"_s));
    ASSERT_TRUE(qml->waitFor([&] { return badge() == 2; }, 10s));
    press(u"openApprovals"_s);
    ASSERT_TRUE(qml->waitFor([&] { return rows() == 2; }, 10s));
    // The waiting dot is read out as the status.
    const QQuickItem *dot = qml->item(u"approvalStatus_w-201"_s);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->property("label").toString(), u"Diajukan"_s);

    press(u"approvalRow_w-201"_s, "tapped");
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"approveWeek"_s); }, 10s));
    press(u"approveWeek"_s);
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"confirmOk"_s); }));
    ASSERT_TRUE(qml->click(qml->item(u"confirmOk"_s)));
    ASSERT_TRUE(qml->waitFor([&] { return !visible(u"reviewBar"_s); }, 10s));
    EXPECT_EQ(backend.count("POST", u"/center/api/v1/office/timesheet/weeks/w-201/review"_s), 1);

    press(u"weekBar"_s, "back");
    ASSERT_TRUE(qml->waitFor([&] { return rows() == 1; }, 10s));
    EXPECT_EQ(badge(), 2); // the own screen's count waits for the approvals to close
    press(u"approvalsBar"_s, "back");
    ASSERT_TRUE(qml->waitFor([&] { return badge() == 1; }, 10s));
    EXPECT_TRUE(visible(u"approvalsBadge"_s));
}

TEST_F(TimesheetViewTest, SubmittedWeekOffersTheReview)
{
    ASSERT_TRUE(
        load(u"TimesheetWeekScreen.qml"_s, u"TimesheetWeekScreen"_s, {{u"id"_s, u"w-201"_s}}));
    ASSERT_TRUE(qml->waitFor([&] { return visible(u"reviewBar"_s); }, 10s));
    EXPECT_EQ(shown(u"weekTotal"_s), u"38 j"_s);
    shot(u"timesheet-week"_s);
}

TEST_F(TimesheetViewTest, SummaryShowsTilesChartAndRows)
{
    ASSERT_TRUE(load(u"TimesheetSummaryScreen.qml"_s, u"TimesheetSummaryScreen"_s));
    ASSERT_TRUE(qml->waitFor(
        [&] { return shown(u"summaryCaption"_s).endsWith(u" · Tim & projek yang Anda pimpin"_s); },
        10s))
        << shown(u"summaryCaption"_s).toStdString();
    shot(u"timesheet-summary"_s);
}

// On a window shorter than its content each list opens at its top, its header in view, after
// the data made the header grow.
struct ShortWindowCase
{
    const char16_t *view, *list, *ready;
    bool week;
};

class ShortWindowTest : public TimesheetViewTest,
                        public ::testing::WithParamInterface<ShortWindowCase>
{};

TEST_P(ShortWindowTest, ListOpensAtItsHeader)
{
    const ShortWindowCase c = GetParam();
    const QString view = QString::fromUtf16(c.view);
    const QVariantMap args = c.week ? QVariantMap{{u"id"_s, u"w-201"_s}} : QVariantMap{};
    ASSERT_TRUE(load(view + u".qml"_s, view, args, {420, 500}));
    ASSERT_TRUE(qml->waitFor([&] { return visible(QString::fromUtf16(c.ready)); }, 10s));
    QTest::qWait(100);
    const QQuickItem *list = qml->item(QString::fromUtf16(c.list));
    ASSERT_NE(list, nullptr);
    EXPECT_LE(list->property("contentY").toReal(), list->property("originY").toReal() + 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ShortWindowTest,
    ::testing::Values(
        ShortWindowCase{u"TimesheetScreen", u"timesheetList", u"weekGridTotal", false},
        ShortWindowCase{u"TimesheetWeekScreen", u"weekList", u"reviewBar", true},
        ShortWindowCase{u"TimesheetSummaryScreen", u"summaryList", u"summaryCaption", false}));

} // namespace
