/*
 * Checks the reading side of the manage screens: the paged employee list, one employee's detail
 * with its actions, and the monthly report. Setting the meta, a target, a filter or a month starts
 * a request, and the answer fills the rows a view would show. Several tests keep the Responder of
 * a request and answer it later, in another order, to prove that an outdated answer can't replace
 * newer data. Others read the recorded requests to check page numbers, filters and bodies. The
 * fixture installs the API pointer before a state object exists and clears it afterwards.
 */
#include "core/json_text.h"
#include "features/absensi/absensi_api.h"
#include "features/absensi/absensi_files.h"
#include "features/absensi/manage/employee_detail_state.h"
#include "features/absensi/manage/employees_tab_state.h"
#include "features/absensi/manage/manage_meta.h"
#include "features/absensi/manage/report_tab_state.h"
#include "tests/core/api/api_fixture.h"

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
namespace manage = velto::absensi::manage;

namespace velto::test {
namespace {

// The two flags are independent: `admin` sets the actor's role and `write` the right to change
// employees. The project id "a&b" is there to test encoding in queries.
Json listMeta(bool admin = true, bool write = true)
{
    Json meta = Json::parse(R"({
        "actor": {"nama": "Sari", "kode_kary": "ADM-1"},
        "can": {},
        "roles": [{"role_id": 1, "nama_role": "Admin"}, {"role_id": 2, "nama_role": "Leader"},
                  {"role_id": 3, "nama_role": "Pegawai"}],
        "projects": [{"id_proyek": 7, "nama_proyek": "Gudang"},
                     {"id_proyek": "a&b", "nama_proyek": "Kantor"}]
    })");
    meta["actor"]["role"] = admin ? "admin" : "leader";
    meta["can"]["employees_write"] = write;
    return meta;
}

class ListTest : public ApiTest
{
protected:
    ListTest()
    {
        signIn();
        absensi::setAbsensiApi(client.get());
    }
    ~ListTest() override { absensi::setAbsensiApi(nullptr); }

    static bool waitFor(const std::function<bool()> &condition)
    {
        return QTest::qWaitFor(condition, 15000);
    }
    QList<RecordedRequest> requestsTo(const QString &path) const
    {
        QList<RecordedRequest> found;
        // Compares the whole path, so requests to /employee don't include those to
        // /employee/status.
        for (const auto &request : backend.requests())
            if (request.path == path)
                found.append(request);
        return found;
    }
};

TEST_F(ListTest, EmployeesAskWithTheFiltersAndDropAnOutdatedPage)
{
    // The first page is slow; a search typed meanwhile must win.
    std::vector<Responder> held;
    backend.on("GET", u"/absensi/manage/employees"_s, [&](const RecordedRequest &r, Responder out) {
        if (r.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).isEmpty()) {
            held.push_back(out);
            return;
        }
        // The total comes as 31.0 and must still be shown as 31.
        out.json(200, Json::parse(R"({"items": [{"kode_kary": "B 1/2", "nama_kary": "Budi",
            "role_id": 1, "has_photo": true}], "total": 31.0, "has_more": true})"));
    });
    manage::ManageMeta meta(listMeta());
    manage::EmployeesTabState tab;
    // Setting the meta starts the first load by itself, without a further call.
    tab.setMeta(&meta);
    EXPECT_EQ(tab.totalLine(), u"0 pegawai"_s);
    ASSERT_TRUE(waitFor([&] { return held.size() == 1; }));
    // This request has no search text either, so it is held too, and two old answers are
    // outstanding when the search goes out.
    tab.selectProject(u"a&b"_s);
    ASSERT_TRUE(waitFor([&] { return held.size() == 2; }));
    tab.submitSearch(u"  a+b &c  "_s);
    ASSERT_TRUE(waitFor([&] { return tab.rows().size() == 1 && !tab.isLoading(); }));
    // Both held requests are answered after the search result is shown. Taking either would show
    // "LAMA" and a total of 99.
    for (Responder &late : held)
        late.json(200, Json::parse(R"({"items": [{"kode_kary": "LAMA"}], "total": 99})"));
    // Nothing is supposed to change, so there is no condition to wait for; the late answers simply
    // get time to arrive.
    QTest::qWait(200);
    ASSERT_EQ(tab.rows().size(), 1);
    EXPECT_EQ(tab.rows()[0].toMap().value(u"kode"_s).toString(), u"B 1/2"_s);
    EXPECT_EQ(tab.totalLine(), u"31 pegawai"_s);

    const QUrlQuery query = requestsTo(u"/absensi/manage/employees"_s).last().query;
    EXPECT_EQ(query.queryItemValue(u"status"_s), u"aktif"_s);
    EXPECT_EQ(query.queryItemValue(u"page"_s), u"1"_s);
    EXPECT_EQ(query.queryItemValue(u"per_page"_s), u"30"_s);
    // Sent unencoded, the & would end the value and leave just "a" as the project.
    EXPECT_EQ(query.queryItemValue(u"id_proyek"_s, QUrl::FullyDecoded), u"a&b"_s);
    // The outer spaces are trimmed, while the plus, the inner space and the & arrive unchanged.
    EXPECT_EQ(query.queryItemValue(u"q"_s, QUrl::FullyDecoded), u"a+b &c"_s);
    // The photo address carries the code as one encoded value.
    EXPECT_TRUE(
        QUrl::fromPercentEncoding(tab.rows()[0].toMap().value(u"photo"_s).toString().toLatin1())
            .endsWith(u"/absensi/profile/photo?target=B%201%2F2"_s));

    // The next page, then an answer without has_more ends the scrolling.
    backend.onJson("GET", u"/absensi/manage/employees"_s, 200,
                   Json::parse(R"({"items": [{"kode_kary": "C"}]})"));
    tab.loadMore();
    ASSERT_TRUE(waitFor([&] { return tab.rows().size() == 2; }));
    EXPECT_EQ(requestsTo(u"/absensi/manage/employees"_s).last().query.queryItemValue(u"page"_s),
              u"2"_s);
    // The count is kept because the next loadMore() must not send anything: the last answer had no
    // `has_more`.
    const int asked = static_cast<int>(requestsTo(u"/absensi/manage/employees"_s).size());
    tab.loadMore();
    QTest::qWait(100);
    EXPECT_EQ(requestsTo(u"/absensi/manage/employees"_s).size(), asked);
    // Without counts the chips read bare labels.
    QStringList labels;
    for (const QVariant &chip : tab.statusChips())
        labels.append(chip.toMap().value(u"label"_s).toString());
    EXPECT_EQ(labels, (QStringList{u"Aktif"_s, u"Berhenti"_s, u"Semua"_s}));
}

TEST_F(ListTest, EmployeeRowsAndAFailedPage)
{
    // Ids come as numbers and as texts, and `aktif` is null, missing or false, to show how loosely
    // the rows may be filled.
    backend.onJson("GET", u"/absensi/manage/employees"_s, 200, Json::parse(R"({
        "items": [{"kode_kary": 5, "nama_kary": "A", "role_id": 1, "nama_jabatan": null},
                  {"kode_kary": "6", "nama_kary": "B", "role_id": "2", "aktif": null},
                  {"kode_kary": "7", "nama_kary": "C", "role_id": 3},
                  {"kode_kary": "8", "nama_kary": "D", "role_id": 1, "aktif": false}],
        "counts": {"aktif": 3, "berhenti": 1}, "total": 4, "has_more": true})"));
    manage::ManageMeta meta(listMeta(false, false));
    manage::EmployeesTabState tab;
    tab.setMeta(&meta);
    ASSERT_TRUE(waitFor([&] { return tab.rows().size() == 4; }));
    // Badge, tone and active flag for the four rows. Role "2" as text counts like 2, and an
    // ordinary employee gets no badge. Having left outranks the role: D is an admin but shows
    // "Berhenti". A null or missing `aktif` means active.
    const std::tuple<const char16_t *, const char16_t *, bool> expected[] = {
        {u"Admin", u"violet", true},
        {u"Leader", u"info", true},
        {u"", u"", true},
        {u"Berhenti", u"bad", false}};
    for (int i = 0; i < 4; ++i) {
        const QVariantMap row = tab.rows()[i].toMap();
        EXPECT_EQ(row.value(u"badge"_s).toString(), QString::fromUtf16(std::get<0>(expected[i])));
        EXPECT_EQ(row.value(u"badgeTone"_s).toString(),
                  QString::fromUtf16(std::get<1>(expected[i])));
        EXPECT_EQ(row.value(u"active"_s).toBool(), std::get<2>(expected[i]));
        // None of the records has `has_photo`, so no address is built.
        EXPECT_TRUE(row.value(u"photo"_s).toString().isEmpty());
    }
    // Position and project are both absent, and a dash stands in for either.
    EXPECT_EQ(tab.rows()[0].toMap().value(u"sub"_s).toString(), u"— · —"_s);
    EXPECT_EQ(tab.statusChips()[0].toMap().value(u"label"_s).toString(), u"Aktif 3"_s);
    // A leader neither picks projects nor adds employees.
    EXPECT_FALSE(tab.canPickProject());
    EXPECT_FALSE(tab.canAdd());

    // A failed next page keeps the rows and asks for the same page again.
    backend.onJson("GET", u"/absensi/manage/employees"_s, 500, Json::object());
    // The first answer had `has_more`, so this asks for page 2, which now fails.
    tab.loadMore();
    ASSERT_TRUE(waitFor([&] { return !tab.error().isEmpty(); }));
    EXPECT_EQ(tab.rows().size(), 4);
    EXPECT_EQ(tab.totalLine(), u"4 pegawai"_s);
    // The page number must not move on after a failure: this request asks for page 2 again, not
    // for page 3, or the rows between would be missing.
    tab.loadMore();
    ASSERT_TRUE(waitFor([&] { return !tab.isLoading(); }));
    EXPECT_EQ(requestsTo(u"/absensi/manage/employees"_s).last().query.queryItemValue(u"page"_s),
              u"2"_s);
}

TEST_F(ListTest, DetailOffersTheActionsThatFit)
{
    struct Case
    {
        const char *employee;
        bool write;
        QStringList actions;
    };
    // The first employee is the actor, who is not offered their own dismissal. The others get
    // "phk" while active, with null counting as active, or "aktifkan" once they have left. Without
    // the right to write there is nothing to offer.
    const Case cases[] = {
        {R"({"kode_kary": "ADM-1"})", true, {u"edit"_s, u"access"_s}},
        {R"({"kode_kary": "E1", "aktif": null})", true, {u"edit"_s, u"access"_s, u"phk"_s}},
        {R"({"kode_kary": "E1", "aktif": false})", true, {u"edit"_s, u"access"_s, u"aktifkan"_s}},
        {R"({"kode_kary": "E1"})", false, {}},
    };
    for (const Case &c : cases) {
        Json answer = Json::object();
        answer["employee"] = Json::parse(c.employee);
        backend.onJson("GET", u"/absensi/manage/employee"_s, 200, answer);
        manage::ManageMeta meta(listMeta(true, c.write));
        manage::EmployeeDetailState detail;
        detail.setMeta(&meta);
        EXPECT_TRUE(detail.actions().isEmpty()); // nothing before the first load
        // The target is E1 in the first case too, although the answer holds ADM-1. The actions
        // therefore follow the code in the loaded record, not the target asked for.
        detail.setTarget(u"E1"_s);
        ASSERT_TRUE(waitFor([&] { return detail.isLoaded(); }));
        QStringList actions;
        for (const QVariant &action : detail.actions())
            actions.append(action.toMap().value(u"value"_s).toString());
        EXPECT_EQ(actions, c.actions) << c.employee;
    }
}

TEST_F(ListTest, DetailShowsTheMonthAndSendsItsActions)
{
    // Gaps on purpose: the summary lacks one of the four figures, the date can't be read, and
    // email, phone and role are empty or missing.
    backend.onJson("GET", u"/absensi/manage/employee"_s, 200, Json::parse(R"({
        "employee": {"kode_kary": "E 1", "nama_kary": "Rina", "email": "", "no_hp": null},
        "summary": {"hadir": 12, "terlambat": 2, "alpha": 1},
        "recent": [{"tgl_absen": "bukan tanggal", "label": "hadir"}]})"));
    backend.onJson("POST", u"/absensi/manage/employee/status"_s, 200,
                   Json::parse(R"({"message": "Sudah diproses"})"));
    backend.onJson("POST", u"/absensi/manage/user"_s, 422,
                   Json::parse(R"({"error": "Kata sandi terlalu pendek"})"));
    manage::ManageMeta meta(listMeta());
    manage::EmployeeDetailState detail;
    detail.setMeta(&meta);
    detail.setTarget(u"E 1"_s);
    ASSERT_TRUE(waitFor([&] { return detail.isLoaded(); }));
    EXPECT_EQ(requestsTo(u"/absensi/manage/employee"_s)
                  .first()
                  .query.queryItemValue(u"target"_s, QUrl::FullyDecoded),
              u"E 1"_s);
    QStringList stats;
    for (const QVariant &stat : detail.stats())
        stats.append(stat.toMap().value(u"value"_s).toString());
    // The third figure isn't in the summary and reads 0.
    EXPECT_EQ(stats, (QStringList{u"12"_s, u"2"_s, u"0"_s, u"1"_s}));
    ASSERT_EQ(detail.recent().size(), 1);
    EXPECT_EQ(detail.recent()[0].toMap().value(u"title"_s).toString(), u"—"_s);
    // With neither an email nor a phone number, a hyphen takes the place of the login.
    EXPECT_EQ(detail.accessLine(), u"Rina · login dengan -"_s);
    EXPECT_TRUE(detail.currentRole().isEmpty());

    QSignalSpy toasts(&detail, &manage::EmployeeDetailState::toast);
    // A refused access change: an error toast, and the screen reports no change.
    detail.saveAccess(QString(), u" pass "_s);
    ASSERT_TRUE(waitFor([&] { return toasts.count() == 1; }));
    EXPECT_EQ(toasts[0][0].toString(), u"Kata sandi terlalu pendek"_s);
    EXPECT_TRUE(toasts[0][1].toBool());
    EXPECT_FALSE(detail.isDirty());
    // The password goes out with its spaces, because they may be part of it. No chosen role is
    // sent as 0.
    EXPECT_EQ(backend.requests().last().json().dump(),
              R"({"target":"E 1","role_id":0,"password":" pass "})");

    QSignalSpy done(&detail, &manage::EmployeeDetailState::actionDone);
    // A reason of spaces alone is trimmed and goes out as an empty text, unlike the password
    // above.
    detail.terminate(u"2026-03-02"_s, u"   "_s);
    ASSERT_TRUE(waitFor([&] { return done.count() == 1; }));
    // The server's own message is shown when the answer has one.
    EXPECT_EQ(toasts.last()[0].toString(), u"Sudah diproses"_s);
    EXPECT_TRUE(detail.isDirty());
    EXPECT_EQ(requestsTo(u"/absensi/manage/employee/status"_s).last().json().dump(),
              R"({"target":"E 1","action":"phk","tanggal":"2026-03-02","alasan":""})");
    // The detail loads again after the change.
    ASSERT_TRUE(waitFor([&] { return requestsTo(u"/absensi/manage/employee"_s).size() == 2; }));
}

class ReportTest : public ListTest
{
protected:
    // A report with a single employee whose name tells the answers apart. The label is fixed at
    // "Kinerja Cukup" whatever the lateness, so a test can see which of the two a row uses.
    Json report(const char *name, double lateness) const
    {
        Json answer = Json::parse(R"({"counts": {"bagus": 1}, "items": []})");
        answer["items"].push_back({{"nama_kary", name},
                                   {"sum_telat", lateness},
                                   {"kinerja", "Kinerja Cukup"},
                                   {"absen_berjalan", 3}});
        return answer;
    }
};

TEST(ReportRulesTest, BucketsAndPercent)
{
    // Below 2 is "bagus", from 2 up to and including 5 is "cukup", and above 5 is "buruk".
    const std::pair<double, const char16_t *> buckets[] = {
        {0, u"bagus"}, {1.99, u"bagus"}, {2, u"cukup"}, {5, u"cukup"}, {5.01, u"buruk"}};
    for (const auto &[lateness, bucket] : buckets)
        EXPECT_EQ(manage::ReportTabState::bucketOf(lateness), QString::fromUtf16(bucket))
            << lateness;
    // A whole number is shown without decimals.
    EXPECT_EQ(manage::ReportTabState::percentText(12), u"12%"_s);
    EXPECT_EQ(manage::ReportTabState::percentText(12.5), u"12.5%"_s);
}

TEST_F(ReportTest, TheShownReportAlwaysBelongsToTheMonthInTheHeader)
{
    // Requests in the order they came, with the month each asked for, so the test can answer them
    // in any order.
    std::vector<std::pair<QString, Responder>> held;
    backend.on("GET", u"/absensi/manage/report"_s, [&](const RecordedRequest &r, Responder out) {
        held.emplace_back(r.query.queryItemValue(u"month"_s), out);
    });
    manage::ManageMeta meta(listMeta());
    manage::ReportTabState tab;
    tab.setMeta(&meta);
    const QString current = tab.month().toString(u"yyyy-MM"_s);
    const QString previous = tab.month().addMonths(-1).toString(u"yyyy-MM"_s);
    EXPECT_FALSE(tab.canNext());
    ASSERT_TRUE(waitFor([&] { return held.size() == 1; }));
    held[0].second.json(200, report("Kini", 1));
    ASSERT_TRUE(waitFor([&] { return tab.hasReport(); }));

    // Back one month: the old answer may not stand under the new month, nor a late one.
    tab.previousMonth();
    EXPECT_TRUE(tab.canNext());
    EXPECT_FALSE(tab.hasReport());
    EXPECT_TRUE(tab.rows().isEmpty());
    ASSERT_TRUE(waitFor([&] { return held.size() == 2; }));
    // Forth and back without waiting: afterwards held[1] and held[3] ask for the previous month
    // and held[2] for the current one.
    tab.nextMonth();
    tab.previousMonth();
    ASSERT_TRUE(waitFor([&] { return held.size() == 4; }));
    // The newest request is answered first. "Basi" then comes for the very month on screen and
    // still must not be shown, so it is the latest request that counts, not a matching month.
    held[3].second.json(200, report("Lalu", 12.5));
    ASSERT_TRUE(waitFor([&] { return tab.hasReport(); }));
    held[1].second.json(200, report("Basi", 1));
    held[2].second.json(200, report("Kini lagi", 1));
    QTest::qWait(200);
    EXPECT_EQ(held[3].first, previous);
    ASSERT_EQ(tab.rows().size(), 1);
    const QVariantMap row = tab.rows()[0].toMap();
    EXPECT_EQ(row.value(u"name"_s).toString(), u"Lalu"_s);
    // The label is the server's text without "Kinerja", while the tone follows the lateness: 12.5
    // is above 5 and so "bad", even beside "Cukup".
    EXPECT_EQ(row.value(u"label"_s).toString(), u"Cukup"_s);
    EXPECT_EQ(row.value(u"tone"_s).toString(), u"bad"_s);
    // The bar is full at 20: 12.5 / 20 = 0.625.
    EXPECT_DOUBLE_EQ(row.value(u"fill"_s).toDouble(), 0.625);
    EXPECT_EQ(row.value(u"metrics"_s).toList()[3].toMap().value(u"value"_s).toString(), u"12.5%"_s);

    // A failed load of another month shows the failure, not the month before.
    backend.onJson("GET", u"/absensi/manage/report"_s, 500, Json::object());
    tab.nextMonth();
    ASSERT_TRUE(waitFor([&] { return !tab.error().isEmpty(); }));
    EXPECT_FALSE(tab.hasReport());
    EXPECT_TRUE(tab.rows().isEmpty());
    // The answer before had counted 1 here; a failure clears the figures along with the rows.
    EXPECT_EQ(tab.figures()[0].toMap().value(u"count"_s).toInt(), 0);
    EXPECT_TRUE(tab.started());
    EXPECT_NE(current, previous);
}

TEST_F(ReportTest, FilterSortLabelsAndExport)
{
    // The server's order is A, B, C. C has no `sum_telat`, and no employee falls into "cukup",
    // neither in the counts nor by lateness.
    backend.onJson("GET", u"/absensi/manage/report"_s, 200, Json::parse(R"({
        "counts": {"bagus": 2, "buruk": 1},
        "items": [{"nama_kary": "A", "sum_telat": 1, "absen_berjalan": 3, "aktif": false},
                  {"nama_kary": "B", "sum_telat": 25, "absen_berjalan": 9},
                  {"nama_kary": "C", "absen_berjalan": 5, "nama_proyek": "Gudang"}]})"));
    manage::ManageMeta meta(listMeta());
    manage::ReportTabState tab;
    tab.setMeta(&meta);
    ASSERT_TRUE(waitFor([&] { return tab.hasReport(); }));
    const auto names = [&] {
        QStringList list;
        for (const QVariant &row : tab.rows())
            list.append(row.toMap().value(u"name"_s).toString());
        return list;
    };
    EXPECT_EQ(names(), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // A missing project shows as a dash, and an employee who has left is marked after it.
    EXPECT_EQ(tab.rows()[0].toMap().value(u"sub"_s).toString(), u"— · berhenti"_s);
    EXPECT_EQ(tab.rows()[2].toMap().value(u"sub"_s).toString(), u"Gudang"_s);
    // 25 / 20 would be 1.25, so the bar is capped at 1.
    EXPECT_DOUBLE_EQ(tab.rows()[1].toMap().value(u"fill"_s).toDouble(), 1.0);
    // Largest lateness first: 25, 1, and then C, whose missing value counts as 0.
    tab.setSort(u"telat"_s);
    EXPECT_EQ(names(), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
    // Most days present first: 9, 5, 3.
    tab.setSort(u"hadir"_s);
    EXPECT_EQ(names(), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    tab.setBucket(u"cukup"_s);
    EXPECT_TRUE(tab.rows().isEmpty());
    EXPECT_EQ(backend.count("GET", u"/absensi/manage/report"_s), 1); // filters stay on the device
    EXPECT_EQ(tab.figures()[1].toMap().value(u"count"_s).toInt(), 0);
    EXPECT_EQ(tab.projectLabel(), u"Semua projek"_s);

    // One path serves both the report and its export; the `format` item in the query tells them
    // apart.
    backend.on("GET", u"/absensi/manage/report"_s, [](const RecordedRequest &r, Responder out) {
        if (r.query.hasQueryItem(u"format"_s))
            out.bytes(200, "PK-xlsx", absensi::AbsensiFiles::kExcelMime);
        else
            out.json(200, Json::object());
    });
    // Choosing a project loads the report anew, and this plain request gets the empty object.
    tab.selectProject(u"a&b"_s);
    EXPECT_EQ(tab.projectLabel(), u"Kantor"_s);
    tab.exportExcel();
    ASSERT_TRUE(waitFor([&] { return !tab.files()->readyFile().isEmpty(); }));
    const QString month = tab.month().toString(u"yyyy-MM"_s);
    EXPECT_EQ(tab.files()->readyFile(), u"laporan_kinerja_"_s + month + u".xlsx"_s);
    // The export goes out with the month and project chosen on screen, so the file matches the
    // view.
    const QUrlQuery query = requestsTo(u"/absensi/manage/report"_s).last().query;
    EXPECT_EQ(query.queryItemValue(u"month"_s), month);
    EXPECT_EQ(query.queryItemValue(u"id_proyek"_s, QUrl::FullyDecoded), u"a&b"_s);
    EXPECT_EQ(query.queryItemValue(u"format"_s), u"xlsx"_s);
}

TEST_F(ReportTest, ALeaderSeesTheirFirstProject)
{
    // An empty report will do, as the project label comes from the meta alone.
    backend.onJson("GET", u"/absensi/manage/report"_s, 200, Json::object());
    Json meta = listMeta(false);
    manage::ManageMeta leader(meta);
    manage::ReportTabState tab;
    tab.setMeta(&leader);
    EXPECT_FALSE(tab.canPickProject());
    EXPECT_EQ(tab.projectLabel(), u"Gudang"_s);
    meta["projects"] = Json::array();
    manage::ManageMeta none(meta);
    tab.setMeta(&none);
    // With no project in the meta there is no name to show, so a general label takes its place.
    EXPECT_EQ(tab.projectLabel(), u"Projek saya"_s);
}

} // namespace
} // namespace velto::test
