/*
 * Checks the insights states and their QML screens against scripted HTTP answers. A test registers
 * an answer for each path it cares about, then builds a state on the fixture's api or loads a
 * screen, waits until the asynchronous load shows in a getter or an item, and checks the values,
 * the signals or the recorded requests. Answers must be registered before the step that triggers
 * the request, because several states load as soon as they are constructed. Registering a path
 * again replaces its answer for later requests, which is how the tests play a refresh, a failure
 * or changed data. The screens are handed no api, so the fixture also publishes its own as the
 * shared instance.
 */
#include "core/theme/velto_palette.h"
#include "features/center/core/paged_list_model.h"
#include "features/insights/compliance_calendar_state.h"
#include "features/insights/compliance_detail_state.h"
#include "features/insights/compliance_screen_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/project_dashboard_state.h"
#include "features/insights/renewals_card_state.h"
#include "features/insights/tender_detail_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QColor>
#include <QJSValue>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::insights;

namespace {

// With manage granted the screen has four tabs: review, active, calendar and all. The two waiting
// reviews make review the opening tab. The review count of 2 differs from the 1200 that serveItems
// answers by default, so a test can tell which source a tab's count came from.
const char *kSummary = R"({"success": true, "data": {"review": 2, "active": 5, "overdue": 1,
    "due_30": 3, "due_90": 4, "can": {"manage": true, "finance": true}}})";

// The items under from whose QML type is named typeName (a file's name), at any depth.
QList<QQuickItem *> itemsOfType(QQuickItem *from, const char *typeName)
{
    // Parents come before their children and siblings keep their order, so last() gives the row
    // created furthest down a list.
    QList<QQuickItem *> out;
    // The engine appends a suffix to the class name of a type defined in QML, so only the
    // beginning can be compared. A type whose name merely starts with typeName matches as well.
    if (QByteArray(from->metaObject()->className()).startsWith(typeName))
        out.append(from);
    // This walks the visual tree and not the QObject tree, so it reaches delegates and popup
    // contents whose QObject parent lies elsewhere.
    for (QQuickItem *child : from->childItems())
        out += itemsOfType(child, typeName);
    return out;
}

// Keeps the order of the tabs, so a key's position here is the index that initialTab returns for
// it.
QStringList tabKeys(const QVariantList &tabs)
{
    QStringList out;
    for (const QVariant &tab : tabs)
        out.append(tab.toMap().value(u"key"_s).toString());
    return out;
}

// The fixture's setup touches two process-wide settings, the shared InsightsApi and the colour
// palette. Both are put back in the destructor, so that one test leaves nothing behind for the
// next.
class InsightsScreensTest : public velto::test::ApiTest
{
protected:
    InsightsScreensTest()
    {
        signIn();
        InsightsApi::setInstance(&api);
        // The environment variable lets the screenshots be taken in the other palette. Colour
        // checks should therefore compare with VeltoColors or look at alpha, not at fixed values.
        velto::core::VeltoColors::use(qEnvironmentVariableIntValue("VELTO_SHOT_DARK") == 1);
    }
    ~InsightsScreensTest() override
    {
        // The destructor's body runs before the members are destroyed, so the shared pointer is
        // cleared while api still exists and never dangles.
        InsightsApi::setInstance(nullptr);
        velto::core::VeltoColors::use(false);
    }

    // Both arguments are JSON text, and malformed text throws in the parser. The counts travel
    // with the items in one answer, and the screen reads its tab counts from there once a list has
    // loaded.
    void serveItems(const char *items, const char *counts = R"({"review": 1200})")
    {
        backend.onJson(
            "GET", u"/center/api/v1/insights/compliance/items"_s, 200,
            Json{{"success", true},
                 {"data", {{"items", Json::parse(items)}, {"counts", Json::parse(counts)}}}});
    }

    // Must stay declared before api, which is constructed with it: members are built in
    // declaration order and destroyed in reverse.
    velto::center::CenterApi center{*client};
    InsightsApi api{center, *client};
};

TEST_F(InsightsScreensTest, TabsFollowTheRightsAndTheCounts)
{
    // An empty can object grants nothing, so the two reviews that the answer counts must not bring
    // up a review tab.
    backend.onJson("GET", u"/center/api/v1/insights/compliance/summary"_s, 200,
                   Json::parse(R"({"success": true, "data": {"review": 2, "can": {}}})"));
    ComplianceScreenState viewer(api);
    ASSERT_EVENTUALLY_TRUE(viewer.hasSummary());
    EXPECT_EQ(tabKeys(viewer.tabs()), (QStringList{u"active"_s, u"calendar"_s, u"all"_s}));
    // The viewer has no review tab, so a request for it falls back to the first tab instead of
    // giving an invalid index.
    EXPECT_EQ(viewer.initialTab(u"review"_s), 0);

    // The viewer has its summary already, so replacing the answer affects only the manager built
    // below.
    backend.onJson("GET", u"/center/api/v1/insights/compliance/summary"_s, 200,
                   Json::parse(kSummary));
    serveItems("[]");
    ComplianceScreenState manager(api);
    ASSERT_EVENTUALLY_TRUE(manager.hasSummary());
    EXPECT_EQ(manager.initialTab(QString()), 0); // candidates waiting: review first
    EXPECT_EQ(manager.initialTab(u"all"_s), 3);
    EXPECT_EQ(manager.tabs()[0].toMap()[u"count"_s].toLongLong(), 2);
    // The first page's counts take over from the summary's.
    manager.showList(u"active"_s);
    EXPECT_EVENTUALLY_EQ(manager.tabs()[0].toMap()[u"count"_s].toLongLong(), 1200);
    // The list's counts name only review. Active is missing from them and keeps the summary's 5,
    // so the two sources are merged key by key.
    EXPECT_EQ(manager.tabs()[1].toMap()[u"count"_s].toLongLong(), 5);
}

TEST_F(InsightsScreensTest, BulkReviewSendsTheSelectionInOrder)
{
    backend.onJson("GET", u"/center/api/v1/insights/compliance/summary"_s, 200,
                   Json::parse(kSummary));
    serveItems("[]");
    backend.onJson("POST", u"/center/api/v1/insights/compliance/review/bulk"_s, 200,
                   Json::parse(R"({"success": true, "data": {"updated": 2}})"));
    ComplianceScreenState screen(api);
    ASSERT_EVENTUALLY_TRUE(screen.hasSummary());
    QSignalSpy toasts(&screen, &ComplianceScreenState::toast);
    // Toggling a second time removes an id, and the rest keep the order in which they were picked:
    // c, then c a, then c a b, then c b.
    for (const QString &id : {u"c"_s, u"a"_s, u"b"_s, u"a"_s})
        screen.toggle(id);
    EXPECT_EQ(screen.selection(), (QStringList{u"c"_s, u"b"_s}));
    EXPECT_EQ(screen.bulkPrompt(u"dismiss"_s)[u"title"_s], u"Abaikan 2 item?"_s);
    screen.bulk(u"confirm"_s);
    // The toast is the sign that the POST was answered. Its number is the server's updated count,
    // and the selection is already empty by then.
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"2 item diperbarui"_s);
    EXPECT_TRUE(screen.selection().isEmpty());
    bool sent = false;
    // The whole log is searched, not just its last entry, so the check does not depend on what the
    // screen requests after the POST.
    for (const auto &request : backend.requests())
        if (request.path.endsWith(u"/review/bulk"_s)) {
            sent = true;
            EXPECT_EQ(request.json(), Json::parse(R"({"ids": ["c", "b"], "action": "confirm"})"));
        }
    // Without this the loop would pass silently if no bulk request had been made at all.
    EXPECT_TRUE(sent);
}

TEST_F(InsightsScreensTest, DetailTakesRightsFromTheSummaryAndFollowsARenewal)
{
    // The item carries no can object, so the rights checked below can only come from the summary.
    backend.onJson("GET", u"/center/api/v1/insights/compliance/items/7"_s, 200,
                   Json::parse(R"({"success": true, "data": {"id": 7, "status": "active",
                       "title": "SBU", "due_date": "2026-01-31", "amount_hidden": true}})"));
    backend.onJson("GET", u"/center/api/v1/insights/compliance/summary"_s, 200,
                   Json::parse(kSummary));
    // Renewing creates a new item. The id 8 in this answer, not the 7 that was renewed, decides
    // where the page goes next.
    backend.onJson("POST", u"/center/api/v1/insights/compliance/items/7/renew"_s, 200,
                   Json::parse(R"({"success": true, "data": {"new": {"id": 8}}})"));
    ComplianceDetailState detail(api);
    QSignalSpy replaced(&detail, &ComplianceDetailState::replaceRequested);
    detail.setItemId(u"7"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasItem());
    // Read with no further wait, so hasItem() must not turn true before the summary's rights have
    // arrived. Otherwise the page would briefly show without its actions.
    EXPECT_TRUE(detail.manage());
    EXPECT_EQ(detail.actions().size(), 3);
    EXPECT_EQ(detail.actions()[0].toMap()[u"label"_s], u"Perpanjang"_s);
    EXPECT_TRUE(detail.header()[u"amountHidden"_s].toBool());
    // The proposed start is the old due date moved on by one year: 2026-01-31 gives 2027-01-31.
    EXPECT_EQ(detail.renewal()[u"startDay"_s], u"2027-01-31"_s);
    detail.renew(u"2027-01-31"_s, u" REF "_s, u""_s);
    ASSERT_EVENTUALLY_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced[0][0].toString(), u"/insights/compliance/8"_s);
}

TEST_F(InsightsScreensTest, DashboardWeekStepsAndReportsStayWithTheLatestLoad)
{
    // The slash in the project id p/1 has to be sent as %2F. Left as it is, it would split the id
    // into two path segments and miss this handler.
    backend.on("GET", u"/center/api/v1/insights/projects/p%2F1/dashboard"_s,
               [](const velto::test::RecordedRequest &req, velto::test::Responder r) {
                   // The handler echoes the week it was asked for and, with no week given, answers
                   // Monday 2026-12-28, so weekStart() below shows what the state really
                   // requested.
                   const QString week = req.query.queryItemValue(u"week"_s);
                   const QString start = week.isEmpty() ? u"2026-12-28"_s : week;
                   Json data = Json::parse(R"({"project": {"name": "Gudang"},
                       "can": {"generate_report": true},
                       "reports": [{"id": "r1", "week_start": "2026-12-21", "status": "queued"}]})");
                   data["period"] = {{"week_start", start.toStdString()},
                                     {"from", start.toStdString()},
                                     {"to", start.toStdString()}};
                   r.json(200, {{"success", true}, {"data", data}});
               });
    ProjectDashboardState dash(api);
    // Fixes today to a Wednesday in the week of 2026-12-28, before the load starts. With the real
    // clock, the outcome of isCurrentWeek and of the forward step would depend on when the test
    // runs.
    dash.setToday(QDate(2026, 12, 30));
    QSignalSpy toasts(&dash, &ProjectDashboardState::toast);
    dash.setProjectId(u"p/1"_s);
    ASSERT_EVENTUALLY_TRUE(dash.hasData() && !dash.isLoading());
    // The first load leaves the choice of week to the server, so the query has no week at all
    // instead of an empty one.
    EXPECT_EQ(backend.requests().back().query.hasQueryItem(u"week"_s), false);
    EXPECT_TRUE(dash.view()[u"isCurrentWeek"_s].toBool());
    dash.shift(1); // no week after the current one
    // A load would have set isLoading() at once, so false right after the call means that no
    // request was started.
    EXPECT_FALSE(dash.isLoading());
    dash.shift(-1);
    ASSERT_EVENTUALLY_TRUE(!dash.isLoading());
    // One step is seven days back from the server's week start: 2026-12-28 becomes 2026-12-21.
    EXPECT_EQ(dash.weekStart(), QDate(2026, 12, 21));
    EXPECT_EQ(dash.view()[u"weekCaption"_s], u"MINGGU"_s);
    // The report at index 0 is still queued, so opening it ends in a message to the user.
    dash.openReport(0);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Laporan masih diproses. Coba lagi sebentar."_s);
    // The & and = inside the id are escaped. Unescaped, the link would be read as an id of "a"
    // followed by a second parameter b.
    EXPECT_EQ(dash.taskLocation(QVariantMap{{u"id"_s, u"a&b=c"_s}, {u"source"_s, u"office"_s}}),
              u"/office/tasks?id=a%26b%3Dc"_s);
}

// The risks stand as rows of their section, not as cards of their own; the week's attendance
// bars and the KPI icons are looked at in the same picture.
TEST_F(InsightsScreensTest, DashboardRisksAreRowsOfTheirSection)
{
    allowSlowAnswers();
    // The second attendance day leaves out three of its counts and the second risk has no owner or
    // due date, so the screen also has to cope with absent fields.
    backend.onJson("GET", u"/center/api/v1/insights/projects/41/dashboard"_s, 200,
                   Json::parse(R"({"success": true, "data": {
        "project": {"name": "Renovasi Kantor"}, "can": {"manage_risks": true},
        "period": {"week_start": "2027-02-01", "from": "2027-02-01", "to": "2027-02-07"},
        "team": {"members": 5},
        "attendance": {"days": [
            {"date": "2027-02-01", "hadir": 3, "terlambat": 1, "izin": 1, "alpha": 0},
            {"date": "2027-02-02", "hadir": 5}]},
        "risks": {"open": 2, "items": [
            {"id": "k1", "kind": "risk", "title": "Material terlambat", "severity": "high",
             "status": "open", "owner_name": "Agus", "due_date": "2027-02-10"},
            {"id": "k2", "kind": "issue", "title": "Izin parkir", "severity": "low",
             "status": "closed"}]}}})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ProjectDashboardScreen.qml"_s),
                         {{900, 2400}, {{u"projectId"_s, u"41"_s}}}));
    QQuickItem *content = qml.window()->contentItem();
    // The tiles appear only after the answer has been parsed and the delegates made, so the tree
    // is searched afresh on each round of the wait.
    ASSERT_TRUE(qml.waitFor([&] { return itemsOfType(content, "RiskTile").size() == 2; }));
    for (QQuickItem *tile : itemsOfType(content, "RiskTile")) {
        auto *ground = tile->property("background").value<QQuickItem *>();
        ASSERT_NE(ground, nullptr);
        // The border is a grouped QML property, reached as an object of its own before its width
        // can be read. No border together with an alpha of 0 means that the tile paints no card.
        EXPECT_EQ(ground->property("border").value<QObject *>()->property("width").toReal(), 0);
        EXPECT_EQ(ground->property("color").value<QColor>().alpha(), 0);
    }
    qml.keepScreenshot(u"insights-dashboard-risks"_s);
}

// The week's rows make their press ripple only once touched: a resting one costs the software
// renderer a pixmap as large as the row's diagonal for every row.
TEST_F(InsightsScreensTest, DashboardRowsShowTheWeekAndDarkenWhilePressed)
{
    allowSlowAnswers();
    // Only the second task has the office source, and only that one leads anywhere. It has to stay
    // last, because the press below is aimed at the last row.
    backend.onJson("GET", u"/center/api/v1/insights/projects/41/dashboard"_s, 200,
                   Json::parse(R"({"success": true, "data": {
        "project": {"name": "Renovasi Kantor", "client_name": "Dinas PUPR"},
        "can": {"generate_report": true},
        "period": {"week_start": "2027-02-01", "from": "2027-02-01", "to": "2027-02-07"},
        "tasks": {"overdue": 2, "overdue_list": [
            {"id": "t1", "title": "Pasang plafon", "assignee_name": "Agus", "due_date": "2027-01-30"},
            {"id": "t2", "title": "Cat dinding", "due_date": "2027-01-31", "source": "office"}]},
        "deadlines": [{"kind": "compliance", "title": "Izin", "date": "2027-02-12", "ref_id": "c1"}],
        "reports": [{"id": "r1", "week_start": "2027-01-25", "status": "ready"}]}})"));
    velto::test::QmlSmoke qml;
    // qEnvironmentVariableIntValue gives 0 for an unset or non-numeric variable, so both cases
    // fall back to a width of 1280.
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ProjectDashboardScreen.qml"_s),
                         {{qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH") > 0
                               ? qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH")
                               : 1280,
                           900},
                          {{u"projectId"_s, u"41"_s}}}));
    QQuickItem *content = qml.window()->contentItem();
    ASSERT_TRUE(qml.waitFor([&] { return itemsOfType(content, "TaskRow").size() == 2; }));
    // The report's row is waited for separately, since finding the task rows does not prove that
    // the reports section has been filled. The backgrounds counted below include it.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"report_0"_s) != nullptr; }));
    EXPECT_EQ(qml.property(u"dashboardBar"_s, "title").toString(), u"Renovasi Kantor"_s);
    qml.keepScreenshot(u"insights-dashboard"_s);
    // Two task rows, a deadline and a report, none with the style's ripple: its fills would be
    // drawn at the window's corner by the software renderer.
    const QList<QQuickItem *> backgrounds = itemsOfType(content, "RowBackground");
    ASSERT_EQ(backgrounds.size(), 4);
    for (QQuickItem *background : backgrounds)
        EXPECT_TRUE(itemsOfType(background, "QQuickMaterialRipple").isEmpty());
    // The office task leads to its page; the other one to nowhere and takes no press.
    QQuickItem *row = itemsOfType(content, "TaskRow").last();
    ASSERT_TRUE(row->isEnabled());
    QQuickItem *touched = itemsOfType(row, "RowBackground").value(0);
    ASSERT_NE(touched, nullptr);
    // The fill has to be the background's only child, because the next line takes the first child
    // for it.
    ASSERT_EQ(touched->childItems().size(), 1);
    QQuickItem *fill = touched->childItems().first();
    // Reads the colour again at each call, so the same expression serves before and during the
    // press.
    const auto fillAlpha = [&] { return fill->property("color").value<QColor>().alpha(); };
    EXPECT_EQ(fillAlpha(), 0);
    // Mouse events take window coordinates, so the row's centre is mapped out of its own
    // coordinate system first.
    const QPoint middle = row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
    // Press and release are sent separately. A single click would be over before the pressed look
    // could be examined.
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(qml.waitFor([&] { return row->property("pressed").toBool(); }));
    // Pressed, the row darkens over its whole width and nowhere else.
    EXPECT_GT(fillAlpha(), 0);
    EXPECT_EQ(fill->width(), row->width());
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, middle);
    EXPECT_TRUE(qml.waitFor([&] { return !row->property("pressed").toBool(); }));
    EXPECT_TRUE(qml.noWarnings());
}

// The texts shown at or under an item, in the tree's order.
QStringList textsUnder(QQuickItem *from)
{
    QStringList out;
    // isVisible() takes hidden ancestors into account, so nothing under a closed section is
    // listed. An item without a text property yields an invalid variant, which turns into an empty
    // string and is skipped.
    if (from->isVisible() && !from->property("text").toString().isEmpty())
        out.append(from->property("text").toString());
    for (QQuickItem *child : from->childItems())
        out += textsUnder(child);
    return out;
}

// The remaining budget is the fourth row of the budget's table: its value stands in the same
// column as the three above it, bold, and red when the budget is overspent.
TEST_F(InsightsScreensTest, TheRemainingBudgetLinesUpWithTheOtherRows)
{
    // The project is overspent: 1000000 planned less 1200000 spent leaves -200000, which is shown
    // as Rp-200.000 in the bad colour.
    backend.onJson("GET", u"/center/api/v1/insights/projects/41/dashboard"_s, 200,
                   Json::parse(R"({"success": true, "data": {
        "project": {"name": "Renovasi Kantor"},
        "period": {"week_start": "2027-02-01", "from": "2027-02-01", "to": "2027-02-07"},
        "budget": {"visible": true, "contract_value": 5000000, "budget": 1000000,
                   "actual": 1200000, "remaining": -200000}}})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ProjectDashboardScreen.qml"_s),
                         {{1280, 2400}, {{u"projectId"_s, u"41"_s}}}));
    QQuickItem *remaining = nullptr;
    // The item can exist before it is laid out, when its position still means nothing, so a width
    // above zero is required as well. The pointer found in the last round is used after the wait.
    ASSERT_TRUE(qml.waitFor([&] {
        remaining = qml.item(u"budgetRemaining"_s);
        return remaining && remaining->isVisible() && remaining->width() > 0;
    }));
    QList<qreal> valueColumns;
    for (QQuickItem *row : itemsOfType(qml.window()->contentItem(), "InfoRow")) {
        // Hidden rows are passed over because their position need not be up to date. The x is
        // taken in scene coordinates, as each value is positioned within its own row and their
        // local x could agree without lining up on screen.
        if (QQuickItem *value = row->findChild<QQuickItem *>(u"infoValue"_s);
            value && value->isVisible())
            valueColumns << value->mapToScene({0, 0}).x();
    }
    // Contract value, budget and actual must be among them. Were no row found, the loop below
    // would compare nothing and still pass.
    ASSERT_GE(valueColumns.size(), 3);
    for (const qreal x : valueColumns)
        EXPECT_DOUBLE_EQ(x, remaining->mapToScene({0, 0}).x());
    EXPECT_EQ(remaining->property("text").toString(), u"Rp-200.000"_s);
    EXPECT_EQ(remaining->property("color").value<QColor>(), velto::core::VeltoColors::bad());
    EXPECT_EQ(remaining->property("font").value<QFont>().weight(), QFont::Bold);
    EXPECT_TRUE(qml.noWarnings());
}

// A cost is added the way a person adds one: "Kelola biaya" opens the sheet, "Tambah" its form
// over it, and what was typed is sent and shows in the list once the form has closed.
TEST_F(InsightsScreensTest, ACostTypedIntoTheSheetsFormShowsInItsList)
{
    allowSlowAnswers();
    backend.onJson("GET", u"/center/api/v1/insights/projects/41/dashboard"_s, 200,
                   Json::parse(R"({"success": true, "data": {
        "project": {"name": "Renovasi Kantor"}, "can": {"manage_budget": true},
        "period": {"week_start": "2027-02-01", "from": "2027-02-01", "to": "2027-02-07"},
        "budget": {"visible": true, "budget": 1000000, "actual": 0, "remaining": 1000000}}})"));
    const QString costsPath = u"/center/api/v1/insights/projects/41/costs"_s;
    // The list starts empty, which is what brings up the empty text awaited below. It is answered
    // again with one cost just before the form is submitted.
    backend.onJson("GET", costsPath, 200, Json::parse(R"({"success": true, "data": []})"));
    backend.onJson("POST", costsPath, 200, Json::parse(R"({"success": true, "data": {}})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ProjectDashboardScreen.qml"_s),
                         {{1280, 900}, {{u"projectId"_s, u"41"_s}}}));
    QQuickWindow *window = qml.window();
    // Keys go to the window and from there to whichever item has the focus, so the field must have
    // been pressed first. Each char is sent as one key, which suits plain ASCII text only.
    const auto type = [&](const char *text) {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(window, *c);
    };
    // Waits until the named item is visible and has a width, then clicks its centre. It returns a
    // bool for the caller's ASSERT_TRUE, because ASSERT macros return void and cannot be used in a
    // function that returns a value.
    const auto press = [&](const QString &name) {
        QQuickItem *item = nullptr;
        const bool shown = qml.waitFor([&] {
            item = qml.item(name);
            return item && item->isVisible() && item->width() > 0;
        });
        EXPECT_TRUE(shown) << name.toStdString();
        if (!shown)
            return false;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
        return true;
    };
    ASSERT_TRUE(press(u"manageCosts"_s));
    // The sheet and the form are popups, shown in the window's overlay below its content item.
    const auto shownTexts = [&] { return textsUnder(window->contentItem()); };
    ASSERT_TRUE(qml.waitFor([&] { return shownTexts().contains(u"Belum ada biaya"_s); }));
    ASSERT_TRUE(press(u"addCost"_s));
    // The form opens over the sheet, so its title is awaited before any field is pressed.
    ASSERT_TRUE(qml.waitFor(
        [&] { return qml.property(u"formBar"_s, "title").toString() == u"Tambah biaya"_s; }));
    ASSERT_TRUE(press(u"field_category"_s));
    type("Material");
    ASSERT_TRUE(press(u"field_amount"_s));
    type("250000");
    // Must be in place before the submit. The list is fetched again after the POST, and if the
    // empty answer were still registered then, the new cost would never appear.
    backend.onJson("GET", costsPath, 200, Json::parse(R"({"success": true, "data": [
        {"id": 7, "cost_date": "2027-02-03", "category": "Material", "amount": 250000}]})"));
    ASSERT_TRUE(press(u"formSubmit"_s));

    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"costRow"_s) != nullptr; }));
    const QStringList row = textsUnder(qml.item(u"costRow"_s));
    EXPECT_TRUE(row.contains(u"Material"_s)) << row.join(u" | "_s).toStdString();
    EXPECT_TRUE(row.contains(u"Rp250.000"_s)) << row.join(u" | "_s).toStdString();
    EXPECT_TRUE(shownTexts().contains(u"Total Rp250.000"_s));
    // The form's page goes with its popup.
    EXPECT_TRUE(qml.waitFor([&] { return qml.item(u"formBar"_s) == nullptr; }));
    Json sent;
    for (const auto &request : backend.requests())
        if (request.method == "POST")
            sent = request.json();
    // With a null default, a key the form left out shows up as a failed comparison instead of an
    // exception.
    EXPECT_EQ(sent.value("category", Json()), Json("Material"));
    // The amount was typed as text but has to be sent as a number: a JSON string "250000" would
    // not compare equal.
    EXPECT_EQ(sent.value("amount", Json()), Json(250000));
    // No date was typed, so the form supplies one itself. The untouched description, by contrast,
    // is left out and not sent as an empty text.
    EXPECT_TRUE(sent.contains("cost_date")) << sent.dump();
    EXPECT_FALSE(sent.contains("description")) << sent.dump();
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(InsightsScreensTest, RenewalsCardCountsAndHidesOnAFailedLoad)
{
    const QString path = u"/center/api/v1/insights/compliance/renewals"_s;
    // The items are deliberately uneven: the first has no title and gives its days as text, and
    // the last two have nothing but an id. All five are counted, but only three become rows.
    backend.onJson("GET", path, 200, Json::parse(R"({"success": true, "data": {"items": [
        {"id": 1, "kind_label": "Izin", "days_left": "3"}, {"id": 2, "title": "B"},
        {"id": 3, "title": "C"}, {"id": 4}, {"id": 5}], "overdue": 2}})"));
    RenewalsCardState card(api);
    card.start();
    ASSERT_EVENTUALLY_TRUE(card.isShown());
    EXPECT_EQ(backend.requests().back().query.queryItemValue(u"days"_s), u"90"_s);
    EXPECT_EQ(card.line(), u"5 item · 2 sudah lewat"_s);
    ASSERT_EQ(card.rows().size(), 3);
    const QVariantMap first = card.rows()[0].toMap();
    // With no title, the kind's label takes its place, and the text "3" is read as a number for
    // both the wording and the tone.
    EXPECT_EQ(first[u"title"_s], u"Izin"_s);
    EXPECT_EQ(first[u"days"_s], u"3 hari lagi"_s);
    EXPECT_EQ(first[u"tone"_s], u"bad"_s);
    EXPECT_EQ(first[u"due"_s], u"—"_s);
    card.start(); // once per card
    // Registered after the second start(), which must not load again. load() has no such limit and
    // runs into the failure.
    backend.onJson("GET", path, 500, Json::object());
    card.load();
    // One failed load hides the card even though it had rows, unlike the calendar, which keeps its
    // month through a failed refresh.
    EXPECT_EVENTUALLY_TRUE(!card.isShown());
}

TEST_F(InsightsScreensTest, CalendarMonthsAndDayColours)
{
    // The first date has a time late in the UTC day, yet it counts for the 5th as written.
    // Converting it to a local time east of UTC could move it to the 6th. The third date lacks a
    // digit and is dropped.
    backend.onJson("GET", u"/center/api/v1/insights/compliance/calendar"_s, 200,
                   Json::parse(R"({"success": true, "data": {"items": [
        {"id": "a", "due_date": "2026-12-05T23:30:00Z", "days_left": 12},
        {"id": "b", "due_date": "2026-12-05", "days_left": 3},
        {"id": "c", "due_date": "2026-12-9"},
        {"id": "d", "due_date": "2026-12-20"}]}})"));
    ComplianceCalendarState calendar(api, QDate(2026, 12, 30));
    ASSERT_EVENTUALLY_TRUE(calendar.hasItems());
    // Any date within the month will do: 30 December is widened to the first and last day of
    // December.
    EXPECT_EQ(backend.requests().back().query.toString(), u"from=2026-12-01&to=2026-12-31"_s);
    const QVariantList cells = calendar.cells();
    // December 2026 begins on a Tuesday: one empty cell first.
    EXPECT_EQ(cells[0].toMap()[u"day"_s].toInt(), 0);
    // With one empty cell in front, the index equals the day in this month, so cells[5] is the 5th
    // and cells[20] the 20th.
    const QVariantMap fifth = cells[5].toMap();
    EXPECT_EQ(fifth[u"day"_s].toInt(), 5);
    EXPECT_EQ(fifth[u"count"_s].toInt(), 2);
    // The nearer deadline decides the colour: of 12 and 3 days left, the 3 makes the day bad. The
    // 20th has no days_left at all and gets the neutral info.
    EXPECT_EQ(fifth[u"tone"_s], u"bad"_s);
    EXPECT_EQ(cells[20].toMap()[u"tone"_s], u"info"_s);
    EXPECT_EQ(calendar.days().size(), 2); // the short due date is shown nowhere
    calendar.select(u"2026-12-20"_s);
    EXPECT_EQ(calendar.days().size(), 1);
    // Selecting the picked day a second time clears the selection, which brings the whole month
    // back into the list.
    calendar.select(u"2026-12-20"_s);
    EXPECT_TRUE(calendar.selectedDay().isEmpty());
    calendar.shift(1);
    // The old month's items go at once, before the answer arrives, so that they are never shown
    // under the new month's name.
    EXPECT_FALSE(calendar.hasItems());
    // The scripted answer ignores the query and serves the December items again. What matters here
    // is the requested range, which has to roll over into 2027.
    ASSERT_EVENTUALLY_TRUE(calendar.hasItems());
    EXPECT_EQ(backend.requests().back().query.toString(), u"from=2027-01-01&to=2027-01-31"_s);
}

// The grid's shape follows the month's first weekday and length; the category narrows grid and
// list alike, and a picked day left empty by it says so.
TEST_F(InsightsScreensTest, CalendarGridShapeAndCategoryFilter)
{
    backend.onJson("GET", u"/center/api/v1/insights/compliance/calendar"_s, 200,
                   Json::parse(R"({"success": true, "data": {"items": [
        {"id": "a", "due_date": "2027-02-03", "category": "finance", "days_left": 40},
        {"id": "b", "due_date": "2027-02-03", "category": "contract", "days_left": 8},
        {"id": "c", "due_date": "2027-02-10", "category": "contract"}]}})"));
    // Weeks start on Monday and the grid is filled up to whole weeks. March 2026 needs 6 empty
    // cells plus 31 days, 37 in all, so six rows or 42 cells; February 2027 fits its 28 days into
    // exactly four.
    const struct
    {
        QDate month;
        int leadingEmpty, rows;
    } shapes[] = {{QDate(2027, 2, 1), 0, 4},   // a Monday, 28 days
                  {QDate(2026, 3, 1), 6, 6},   // a Sunday, 31 days
                  {QDate(2026, 12, 1), 1, 5}}; // a Tuesday
    for (const auto &c : shapes) {
        ComplianceCalendarState calendar(api, c.month);
        // Read without waiting for an answer, because the grid's shape comes from the month alone.
        const QVariantList cells = calendar.cells();
        EXPECT_EQ(cells.size(), c.rows * 7) << c.month.toString().toStdString();
        int leading = 0;
        while (leading < cells.size() && cells[leading].toMap()[u"day"_s].toInt() == 0)
            ++leading;
        EXPECT_EQ(leading, c.leadingEmpty) << c.month.toString().toStdString();
    }

    ComplianceCalendarState calendar(api, QDate(2027, 2, 14));
    ASSERT_EVENTUALLY_TRUE(calendar.hasItems());
    // February 2027 begins on a Monday, so there are no empty cells in front and day - 1 is the
    // index. For another month the leading cells would have to be added.
    const auto cell = [&calendar](int day) { return calendar.cells()[day - 1].toMap(); };
    EXPECT_EQ(cell(3)[u"count"_s].toInt(), 2);
    // Of 40 and 8 days left, the 8 makes the day warn. Once the filter leaves only the finance
    // item, the 40 turns it into info, so the tone is worked out from the filtered items.
    EXPECT_EQ(cell(3)[u"tone"_s], u"warn"_s);
    EXPECT_EQ(cell(3)[u"label"_s], u"3 Februari, 2 tenggat"_s);
    calendar.setCategory(u"finance"_s);
    EXPECT_EQ(cell(3)[u"count"_s].toInt(), 1);
    EXPECT_EQ(cell(3)[u"tone"_s], u"info"_s);
    EXPECT_EQ(cell(10)[u"count"_s].toInt(), 0);
    EXPECT_EQ(calendar.days().size(), 1);
    calendar.setCategory(u"contract"_s);
    calendar.select(u"2027-02-10"_s);
    EXPECT_EQ(calendar.selectedLabel(), u"Rabu, 10 Februari"_s);
    ASSERT_EQ(calendar.days().size(), 1);
    EXPECT_EQ(calendar.days()[0].toMap()[u"caption"_s], u"RABU, 10 FEBRUARI 2027"_s);
    // Changing the category keeps the picked day. The 10th has only a contract item, so the list
    // becomes empty and the message speaks of the date, not of the month.
    calendar.setCategory(u"finance"_s);
    EXPECT_TRUE(calendar.days().isEmpty());
    EXPECT_EQ(calendar.emptyMessage(), u"Tidak ada jatuh tempo pada tanggal ini."_s);
}

// A failed first load shows its error until the retry, which waits on the skeleton; a later
// failed refresh keeps the month and the picked day; of two overlapping loads the later wins.
TEST_F(InsightsScreensTest, CalendarRetriesRefreshesAndOverlappingLoads)
{
    const QString path = u"/center/api/v1/insights/compliance/calendar"_s;
    const Json december = Json::parse(R"({"success": true, "data": {"items": [
        {"id": "a", "due_date": "2026-12-05", "days_left": 3}]}})");
    // Keeping the responder beyond its handler leaves a request open, so the test decides when,
    // and in what order, the answers arrive.
    std::optional<velto::test::Responder> held;
    backend.onJson("GET", path, 500, Json{{"message", "rusak"}});
    ComplianceCalendarState calendar(api, QDate(2026, 12, 30));
    ASSERT_EVENTUALLY_TRUE(!calendar.failure().isEmpty());

    // The handler only stores the responder, so the retry stays in its loading state until
    // held->json is called.
    backend.on("GET", path, [&](const auto &, velto::test::Responder r) { held = r; });
    QSignalSpy retried(&calendar, &ComplianceCalendarState::changed);
    calendar.reload();
    EXPECT_TRUE(calendar.failure().isEmpty());
    EXPECT_EQ(retried.size(), 1) << "the view is told: the retry shows the skeleton, not the error";
    // The request reaches the backend some time after reload() returns. Using held earlier would
    // dereference an empty optional.
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    held->json(200, december);
    ASSERT_EVENTUALLY_TRUE(calendar.hasItems());
    calendar.select(u"2026-12-05"_s);

    backend.onJson("GET", path, 500, Json{{"message", "rusak"}});
    QSignalSpy answered(&calendar, &ComplianceCalendarState::changed);
    calendar.reload();
    ASSERT_EVENTUALLY_TRUE(answered.size() > 0);
    // With a month already loaded, a failed refresh neither clears the items nor raises the error
    // that the first load showed.
    EXPECT_TRUE(calendar.hasItems());
    EXPECT_TRUE(calendar.failure().isEmpty());
    EXPECT_EQ(calendar.selectedDay(), u"2026-12-05"_s);
    EXPECT_EQ(calendar.days().size(), 1);

    // January's answer is held while February is asked for and answered.
    held.reset();
    backend.on("GET", path, [&](const auto &, velto::test::Responder r) { held = r; });
    calendar.shift(1);
    EXPECT_TRUE(calendar.selectedDay().isEmpty());
    ASSERT_EVENTUALLY_TRUE(held.has_value());
    std::optional<velto::test::Responder> january = held;
    // The path now answers directly, so February's request completes while January's responder is
    // still unanswered.
    backend.onJson("GET", path, 200, Json::parse(R"({"success": true, "data": {"items": [
        {"id": "f", "due_date": "2027-02-10"}]}})"));
    calendar.shift(1);
    ASSERT_EVENTUALLY_TRUE(calendar.hasItems());
    january->json(200, Json::parse(R"({"success": true, "data": {"items": [
        {"id": "j", "due_date": "2027-01-10"}]}})"));
    // A stale answer changes nothing, so there is nothing to wait for but its arrival.
    QTest::qWait(100);
    // The item from February and the month itself both have to survive. Had the late answer been
    // accepted, January's item "j" would stand here under February.
    ASSERT_EQ(calendar.days().size(), 1);
    EXPECT_EQ(calendar.days()[0].toMap()[u"items"_s].toList()[0].toMap()[u"id"_s], u"f"_s);
    EXPECT_EQ(calendar.month(), QDate(2027, 2, 1));
}

TEST_F(InsightsScreensTest, NewTenderNeedsTheExactCreateRightAndSendsIdsOnly)
{
    // The right is given as the text "true", not as the JSON boolean, and must not count as
    // granted.
    backend.onJson("GET", u"/center/api/v1/insights/tenders"_s, 200,
                   Json::parse(R"({"success": true, "data": {"can": {"create": "true"}}})"));
    TenderNewState refused(api);
    ASSERT_EVENTUALLY_EQ(refused.phase(), u"restricted"_s);
    // The rights come with the tender list, so the state asks for a page of a single entry just to
    // learn them.
    EXPECT_EQ(backend.requests().back().query.toString(),
              u"status=all&sort=score&page=1&per_page=1"_s);
    // The client's name is dropped in favour of its id, and blank notes are left out. The hps of 0
    // is kept, since zero is a value and not an empty field.
    EXPECT_EQ(tenderBody(Json::parse(R"({"title": "Jalan", "client_id": "c-1",
                  "client_name": "Dinas", "hps": 0, "notes": " "})")),
              Json::parse(R"({"title": "Jalan", "client_id": "c-1", "hps": 0})"));
}

TEST_F(InsightsScreensTest, TenderPageShowsSourceCodesAndTheAnalysisFailure)
{
    backend.onJson("GET", u"/center/api/v1/insights/tenders/t%201"_s, 200,
                   Json::parse(R"({"success": true, "data": {"id": "t 1", "title": "Jalan",
                       "badges": [{"kind": "spse", "label": "LPSE", "code": "991"}]}})"));
    // The answer has status 200 but its body is broken JSON, so the failure can be noticed only
    // while parsing. This path also lacks the /center/api/v1 prefix of the other tender requests.
    backend.on(
        "POST", u"/insights/tenders/t%201/summary"_s,
        [](const auto &, velto::test::Responder r) { r.text(200, "{", "application/json"); });
    TenderDetailState detail(api);
    detail.setTenderId(u"t 1"_s);
    ASSERT_EVENTUALLY_TRUE(detail.hasTender());
    const QVariantMap badge = detail.header()[u"badges"_s].toList()[0].toMap();
    // The code is joined to the label for the short text, while the badge's label spells out the
    // same two values in words.
    EXPECT_EQ(badge[u"text"_s], u"LPSE · 991"_s);
    EXPECT_EQ(badge[u"label"_s], u"Sumber LPSE, kode 991"_s);
    detail.analyze();
    ASSERT_EVENTUALLY_TRUE(!detail.isAnalysing());
    EXPECT_EQ(detail.analysisError(), u"Respons server tidak valid. Coba lagi."_s);
}

TEST_F(InsightsScreensTest, ComplianceViewsLoadWithoutWarnings)
{
    allowSlowAnswers();
    backend.onJson("GET", u"/center/api/v1/insights/compliance/summary"_s, 200,
                   Json::parse(kSummary));
    serveItems(R"([{"id": "1", "kind": "tax", "status": "review", "title": "PKP",
        "due_date": "2027-01-10", "days_left": 11, "method": "llm"}])");
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ComplianceScreen.qml"_s),
                         {{qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH") > 0
                               ? qEnvironmentVariableIntValue("VELTO_SHOT_WIDTH")
                               : 1280,
                           900},
                          {}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"tab_review"_s) != nullptr; }));
    EXPECT_EQ(qml.property(u"complianceBar"_s, "title").toString(), u"Pengingat Kontrak"_s);
    EXPECT_TRUE(qml.property(u"addCompliance"_s, "visible").toBool());
    // The chosen tab is checked, so that the accessibility tree tells which one shows.
    const auto checked = [&](const QString &name) {
        // Dereferences the item without a check, so it may be used only after the tabs are known
        // to exist.
        return qml.item(name)->property("checked").toBool();
    };
    // The opening tab is picked from the summary's counts, so it may become checked a little after
    // the tab has been created.
    EXPECT_TRUE(qml.waitFor([&] { return checked(u"tab_review"_s); }));
    EXPECT_FALSE(checked(u"tab_active"_s));
    // Emits the button's signal directly, with no mouse involved. On the same thread the handlers
    // run before the call returns, so the checks below need no wait.
    QMetaObject::invokeMethod(qml.item(u"tab_active"_s), "clicked");
    EXPECT_TRUE(checked(u"tab_active"_s));
    EXPECT_FALSE(checked(u"tab_review"_s));
    qml.keepScreenshot(u"insights-compliance"_s);

    // Choosing candidates turns the bar into the selection bar, whose leading button ends it.
    auto *state = qobject_cast<ComplianceScreenState *>(qml.find(u"complianceState"_s));
    ASSERT_TRUE(state);
    // The selection is changed on the state itself, which shows that the bar follows the state by
    // its bindings and not by a click on a row.
    state->toggle(u"1"_s);
    EXPECT_EQ(qml.property(u"complianceBar"_s, "title").toString(), u"1 dipilih"_s);
    EXPECT_EQ(qml.property(u"complianceBar"_s, "backLabel").toString(), u"Batal pilih"_s);
    EXPECT_TRUE(qml.property(u"bulkDismiss"_s, "visible").toBool());
    EXPECT_FALSE(qml.property(u"addCompliance"_s, "visible").toBool());
    // The same signal that otherwise leaves the screen only ends the selection here. The label
    // returning to "Kembali" shows that the bar is back in its normal role.
    QMetaObject::invokeMethod(qml.find(u"complianceBar"_s), "back");
    EXPECT_TRUE(state->selection().isEmpty());
    EXPECT_EQ(qml.property(u"complianceBar"_s, "backLabel").toString(), u"Kembali"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// The scan screen while the server still lists the documents: the preparing text over an
// indeterminate line, and the start button held back.
// Coming back from an item (marked done there, say) asks again for the summary, every list tab
// made so far and the calendar's month.
TEST_F(InsightsScreensTest, ReturningFromAnItemReloadsCountsListsAndCalendar)
{
    allowSlowAnswers();
    const QString summary = u"/center/api/v1/insights/compliance/summary"_s;
    const QString items = u"/center/api/v1/insights/compliance/items"_s;
    const QString calendar = u"/center/api/v1/insights/compliance/calendar"_s;
    backend.onJson("GET", summary, 200, Json::parse(kSummary));
    serveItems(R"([{"id": "1", "kind": "tax", "status": "review", "title": "PKP",
        "due_date": "2027-01-10", "days_left": 11}])");
    backend.onJson("GET", calendar, 200,
                   Json::parse(R"({"success": true, "data": {"items": []}})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ComplianceScreen.qml"_s),
                         {QSize(1280, 900), {}}));
    // The review tab opens first and is the only list made, so exactly one items request is
    // expected at this point.
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", items) == 1; }));
    QMetaObject::invokeMethod(qml.item(u"tab_calendar"_s), "clicked");
    ASSERT_TRUE(qml.waitFor([&] { return backend.count("GET", calendar) == 1; }));

    // A QPointer turns null when its item is deleted, so the comparison at the end also fails if
    // the calendar is rebuilt at the same address.
    const QPointer<QQuickItem> month = qml.item(u"calendarMonth"_s);
    ASSERT_TRUE(month);

    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form with the exact parameter types.
    QSignalSpy opened(qml.root(), SIGNAL(openRequested(QString, QVariant)));
    QMetaObject::invokeMethod(qml.root(), "open", Q_ARG(QString, u"/insights/compliance/1"_s));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0][0].toString(), u"/insights/compliance/1"_s);
    // Only the increase matters, so the number of summary requests made so far is taken as the
    // starting point.
    const int summaries = backend.count("GET", summary);
    // The second argument is a JavaScript callback for whoever opens the page. Calling it plays
    // the moment the page is closed.
    opened[0][1].value<QJSValue>().call(); // the item's page closed
    // One more request of each kind is expected: a single list tab and the calendar have been
    // made, so both counts go from 1 to 2. Equality, not a minimum, keeps tabs from loading twice.
    EXPECT_TRUE(qml.waitFor([&] {
        return backend.count("GET", summary) == summaries + 1 && backend.count("GET", items) == 2 &&
               backend.count("GET", calendar) == 2;
    })) << backend.count("GET", summary)
        << " " << backend.count("GET", items) << " " << backend.count("GET", calendar);
    EXPECT_EQ(qml.item(u"calendarMonth"_s), month.data()) << "the tabs are kept, not made anew";
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(InsightsScreensTest, ARunningScanWithoutATotalShowsItIsPreparing)
{
    // A total of 0 while the scan runs means that the number of documents is not known yet, so no
    // share can be worked out and the preparing text is shown.
    backend.onJson("GET", u"/insights/compliance/scan"_s, 200,
                   Json::parse(R"({"running": true, "progress": {"scanned": 0, "total": 0}})"));
    velto::test::QmlSmoke qml;
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Insights/ComplianceScanScreen.qml"_s),
                         {{1280, 900}, {}}));
    ASSERT_TRUE(qml.waitFor([&] {
        QQuickItem *line = qml.item(u"scanPreparing"_s);
        return line && line->isVisible();
    }));
    EXPECT_EQ(qml.text(u"scanProgress"_s), u"Menyiapkan daftar dokumen…"_s);
    qml.keepScreenshot(u"insights-scan"_s);
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
