/*
 * Posts changes to the demo's attendance administration and checks them by reading the lists and
 * counts back through the same client. The fixture installs the demo world and signs in before any
 * request; its lookup helpers fetch again on every call, so a call made after a post sees that
 * post's effect. Within a test the steps build on each other: an employee added first is then
 * edited, ended and reactivated, so their order matters. A refused post surfaces as an exception
 * out of the awaited call.
 */
#include "tests/core/api/api_fixture.h"
#include "tools/demo_backend/demo_world.h"

#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::await;

namespace {

// The attendance administration of the demo world: what a manager changes is what the lists and
// figures that load again afterwards show.
class DemoAttendanceAdminTest : public velto::test::ApiTest
{
protected:
    DemoAttendanceAdminTest()
    {
        world = velto::demo::installDemo(backend, QString::fromUtf8(VELTO_DEMO_DATA_DIR));
        signIn(u"demo-access-token-1"_s, u"demo-refresh-token-1"_s);
    }

    Json get(const QString &path, const QList<std::pair<QString, QString>> &query = {})
    {
        QUrlQuery q;
        for (const auto &[key, value] : query)
            q.addQueryItem(key, value);
        return await(client->get(path, q));
    }
    Json post(const QString &path, Json body) { return await(client->post(path, std::move(body))); }
    // Finds a team row by employee code. With no match it returns a null value, on which value()
    // throws, so a missing employee ends the test with an exception instead of passing on a
    // default.
    Json member(const std::string &code)
    {
        const Json team = get(u"/absensi/manage"_s)["team"];
        for (const Json &m : team)
            if (m.value("kode_kary", "") == code)
                return m;
        return {};
    }
    // Looks up a code by display name, so the tests need not fix the codes of seeded people. An
    // unknown name gives an empty string, which callers have to check before posting it as a
    // target.
    std::string codeOf(const std::string &name)
    {
        const Json team = get(u"/absensi/manage"_s)["team"];
        for (const Json &m : team)
            if (m.value("nama_kary", "") == name)
                return m.value("kode_kary", "");
        return {};
    }
    Json employee(const std::string &code)
    {
        // Asks for every status, because an employee who has left must still be found, and for 100
        // rows, because only this one page is searched.
        const Json items = get(u"/absensi/manage/employees"_s,
                               {{u"status"_s, u"semua"_s}, {u"per_page"_s, u"100"_s}})["items"];
        for (const Json &e : items)
            if (e.value("kode_kary", "") == code)
                return e;
        return {};
    }

    std::shared_ptr<velto::demo::DemoWorld> world;
};

TEST_F(DemoAttendanceAdminTest, ACorrectionOfTodayMovesTheTeamsFigures)
{
    const Json before = get(u"/absensi/manage"_s)["counts"];
    // The exact starting figures matter, as the later expectation is worked out from them. The
    // four groups add up to the total: 3 + 1 + 2 + 1 = 7.
    ASSERT_EQ(before, Json::parse(R"({"total":7,"hadir":3,"terlambat":1,"izin":2,"belum":1})"));
    const std::string today = velto::demo::demoDay(0);
    const std::string sick = codeOf("Eka Putri");
    const std::string missing = codeOf("Gita Ramadhani");
    ASSERT_FALSE(sick.empty());
    ASSERT_FALSE(missing.empty());
    // Sends the same 08:00 clock-in whatever the kind, so a leave correction also carries a time
    // that has to be dropped.
    const auto correct = [&](const std::string &code, const std::string &day,
                             const std::string &kind) {
        post(u"/absensi/manage/attendance"_s, {{"target", code},
                                               {"tgl_absen", day},
                                               {"jenis", kind},
                                               {"jam_masuk", "08:00"},
                                               {"jam_pulang", ""},
                                               {"alasan", "Lupa absen"}});
    };

    // Another day's correction leaves today's team as it was.
    correct(sick, velto::demo::demoDay(-3), "hadir");
    EXPECT_EQ(get(u"/absensi/manage"_s)["counts"], before);

    correct(sick, today, "hadir");
    correct(missing, today, "cuti");
    // The sick employee moves from izin to hadir (2 to 1, 3 to 4), then the missing one moves from
    // belum to izin (1 to 0, 1 to 2). So izin ends at 2 again although its members changed, and
    // the total stays 7.
    EXPECT_EQ(get(u"/absensi/manage"_s)["counts"],
              Json::parse(R"({"total":7,"hadir":4,"terlambat":1,"izin":2,"belum":0})"));
    EXPECT_EQ(member(sick).value("jam_masuk", ""), "08:00");
    // Leave keeps no clock times even when the sheet sent the ones its hidden fields held.
    EXPECT_EQ(member(missing).value("label", ""), "cuti");
    // The "?" default tells a missing key from the empty time expected here.
    EXPECT_EQ(member(missing).value("jam_masuk", "?"), "");
}

TEST_F(DemoAttendanceAdminTest, EmployeesAddedEndedAndReactivatedShowInTheListAndItsCounts)
{
    // Fetches the counts anew at each call; the checks below are relative to the first reading, so
    // they do not depend on how many employees are seeded.
    const auto counts = [&] { return get(u"/absensi/manage/employees"_s)["counts"]; };
    const Json before = counts();
    const int active = before.value("aktif", 0);
    const int left = before.value("berhenti", 0);

    post(u"/absensi/manage/employee"_s, {{"mode", "add"},
                                         {"kode", "VD-0142"},
                                         {"nama_kary", "Nadia Putri"},
                                         {"email", ""},
                                         {"no_hp", "081234567890"},
                                         {"tgl_masuk", ""},
                                         {"role_id", 3},
                                         {"kode_jabatan", "MDR"},
                                         {"id_proyek", 11},
                                         {"id_jadwal", 1}});
    EXPECT_EQ(counts().value("aktif", 0), active + 1);
    // The post carried only the codes MDR and 11; the list has to resolve them to the names of the
    // position and the project.
    EXPECT_EQ(employee("VD-0142").value("nama_jabatan", ""), "Mandor");
    EXPECT_EQ(employee("VD-0142").value("nama_proyek", ""), "Gedung Selatan");
    // A code already in use is refused, even with a different name.
    EXPECT_THROW(post(u"/absensi/manage/employee"_s,
                      {{"mode", "add"}, {"kode", "VD-0142"}, {"nama_kary", "Lagi"}}),
                 std::exception);

    post(u"/absensi/manage/employee"_s,
         {{"mode", "edit"}, {"target", "VD-0142"}, {"nama_kary", "Nadia P."}, {"role_id", 2}});
    EXPECT_EQ(get(u"/absensi/manage/employee"_s, {{u"target"_s, u"VD-0142"_s}})["employee"].value(
                  "nama_kary", ""),
              "Nadia P.");

    post(u"/absensi/manage/employee/status"_s,
         {{"target", "VD-0142"}, {"action", "phk"}, {"tanggal", "2027-01-03"}, {"alasan", ""}});
    // Ending moves one employee between the groups: active + 1 after the addition falls back to
    // active, and left rises by one. Reactivating below reverses exactly this.
    EXPECT_EQ(counts(), Json({{"aktif", active}, {"berhenti", left + 1}}));
    // Defaults to true, so a row without the key would fail here instead of passing as ended.
    EXPECT_EQ(employee("VD-0142").value("aktif", true), false);
    EXPECT_EQ(get(u"/absensi/manage/employee"_s, {{u"target"_s, u"VD-0142"_s}})["employee"].value(
                  "tgl_berhenti", ""),
              "2027-01-03");
    post(u"/absensi/manage/employee/status"_s, {{"target", "VD-0142"}, {"action", "aktifkan"}});
    EXPECT_EQ(counts(), Json({{"aktif", active + 1}, {"berhenti", left}}));

    post(u"/absensi/manage/user"_s, {{"target", "VD-0142"}, {"role_id", 1}});
    EXPECT_EQ(employee("VD-0142").value("role_id", 0), 1);
    // The same role change went through without a password just above, so it is the six-character
    // password that gets this one refused.
    EXPECT_THROW(post(u"/absensi/manage/user"_s,
                      {{"target", "VD-0142"}, {"role_id", 1}, {"password", "pendek"}}),
                 std::exception);
}

TEST_F(DemoAttendanceAdminTest, AnApprovedDeclaredArrivalIsTheDaysClockIn)
{
    // Reads requests of every status, so that one already approved can still be found and its
    // attendance checked after the review.
    const auto exception = [&](const std::string &name) {
        const Json items = get(u"/absensi/manage/exceptions"_s, {{u"status"_s, u"all"_s}})["items"];
        for (const Json &item : items)
            if (item.value("nama_kary", "") == name)
                return item;
        return Json();
    };
    // Reads the clock-in of the request's own employee and day by using that day as both ends of
    // the range. A record without a clock-in field gives null, while no record at all gives the
    // text "no record", so the two cases cannot be confused in a comparison.
    const auto recordIn = [&](const Json &item) {
        const Json records =
            get(u"/absensi/manage/attendance-list"_s,
                {{u"from"_s, QString::fromStdString(item.value("tgl_absen", ""))},
                 {u"to"_s, QString::fromStdString(item.value("tgl_absen", ""))}})["items"];
        for (const Json &record : records)
            if (record.value("kode_kary", "") == item.value("kode_kary", ""))
                return record.value("jam_masuk", Json());
        return Json("no record");
    };
    const Json missed = exception("Dimas Pratama");
    ASSERT_EQ(missed.value("declared_in_time", ""), "08:05");
    const Json early = exception("Bagus Pratama");
    // Taken before the reviews, since it is the reference that the approved early leave is
    // compared with afterwards.
    const Json earlyIn = recordIn(early);

    post(u"/absensi/manage/exception/review"_s,
         {{"id", missed["id"]}, {"decision", "approve"}, {"note", ""}});
    post(u"/absensi/manage/exception/review"_s,
         {{"id", early["id"]}, {"decision", "approve"}, {"note", ""}});
    // The declared 08:05 comes back with seconds, both in the attendance list and in the record
    // attached to the request.
    EXPECT_EQ(recordIn(missed), Json("08:05:00"));
    EXPECT_EQ(exception("Dimas Pratama")["absensi"].value("jam_masuk", ""), "08:05:00");
    // An early leave approved leaves the day as it was.
    EXPECT_EQ(recordIn(early), earlyIn);
    const Json counts =
        get(u"/absensi/manage/exceptions"_s, {{u"status"_s, u"pending"_s}})["counts"];
    // One request is still waiting after the two approvals; the -1 default keeps a missing count
    // from looking like a real one.
    EXPECT_EQ(counts.value("pending", -1), 1);
}

} // namespace
