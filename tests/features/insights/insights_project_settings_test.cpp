/*
 * Tests the project dashboard's settings, risks and costs, from pure helpers up to state objects
 * talking to a fake back-end. The first tests feed JSON straight into the functions that build
 * request bodies, picker items and chart columns. The fixture's tests register replies, load a
 * state object, catch the form it emits, edit and submit that form, and then read the recorded
 * requests. Work finishes asynchronously, so they wait for data, a form, a toast or a request
 * before checking what follows from it.
 */
#include "core/theme/velto_palette.h"
#include "features/center/form/form_page_state.h"
#include "features/center/search/search_picker_state.h"
#include "features/insights/insights_api.h"
#include "features/insights/project_dashboard_state.h"
#include "features/insights/project_records.h"
#include "features/insights/project_settings.h"
#include "features/insights/projects_list_state.h"

#include "tests/core/api/api_fixture.h"
#include "tests/support/wait.h"

#include <QPointer>
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using namespace velto::insights;

namespace {

// Wraps data in the success envelope of the Center's replies. The text must be valid JSON, or the
// parse throws.
Json answer(const char *data)
{
    return Json{{"success", true}, {"data", Json::parse(data)}};
}

TEST(ProjectSettingsBody, SendsOnlyWhatTheRightsOpenAndEmptiesAsNull)
{
    struct Case
    {
        // The raw form values, the two rights that open groups of fields, and the body expected
        // from them.
        const char *values;
        bool edit;
        bool budget;
        const char *body;
    };
    // Trace of the first case: " 12 " is trimmed and becomes the number 12, the text "true" is not
    // a real true and gives false, and the contract value is dropped without the budget right.
    // "A-12" is no number and stays text. In the last case only budget fields go out, and the
    // missing amount and the blank notes both become null.
    const Case cases[] = {
        {R"({"absensi_project_id": " 12 ", "weekly_report": "true", "contract_value": 5})", true,
         false, R"({"absensi_project_id": 12, "weekly_report": false})"},
        {R"({"absensi_project_id": "A-12", "weekly_report": true})", true, false,
         R"({"absensi_project_id": "A-12", "weekly_report": true})"},
        {R"({"absensi_project_id": "", "absensi_project_label": "x"})", true, false,
         R"({"absensi_project_id": null, "weekly_report": false})"},
        {R"({"absensi_project_id": "3", "contract_value": 900, "budget_notes": "  "})", false, true,
         R"({"contract_value": 900, "budget_amount": null, "budget_notes": null})"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(projectSettingsBody(Json::parse(c.values), c.edit, c.budget), Json::parse(c.body))
            << c.values;
}

TEST(HadiroItems, FilterByNameInAnyCaseAndKeepTheOrder)
{
    // Ids arrive as numbers or as text, and a project may lack a name.
    const std::vector<Json> projects = {
        Json::parse(R"({"id_proyek": 4, "nama_proyek": "Gedung B"})"),
        Json::parse(R"({"id_proyek": "9"})"),
        Json::parse(R"({"id_proyek": 2, "nama_proyek": "gedung A"})")};
    std::vector<QString> names;
    // Name and subtitle are joined so that one comparison covers text, order and the ID line
    // together.
    for (const auto &item : hadiroItems(projects, u"GEDUNG"_s))
        names.push_back(item.name + u"/"_s + item.subtitle.value_or(QString()));
    // The filter drops the nameless project; the two matches keep the list's order and their own
    // spelling.
    EXPECT_EQ(names, (std::vector<QString>{u"Gedung B/ID 4"_s, u"gedung A/ID 2"_s}));
    EXPECT_EQ(hadiroItems(projects, QString())[1].name, u"9"_s); // no name: the id
}

TEST(AttendanceColumns, ScaleToTheTeamOrTheFullestDay)
{
    const Json days = Json::parse(R"([
        {"date": "2025-03-03", "hadir": 8, "terlambat": "1", "izin": 1, "alpha": 0},
        {"date": "2025-03-04", "hadir": 14, "sakit": 1, "cuti": 1},
        {"date": " "}])");
    // Team of 10, but the fullest day holds 16 people: 16 is the scale.
    const QVariantList columns = attendanceColumns(days, 10, 120);
    // The day with a blank date still gets a column, so the chart keeps its places.
    ASSERT_EQ(columns.size(), 3);
    const QVariantMap monday = columns[0].toMap();
    // The 8 present and the 1 late make 9; the person on leave is not counted, and the late count
    // is read from text.
    EXPECT_EQ(monday[u"count"_s], u"9"_s);
    EXPECT_EQ(monday[u"weekday"_s], u"Sen"_s);
    QStringList segments;
    for (const QVariant &segment : monday[u"segments"_s].toList())
        segments << segment.toMap()[u"tone"_s].toString() + u"="_s +
                        QString::number(segment.toMap()[u"height"_s].toDouble());
    // With 16 people over 120 px one person is 7.5 px, so the two single people get 7.5 each and
    // the 8 present get 60. The zero count for alpha adds no segment.
    EXPECT_EQ(segments, (QStringList{u"info=7.5"_s, u"warn=7.5"_s, u"ok=60"_s}));
    // The tooltip names sakit and cuti as 0 although the day's data has neither.
    EXPECT_EQ(monday[u"tooltip"_s],
              u"3 Mar 2025\nHadir 8 · Terlambat 1\nIzin 1 · Sakit 0 · Cuti 0 · Alpha 0"_s);
    const QVariantMap blank = columns[2].toMap();
    EXPECT_TRUE(blank[u"empty"_s].toBool());
    EXPECT_EQ(blank[u"count"_s], QString());
    EXPECT_EQ(blank[u"weekday"_s], QString());
    // A single person in a team of 100 still shows a 2 px sliver.
    const QVariantList tiny = attendanceColumns(Json::parse(R"([{"alpha": 1}])"), 100, 120);
    // One person of 100 over 120 px would be 1.2 px, which is raised to the minimum of 2.
    EXPECT_EQ(tiny[0].toMap()[u"segments"_s].toList()[0].toMap()[u"height"_s].toDouble(), 2.0);
}

TEST(MinutesColumns, HoursScaleAndTheEmptyDay)
{
    // Covers a number, a number as text, a single minute, zero, unreadable values and a very full
    // day that sets the scale.
    const Json days = Json::parse(R"([
        {"date": "2025-03-03", "minutes": 90},
        {"date": "2025-03-04", "minutes": "600"},
        {"date": "2025-03-05", "minutes": 1},
        {"date": "2025-03-06", "minutes": 0},
        {"date": "x", "minutes": "banyak"},
        {"date": "2025-03-08", "minutes": 75030}])");
    const QVariantList columns = minutesColumns(days, 90);
    ASSERT_EQ(columns.size(), 6);
    QStringList hours;
    QStringList heights;
    for (const QVariant &column : columns) {
        hours << column.toMap()[u"hours"_s].toString();
        // Two fixed decimals make the heights comparable as text.
        heights << QString::number(column.toMap()[u"height"_s].toDouble(), 'f', 2);
    }
    // Hours in the Indonesian grouping with at most one decimal, never as money.
    EXPECT_EQ(hours,
              (QStringList{u"1,5 j"_s, u"10 j"_s, u"0 j"_s, QString(), QString(), u"1.250,5 j"_s}));
    // Scaled to the fullest day (75030 minutes over 90 px); a minute still shows 2 px.
    EXPECT_EQ(heights,
              (QStringList{u"2.00"_s, u"2.00"_s, u"2.00"_s, u"2.00"_s, u"2.00"_s, u"90.00"_s}));
    const QVariantMap monday = columns[0].toMap();
    EXPECT_EQ(monday[u"weekday"_s], u"Sen"_s);
    EXPECT_EQ(monday[u"spoken"_s], u"3 Mar 2025: 1,5 j"_s);
    // A day counts as empty by its minutes, not by its label: one minute shows "0 j", while zero
    // minutes show no hours at all.
    EXPECT_FALSE(monday[u"empty"_s].toBool());
    const QVariantMap thursday = columns[3].toMap();
    EXPECT_TRUE(thursday[u"empty"_s].toBool());
    EXPECT_EQ(thursday[u"spoken"_s], u"6 Mar 2025: tidak ada jam"_s);
    // The date "x" cannot be read, so no weekday is shown, and the unreadable minutes count as an
    // empty day.
    EXPECT_EQ(columns[4].toMap()[u"weekday"_s], QString());
    EXPECT_TRUE(columns[4].toMap()[u"empty"_s].toBool());

    // A week of 1 and 600 minutes: the second bar is full height, the first 2 px.
    const QVariantList two =
        minutesColumns(Json::parse(R"([{"minutes": 1}, {"minutes": 600}])"), 90);
    // 1 of 600 minutes over 90 px is 0.15 px, so the minimum applies.
    EXPECT_EQ(two[0].toMap()[u"height"_s].toDouble(), 2.0);
    EXPECT_EQ(two[1].toMap()[u"height"_s].toDouble(), 90.0);
    // Every day at 0: every bar the 2 px line.
    for (const QVariant &column :
         minutesColumns(Json::parse(R"([{"minutes": 0}, {"minutes": 0}])"), 90)) {
        // The fullest day is 0 here, so there is nothing to divide by and the minimum alone sets
        // the height.
        EXPECT_EQ(column.toMap()[u"height"_s].toDouble(), 2.0);
        EXPECT_TRUE(column.toMap()[u"empty"_s].toBool());
    }
}

// Adds a signed-in session and the helpers shared by the dashboard, risk and cost tests.
class ProjectSettingsTest : public velto::test::ApiTest
{
protected:
    ProjectSettingsTest() { signIn(); }

    // Takes the rights as raw JSON text, which must be an object, and splices it into the reply
    // for the project "p 1".
    void serveDashboard(const char *can)
    {
        // The joined string is a temporary that lives until this whole statement ends, so the
        // pointer from c_str() is valid while answer parses it.
        backend.onJson(
            "GET", u"/center/api/v1/insights/projects/p%201/dashboard"_s, 200,
            answer((std::string(R"({"project": {"name": "Jalan"}, "can": )") + can + "}").c_str()));
    }

    // Counts the dashboard requests made so far, which shows whether a reload took place.
    qsizetype dashboardLoads()
    {
        qsizetype n = 0;
        for (const auto &request : backend.requests())
            n += request.path.endsWith(u"/dashboard"_s);
        return n;
    }

    // Gives "key:title" for each field in form order. The form must not be null, so callers wait
    // for it first.
    std::vector<QString> keysOf(velto::center::FormPageState *form)
    {
        std::vector<QString> out;
        for (const QVariant &field : form->fields())
            out.push_back(field.toMap()[u"key"_s].toString() + u":"_s +
                          field.toMap()[u"title"_s].toString());
        return out;
    }

    // Declared before api, which is built from it.
    velto::center::CenterApi center{*client};
    InsightsApi api{center, *client};
};

TEST_F(ProjectSettingsTest, TheFormFollowsTheRightsAndSavesThenReloadsTheWeek)
{
    // The right to edit settings is given, but not the one for the budget.
    serveDashboard(R"({"edit_settings": true})");
    backend.onJson("GET", u"/center/api/v1/insights/projects/p%201/settings"_s, 200,
                   answer(R"({"absensi_project_id": 77, "weekly_report": true})"));
    backend.onJson("GET", u"/absensi/manage/meta"_s, 500, Json::object());
    backend.onJson("PUT", u"/center/api/v1/insights/projects/p%201/settings"_s, 200, answer("{}"));
    ProjectDashboardState dash(api);
    // A QPointer turns null when the form is deleted, so a closed form cannot leave a dangling
    // pointer here.
    QPointer<velto::center::FormPageState> form;
    QObject::connect(&dash, &ProjectDashboardState::formRequested,
                     [&form](velto::center::FormPageState *shown) { form = shown; });
    QSignalSpy toasts(&dash, &ProjectDashboardState::toast);
    dash.setProjectId(u"p 1"_s);
    // The rights come with the dashboard, so it has to be loaded before the settings are opened.
    ASSERT_EVENTUALLY_TRUE(dash.hasData());
    dash.openSettings();
    ASSERT_EVENTUALLY_TRUE(form != nullptr);
    // The attendance list failed: the link is typed, and no budget fields without the right.
    EXPECT_EQ(keysOf(form), (std::vector<QString>{u"absensi_project_id:ID projek Hadiro"_s,
                                                  u"weekly_report:Laporan mingguan otomatis"_s}));
    // The stored number 77 is shown as text; the typed "12" goes back out as a number.
    EXPECT_EQ(form->textOf(u"absensi_project_id"_s), u"77"_s);
    form->edit(u"absensi_project_id"_s, u"12"_s);
    form->submit();
    // The toast marks the end of the save, so the PUT is on record when the loop below looks for
    // it.
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Pengaturan disimpan"_s);
    Json sent;
    for (const auto &request : backend.requests())
        if (request.method == "PUT")
            sent = request.json();
    EXPECT_EQ(sent, Json::parse(R"({"absensi_project_id": 12, "weekly_report": true})"));
    // Waited for, since the reload may still be under way when the toast shows.
    EXPECT_EVENTUALLY_EQ(dashboardLoads(), 2); // the week, then again after the save
}

TEST_F(ProjectSettingsTest, ThePickerNamesTheLinkAndAFailedLoadOpensNoForm)
{
    serveDashboard(R"({"edit_settings": true, "manage_budget": true})");
    // The link is stored as the text "5", while the one attendance project has id 4, so the two do
    // not match.
    backend.onJson("GET", u"/center/api/v1/insights/projects/p%201/settings"_s, 200,
                   answer(R"({"absensi_project_id": "5", "budget_amount": 100})"));
    backend.onJson("GET", u"/absensi/manage/meta"_s, 200,
                   Json::parse(R"({"projects": [{"id_proyek": 4, "nama_proyek": "Gedung"}]})"));
    ProjectDashboardState dash(api);
    QPointer<velto::center::FormPageState> form;
    QObject::connect(&dash, &ProjectDashboardState::formRequested,
                     [&form](velto::center::FormPageState *shown) { form = shown; });
    QSignalSpy toasts(&dash, &ProjectDashboardState::toast);
    dash.setProjectId(u"p 1"_s);
    ASSERT_EVENTUALLY_TRUE(dash.hasData());
    dash.openSettings();
    ASSERT_EVENTUALLY_TRUE(form != nullptr);
    // With the attendance list loaded the field is a choice of projects and has another title than
    // the typed id.
    EXPECT_EQ(keysOf(form).front(), u"absensi_project_id:Projek di Hadiro"_s);
    // Five fields, against two in the test above, because the budget right is given too.
    EXPECT_EQ(keysOf(form).size(), 5U);
    // The stored id matches no attendance project: the id itself is the shown name.
    EXPECT_EQ(form->display()[u"absensi_project_id"_s].toString(), u"5"_s);

    // Cleared so that a form seen at the end could only come from the second, failing load.
    form = nullptr;
    backend.onJson("GET", u"/center/api/v1/insights/projects/p%201/settings"_s, 422,
                   Json::parse(R"({"success": false, "error": {"message": "Tidak boleh"}})"));
    dash.openSettings();
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Tidak boleh"_s);
    // The toast's second argument marks a failure, and its text is the server's own message.
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_EQ(form, nullptr);
}

// The risk form picks the owner among the Center's users and sends the id alone; the menu's
// icons carry their colours.
TEST_F(ProjectSettingsTest, TheRiskOwnerIsPickedAndTheMenuIconsAreToned)
{
    // The risk is closed and has an owner, which decides both the menu and the name shown in the
    // form.
    backend.onJson("GET", u"/center/api/v1/insights/projects/p%201/dashboard"_s, 200,
                   answer(R"({"project": {"name": "Jalan"}, "can": {"edit_risks": true},
                     "risks": {"items": [{"id": 7, "kind": "risk", "title": "Banjir",
                       "severity": "high", "status": "closed", "owner_id": 3,
                       "owner_name": "Ani"}]}})"));
    backend.onJson(
        "GET", u"/center/api/v1/operational/projects/available-users"_s, 200,
        answer(R"([{"id": 9, "full_name": "Budi Santoso", "email": "budi@x.invalid"}])"));
    backend.onJson("PUT", u"/center/api/v1/insights/projects/p%201/risks/7"_s, 200, answer("{}"));
    ProjectDashboardState dash(api);
    QPointer<velto::center::FormPageState> form;
    QObject::connect(&dash, &ProjectDashboardState::formRequested,
                     [&form](velto::center::FormPageState *shown) { form = shown; });
    dash.setProjectId(u"p 1"_s);
    ASSERT_EVENTUALLY_TRUE(dash.hasData());

    // A closed risk: edit, mitigate (warn), reopen, delete (bad).
    QStringList menu;
    // Each row becomes label=colour, with a dash where the row has no color key.
    for (const QVariant &row : dash.riskMenu(0)) {
        const QVariantMap map = row.toMap();
        menu << map[u"label"_s].toString() + u"="_s +
                    (map.contains(u"color"_s) ? map[u"color"_s].value<QColor>().name() : u"-"_s);
    }
    using velto::core::VeltoColors;
    // The colours are taken from the palette rather than written out, so a change of palette does
    // not break the test.
    EXPECT_EQ(menu,
              (QStringList{u"Ubah=-"_s, u"Tandai sedang dimitigasi="_s + VeltoColors::warn().name(),
                           u"Buka kembali=-"_s, u"Hapus="_s + VeltoColors::bad().name()}));

    dash.riskForm(0);
    ASSERT_EVENTUALLY_TRUE(form != nullptr);
    EXPECT_EQ(keysOf(form)[4], u"owner_id:Pemilik"_s);
    // The name comes with the risk itself; the user list has not been searched yet.
    EXPECT_EQ(form->display()[u"owner_id"_s].toString(), u"Ani"_s);
    // The caller owns the picker it is given, so the unique_ptr frees it at the end.
    std::unique_ptr<velto::center::SearchPickerState> picker(form->picker(u"owner_id"_s));
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->title(), u"Pemilik risiko"_s);
    EXPECT_TRUE(picker->allowClear());
    // An empty search lists the users without a filter; the one user must arrive before itemAt(0)
    // is used.
    picker->search(QString());
    ASSERT_EVENTUALLY_EQ(picker->items().size(), 1);
    form->picked(u"owner_id"_s, picker->itemAt(0));
    ASSERT_EVENTUALLY_EQ(form->display()[u"owner_id"_s].toString(), u"Budi Santoso"_s);
    form->submit();
    Json sent;
    // The lambda is called inside the condition, so each new try looks through the requests again
    // until a PUT has filled the null body.
    ASSERT_EVENTUALLY_TRUE([&] {
        for (const auto &request : backend.requests())
            if (request.method == "PUT")
                sent = request.json();
        return !sent.is_null();
    }());
    // The user's id is the number 9 in the list but goes out as text.
    EXPECT_EQ(sent.value("owner_id", Json()), Json("9"));
    EXPECT_FALSE(sent.contains("owner_name")) << sent.dump();
}

// What a risk's menu offers follows its status; a status change sends only the status, says
// which and reloads the week; the form sends a new risk without its empty fields and an edited
// one with its emptied fields.
TEST_F(ProjectSettingsTest, RiskStatusChangesAndFormBodies)
{
    const QString base = u"/center/api/v1/insights/projects/p1"_s;
    // Three risks, one for each status, so the row index also picks the status: 0 closed, 1
    // mitigating, 2 open.
    backend.onJson("GET", base + u"/dashboard"_s, 200,
                   answer(R"({"project": {"name": "Jalan"}, "can": {"edit_risks": true},
                     "risks": {"items": [
                       {"id": 7, "title": "Banjir", "status": "closed", "description": "Pompa"},
                       {"id": 8, "title": "Longsor", "status": "mitigating"},
                       {"id": 9, "title": "Hujan", "status": "open"}]}})"));
    backend.onJson("PUT", base + u"/risks/7"_s, 200, answer("{}"));
    backend.onJson("POST", base + u"/risks"_s, 200, answer("{}"));
    ProjectDashboardState dash(api);
    QStringList toasts;
    // A failure is kept with a trailing exclamation mark, so a single list holds both the text and
    // the outcome.
    QObject::connect(&dash, &ProjectDashboardState::toast, [&](const QString &text, bool bad) {
        toasts << text + (bad ? u"!"_s : u""_s);
    });
    QPointer<velto::center::FormPageState> form;
    QObject::connect(&dash, &ProjectDashboardState::formRequested,
                     [&form](velto::center::FormPageState *shown) { form = shown; });
    dash.setProjectId(u"p1"_s);
    ASSERT_EVENTUALLY_TRUE(dash.hasData());

    const auto menu = [&dash](int index) {
        QStringList ids;
        for (const QVariant &row : dash.riskMenu(index))
            ids << row.toMap()[u"id"_s].toString();
        return ids.join(u' ');
    };
    // A risk is not offered the status it already has, and reopening is offered to the closed one
    // alone.
    EXPECT_EQ(menu(0), u"edit mitigating open delete"_s);
    EXPECT_EQ(menu(1), u"edit closed delete"_s);
    EXPECT_EQ(menu(2), u"edit mitigating closed delete"_s);

    // Compares the full path, so requests for one risk are not mixed up with those for the list or
    // for another risk.
    const auto count = [this](const char *method, const QString &path) {
        return std::count_if(backend.requests().begin(), backend.requests().end(),
                             [&](const auto &r) { return r.method == method && r.path == path; });
    };
    // The body of the latest request with this method, or null when there was none.
    const auto lastBody = [this](const char *method) {
        Json body;
        for (const auto &request : backend.requests())
            if (request.method == method)
                body = request.json();
        return body;
    };
    // Taken as a baseline, so the check is for exactly one more load after the change.
    const auto loads = count("GET", base + u"/dashboard"_s);
    dash.riskAction(0, u"open"_s);
    ASSERT_EVENTUALLY_TRUE(count("GET", base + u"/dashboard"_s) == loads + 1);
    EXPECT_EQ(lastBody("PUT"), Json::parse(R"({"status": "open"})"));
    EXPECT_EQ(toasts, QStringList{u"Status risiko: Terbuka"_s});

    // A refused change is told and reloads nothing.
    backend.onJson("PUT", base + u"/risks/8"_s, 500, Json{{"error", "Gagal simpan"}});
    dash.riskAction(1, u"closed"_s);
    // The failure toast is awaited first; the load count must then be the same as before.
    ASSERT_EVENTUALLY_EQ(toasts.size(), 2);
    EXPECT_TRUE(toasts.last().endsWith(u'!')) << toasts.last().toStdString();
    EXPECT_EQ(count("GET", base + u"/dashboard"_s), loads + 1);

    // Without an index the form is for a new risk.
    dash.riskForm();
    ASSERT_EVENTUALLY_TRUE(form != nullptr);
    form->edit(u"title"_s, u"Gempa"_s);
    form->submit();
    ASSERT_EVENTUALLY_TRUE(count("POST", base + u"/risks"_s) == 1);
    // Only the title was typed. Kind, severity and status are the form's defaults, and the
    // untouched empty fields are left out.
    EXPECT_EQ(lastBody("POST"),
              Json::parse(R"({"kind": "risk", "title": "Gempa", "severity": "medium",
                              "status": "open"})"));
    ASSERT_EVENTUALLY_TRUE(toasts.contains(u"Risiko ditambahkan"_s));

    // The form from the add is forgotten, so the wait below ends on the new one.
    form = nullptr;
    dash.riskForm(0);
    ASSERT_EVENTUALLY_TRUE(form != nullptr);
    form->edit(u"description"_s, QString());
    form->submit();
    // Two, because the status change earlier already sent a PUT to this path.
    ASSERT_EVENTUALLY_TRUE(count("PUT", base + u"/risks/7"_s) == 2);
    const Json edited = lastBody("PUT");
    // Must stop the test when the key is missing: reading an absent key from a const JSON object
    // is undefined.
    ASSERT_TRUE(edited.contains("description")) << edited.dump();
    // Null and empty text both clear the old description, so either is accepted; leaving the key
    // out would keep "Pompa".
    EXPECT_TRUE(edited["description"].is_null() || edited["description"] == "") << edited.dump();
    EXPECT_EQ(edited.value("title", Json()), "Banjir");
}

// A delete acts on the cost the person asked about, by its id, even when a reload moved the
// rows while the question was open.
TEST_F(ProjectSettingsTest, ACostIsDeletedByItsIdNotItsRow)
{
    const QString path = u"/center/api/v1/insights/projects/p%201/costs"_s;
    // This reply holds its list under items and the later one is a bare array; both must be read.
    // The second amount is not a number.
    backend.onJson("GET", path, 200,
                   answer(R"({"items": [{"id": 1, "category": "Material", "amount": 1000},
                                        {"id": 2, "category": "Perjalanan", "amount": "x"}]})"));
    backend.onJson("DELETE", path + u"/2"_s, 200, answer("{}"));
    velto::insights::CostsSheetState costs(api);
    QSignalSpy toasts(&costs, &velto::insights::CostsSheetState::toast);
    // The project must be set before loading, as its id is part of the path.
    costs.setProjectId(u"p 1"_s);
    costs.load();
    ASSERT_EVENTUALLY_EQ(costs.rows().size(), 2);
    // The amount "x" adds nothing, so the total is the 1000 of the first cost.
    EXPECT_EQ(costs.total(), u"Total Rp1.000"_s);
    // A copy of the row, so its id outlasts the reload below.
    const QVariantMap second = costs.rows()[1].toMap();
    EXPECT_EQ(second[u"id"_s], u"2"_s);
    // The question finds the cost by its id and shows a dash for the amount it cannot read.
    EXPECT_EQ(costs.deletePrompt(u"2"_s)[u"message"_s], u"Perjalanan · —"_s);

    // A new cost arrives first: the asked-about cost is now the third row.
    backend.onJson("GET", path, 200, answer(R"([{"id": 3, "category": "Tenaga ahli", "amount": 500},
                              {"id": 1, "category": "Material", "amount": 1000},
                              {"id": 2, "category": "Perjalanan", "amount": "x"}])"));
    costs.load();
    ASSERT_EVENTUALLY_EQ(costs.rows().size(), 3);
    // Row index 1 now holds cost 1, so deleting by position would remove the wrong one; the id
    // still points at cost 2.
    costs.remove(second[u"id"_s].toString());
    ASSERT_EVENTUALLY_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts[0][0].toString(), u"Biaya dihapus"_s);
    EXPECT_FALSE(toasts[0][1].toBool());
    QStringList deleted;
    // Gathers the paths of all DELETE requests, so a second or wrong deletion would fail the
    // comparison.
    for (const auto &request : backend.requests())
        if (request.method == "DELETE")
            deleted << request.path;
    EXPECT_EQ(deleted, QStringList{path + u"/2"_s});

    // The form's category hint.
    QPointer<velto::center::FormPageState> form;
    QObject::connect(&costs, &velto::insights::CostsSheetState::formRequested,
                     [&form](velto::center::FormPageState *shown) { form = shown; });
    costs.add();
    // No wait here: add must emit the form within the call itself.
    ASSERT_TRUE(form);
    EXPECT_EQ(form->fields()[1].toMap()[u"hint"_s], u"mis. Material, Tenaga ahli, Perjalanan"_s);
}

} // namespace
