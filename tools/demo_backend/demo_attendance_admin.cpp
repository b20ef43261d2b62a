/*
 * Serves the administration's attendance routes of the demo from JSON files that are read at
 * install and afterwards changed in memory alone. The GET routes filter or copy that state, apart
 * from the export with its fixed body, and the POST routes edit it, so a reload after a write
 * shows the change. The handlers share one AdminWorld and one employee array through captured
 * shared_ptrs, which keep both alive for as long as a route or hook holds them. Day offsets have
 * to become dates before a route reads them, because filters, corrections and reviews compare
 * dates. Hooks in the shared DemoWorld carry the team's day out to other areas and bring the
 * user's own clock times in at request time.
 */
#include "tools/demo_backend/demo_attendance_admin.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// The state the handlers share. One working day can stand in the team of "today", in "records" and
// in an exception's own "absensi" copy with nothing linking them, so a write has to update each
// place that should show it.
struct AdminWorld
{
    std::string meName; // the signed-in administrator, who writes the terms
    Json meta;
    Json today;
    // Bare arrays taken from the "items" of their files. After placeDays has run, a "day" offset
    // in an element is gone and "tgl_absen" stands in its place.
    Json records = Json::array();
    Json exceptions = Json::array();
    // Holds the current terms under "tos" and the list of their versions under "versions", where a
    // save puts the newest first.
    Json tos;
    Json employee; // the user's own detail
};

// An offset that is missing a usable integer, such as null or the string "2", counts as 0 and so
// lands on today.
std::string dayFromOffset(const Json &offset)
{
    // The demo's own clock, as every other area's dates, so that the records' days are the ones
    // the attendance and the team's day are counted on.
    return demoDay(offset.is_number_integer() ? offset.get<int>() : 0);
}

// Replaces each item's "day" offset by its "tgl_absen".
void placeDays(Json &items)
{
    // Works on the array in place. An item without "day" keeps the date it came with, and since
    // the offset is erased after use, a second run would change nothing.
    for (Json &item : items) {
        if (item.contains("day")) {
            item["tgl_absen"] = dayFromOffset(item["day"]);
            item.erase("day");
        }
    }
}

// Reads a field as text whatever its type: missing and null give "", a string comes without quotes
// and the number 7 gives "7". Ids can therefore be compared whether the data holds them as numbers
// or strings.
std::string text(const Json &map, const char *key)
{
    const auto found = map.find(key);
    if (found == map.end() || found->is_null())
        return {};
    return found->is_string() ? found->get<std::string>() : found->dump();
}

// Decodes percent escapes fully, so "%20" arrives as a space. A parameter that was not sent comes
// back empty, which the filters below read as "no filter".
QString query(const test::RecordedRequest &request, const char *key)
{
    return request.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

// Ignores case. An empty needle would match everything, but the callers test for an empty search
// first.
bool contains(const std::string &haystack, const QString &needle)
{
    return QString::fromStdString(haystack).contains(needle, Qt::CaseInsensitive);
}

// Filters are combined: a record has to pass the dates, the project and the search, where the
// search may hit either the name or the code.
void answerRecords(const AdminWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const QString search = query(request, "q");
    const QString project = query(request, "id_proyek");
    const QString from = query(request, "from");
    const QString to = query(request, "to");
    Json items = Json::array();
    for (const Json &record : world.records) {
        const QString day = QString::fromStdString(text(record, "tgl_absen"));
        // Days are compared as text, which orders them correctly because "yyyy-MM-dd" puts the
        // largest unit first. Both ends are inclusive, so equal "from" and "to" select a single
        // day.
        if ((!from.isEmpty() && day < from) || (!to.isEmpty() && day > to))
            continue;
        if (!project.isEmpty() && QString::fromStdString(text(record, "id_proyek")) != project)
            continue;
        if (!search.isEmpty() && !contains(text(record, "nama_kary"), search) &&
            !contains(text(record, "kode_kary"), search))
            continue;
        items.push_back(record);
    }
    // The size is taken before the array is moved into the answer, since a moved-from array no
    // longer has its elements. All matches go out at once, hence "has_more" is false.
    const auto total = items.size();
    r.json(200, {{"items", std::move(items)}, {"total", total}, {"has_more", false}});
}

// Lists the exceptions that pass the filters, with counts per review state that ignore those
// filters. With two pending and one approved, asking for "approved" lists one item while the
// counts still say 2 and 1.
void answerExceptions(const AdminWorld &world, const test::RecordedRequest &request,
                      test::Responder r)
{
    const QString status = query(request, "status");
    const QString type = query(request, "type");
    const QString search = query(request, "q");
    Json counts = {{"pending", 0}, {"approved", 0}, {"rejected", 0}};
    Json items = Json::array();
    for (const Json &item : world.exceptions) {
        // Counted ahead of the filters below, so the figures stay the same whichever state is
        // selected. The test for a known state matters: indexing with a new one would create a
        // null, and get<int>() on null throws.
        const std::string state = text(item, "review_status");
        if (counts.contains(state))
            counts[state] = counts[state].get<int>() + 1;
        if (!status.isEmpty() && status != u"all"_s && status.toStdString() != state)
            continue;
        // The flag is looked at just for its own type; a type other than "early" or "missed"
        // filters nothing.
        if (type == u"early"_s && item.value("early_leave", false) != true)
            continue;
        if (type == u"missed"_s && item.value("missed_clock_in", false) != true)
            continue;
        if (!search.isEmpty() && !contains(text(item, "nama_kary"), search))
            continue;
        items.push_back(item);
    }
    const auto total = items.size();
    r.json(200, {{"items", std::move(items)},
                 {"total", total},
                 {"has_more", false},
                 {"counts", std::move(counts)}});
}

// The team's figures from its members: "izin" also counts sick and leave days, and every status
// that is none of those (not yet clocked in, absent) counts as "belum".
void recountTeam(Json &today)
{
    // Counts afresh instead of adjusting the old figures, so the previous label of a changed
    // member need not be known. Members labelled "hadir", "cuti" and "alpha" give total 3, hadir
    // 1, izin 1, belum 1 and terlambat 0.
    Json counts = {{"total", 0}, {"hadir", 0}, {"terlambat", 0}, {"izin", 0}, {"belum", 0}};
    for (const Json &member : today.value("team", Json::array())) {
        // A copy, so that folding "sakit" and "cuti" into "izin" affects the count and not the
        // label the member shows.
        std::string label = text(member, "label");
        if (label == "sakit" || label == "cuti")
            label = "izin";
        // Catches the labels left over, so the index below hits an existing counter and the four
        // figures add up to "total".
        if (label != "hadir" && label != "terlambat" && label != "izin")
            label = "belum";
        counts[label] = counts[label].get<int>() + 1;
        counts["total"] = counts["total"].get<int>() + 1;
    }
    today["counts"] = std::move(counts);
}

// A correction: the member's day and the record of that day take the new status and times.
void correct(AdminWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const Json body = request.json();
    // Checked before anything is touched, so a refused correction leaves the team and the records
    // as they were.
    if (text(body, "alasan").empty()) {
        r.json(422, {{"error", "Alasan koreksi wajib diisi"}});
        return;
    }
    const std::string code = text(body, "target");
    const std::string day = text(body, "tgl_absen");
    // A day of leave, sick leave or permitted absence keeps no clock times, whatever was sent.
    const std::string kind = text(body, "jenis").empty() ? "hadir" : text(body, "jenis");
    const bool away = kind == "izin" || kind == "sakit" || kind == "cuti";
    // Used for the team member and for the record alike, so both end up with the same status,
    // times and note.
    const auto apply = [&](Json &entry) {
        entry["label"] = kind;
        // A time missing from the body is stored as "" and replaces the earlier one. For "hadir"
        // with "jam_masuk" 08:00 and no "jam_pulang", the arrival is kept and the departure
        // cleared; for "sakit" both are cleared.
        entry["jam_masuk"] = away ? "" : text(body, "jam_masuk");
        entry["jam_pulang"] = away ? "" : text(body, "jam_pulang");
        entry["keterangan"] = "Koreksi: " + text(body, "alasan");
    };
    // The team's day is today's: a correction of another day leaves it, and its figures are
    // counted again from the members, as the header and the chips show them.
    if (day == demoDay(0)) {
        for (Json &member : world.today["team"]) {
            if (text(member, "kode_kary") == code)
                apply(member);
        }
        // Has to follow the loop, because the figures are read from the labels the loop has just
        // set.
        recountTeam(world.today);
    }
    // Runs for any day, today included. A matching record is edited in place, and none is added
    // for a day that has no record.
    for (Json &record : world.records) {
        if (text(record, "kode_kary") == code && text(record, "tgl_absen") == day)
            apply(record);
    }
    r.json(200, {{"ok", true}});
}

// Decides one exception, found by its id, and answers at the first match; running out of the loop
// means the id is unknown and gives 404. Ids are compared as JSON values here, so the number 7
// does not match the string "7".
void review(AdminWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const Json body = request.json();
    for (Json &item : world.exceptions) {
        if (item.value("id", Json()) != body.value("id", Json()))
            continue;
        // A decision is final: a second review gets 409 with a code and changes nothing, so it
        // cannot overwrite the first one or set the clock-in again.
        if (text(item, "review_status") != "pending") {
            r.json(409,
                   {{"error", "Pengecualian ini sudah ditinjau"}, {"code", "already_reviewed"}});
            return;
        }
        // Whatever is not exactly "approve" is taken as a rejection.
        const bool approve = body.value("decision", "") == "approve";
        item["review_status"] = approve ? "approved" : "rejected";
        // Stored with the item, so the next list already shows it as closed to review.
        item["can_review"] = false;
        // An approved declared arrival becomes the day's official clock-in, in the exception's
        // own copy of the day and in the records.
        const std::string declared = text(item, "declared_in_time");
        if (approve && item.value("missed_clock_in", false) == true && !declared.empty()) {
            // Five characters mean "HH:mm", and seconds are added to fit the "HH:mm:ss" form that
            // clock times have elsewhere: "08:05" becomes "08:05:00". A longer value is taken as
            // it is.
            const std::string in = declared.size() == 5 ? declared + ":00" : declared;
            item["absensi"]["jam_masuk"] = in;
            for (Json &record : world.records)
                if (text(record, "kode_kary") == text(item, "kode_kary") &&
                    text(record, "tgl_absen") == text(item, "tgl_absen"))
                    record["jam_masuk"] = in;
        }
        r.json(200, {{"ok", true}});
        return;
    }
    r.json(404, {{"error", "Pengecualian tidak ditemukan"}});
}

// Stores new terms as the next version. If version 3 is current and the text differs, "tos"
// becomes version 4 and the list starts with 4 as active, followed by 3 as inactive.
void saveTos(AdminWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const Json body = request.json();
    // A reference into the stored state, so the assignment further down replaces the terms that
    // the GET route serves.
    Json &tos = world.tos["tos"];
    // Saving the same title and text again adds no version, so repeating a save does not lengthen
    // the list.
    if (text(body, "judul") == text(tos, "title") && text(body, "isi") == text(tos, "text")) {
        r.json(200, {{"unchanged", true}, {"tos", tos}});
        return;
    }
    // Read before the next statement overwrites the object it comes from. Terms without a version
    // count as 1, so their first change becomes 2.
    const int version = tos.value("version", 1) + 1;
    tos = {{"title", text(body, "judul")}, {"text", text(body, "isi")}, {"version", version}};
    // The old entries are switched off before the new one goes in, which leaves exactly one active
    // version.
    for (Json &old : world.tos["versions"])
        old["aktif"] = false;
    world.tos["versions"].insert(
        world.tos["versions"].begin(),
        Json{{"version", version},
             {"aktif", true},
             {"created_by", world.meName},
             {"created_at", QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()}});
    r.json(200, {{"unchanged", false}, {"tos", tos}});
}

// The detail of the employee with that code: the user's own from the file (her today as the
// attendance keeps it), anyone else's built from the employee list and the admin's records.
std::optional<Json> employeeDetail(const AdminWorld &world, const Json &employees,
                                   const DemoWorld &shared, const std::string &code)
{
    // value() returns a copy; binding it to a const reference keeps that temporary alive until the
    // function ends.
    const Json &own = world.employee.value("employee", Json::object());
    const auto row = std::find_if(employees.begin(), employees.end(),
                                  [&](const Json &e) { return text(e, "kode_kary") == code; });
    // Compared with the file's own code first, so the user's detail can be answered even if the
    // employee list has no row for her.
    if (code == text(own, "kode_kary")) {
        // A copy: the row and today's times are laid over it anew for each request, and the loaded
        // file data stays as it was.
        Json detail = world.employee;
        // What the administration changed of the user's own record shows in it.
        if (row != employees.end())
            for (const auto &[key, value] : row->items())
                detail["employee"][key] = value;
        // Asked at request time and not at install, so a clock-in made since then shows here.
        if (shared.attendanceToday) {
            const Json today = shared.attendanceToday();
            for (Json &day : detail["recent"]) {
                if (text(day, "tgl_absen") != demoDay(0))
                    continue;
                // Just an entry that already exists for today is updated. The times stay null
                // until the user has clocked in or out.
                day["jam_masuk"] = today.value("jam_masuk", Json());
                day["jam_pulang"] = today.value("jam_pulang", Json());
            }
        }
        return detail;
    }
    if (row == employees.end())
        return std::nullopt;
    // The file's fields give the shape; what is personal to the user is not carried over.
    Json person = own;
    // These are blanked before the row is laid over, and that order matters: a "no_hp" or
    // "tgl_masuk" in the row replaces the blank, while a field the row lacks stays "" and does not
    // show the user's value.
    for (const char *key : {"tmp_lahir", "tgl_lahir", "alamat", "no_hp", "agama", "pendidikan",
                            "jns_kelamin", "jns_kelamin_label", "tgl_masuk"})
        person[key] = "";
    for (const auto &[key, value] : row->items())
        person[key] = value;
    Json recent = Json::array();
    Json summary = {{"hadir", 0}, {"terlambat", 0}, {"izin", 0}, {"alpha", 0}};
    for (const Json &record : world.records) {
        if (text(record, "kode_kary") != code)
            continue;
        const std::string label = text(record, "label");
        recent.push_back({{"tgl_absen", record.value("tgl_absen", "")},
                          {"jam_masuk", record.value("jam_masuk", Json())},
                          {"jam_pulang", record.value("jam_pulang", Json())},
                          {"label", label},
                          {"keterangan", record.value("keterangan", "")},
                          {"foto_masuk", nullptr},
                          {"foto_pulang", nullptr}});
        // A label outside the four keys still appears in "recent" but adds to no figure; without
        // this test the index would create a null and get<int>() would throw.
        if (summary.contains(label))
            summary[label] = summary[label].get<int>() + 1;
    }
    // Newest first. Comparing the dates as text is enough for their year-month-day form.
    std::sort(recent.begin(), recent.end(), [](const Json &a, const Json &b) {
        return a.value("tgl_absen", "") > b.value("tgl_absen", "");
    });
    // A single assignment, with a null end. It reads the names from "person" after the row was
    // laid over and has to do so before "person" is moved into the answer below.
    Json history = Json::array({{{"nama_proyek", person.value("nama_proyek", "")},
                                 {"mulai", ""},
                                 {"selesai", nullptr},
                                 {"nama_jabatan", person.value("nama_jabatan", "")},
                                 {"catatan", ""}}});
    return Json{{"employee", std::move(person)},
                {"riwayat_proyek", std::move(history)},
                {"summary", std::move(summary)},
                {"recent", std::move(recent)}};
}

// The name the meta gives an id in one of its lists ("" when it has none).
std::string metaName(const Json &meta, const char *list, const char *idKey, const Json &id,
                     const char *nameKey)
{
    // The id is turned to text the way text() does it, so 4 matches both 4 and "4" in the list. A
    // null id becomes "null" and not "", so it does not match an entry whose own id is missing.
    for (const Json &entry : meta.value(list, Json::array()))
        if (text(entry, idKey) == (id.is_string() ? id.get<std::string>() : id.dump()))
            return text(entry, nameKey);
    return {};
}

// Gives a pointer into the array itself, so writing through it changes the list, or null when the
// code is unknown. Adding to the array can move its elements, which makes an earlier pointer
// invalid.
Json *employeeRow(Json &employees, const std::string &code)
{
    for (Json &e : employees)
        if (text(e, "kode_kary") == code)
            return &e;
    return nullptr;
}

// An employee added or changed, a termination or a reactivation, and a role set: the list, its
// counts and the detail follow, so that the screens that reload after them show the change.
void installEmployeeWrites(test::FakeBackend &backend, const std::shared_ptr<AdminWorld> &world,
                           const std::shared_ptr<Json> &employees)
{
    backend.on(
        "POST", u"/absensi/manage/employee"_s,
        [world, employees](const auto &request, test::Responder r) {
            const Json body = request.json();
            const bool add = text(body, "mode") == "add";
            // A new employee's code comes in "kode"; for a change, "target" names the existing
            // row.
            const std::string code = text(body, add ? "kode" : "target");
            Json *row = employeeRow(*employees, code);
            // Codes stay unique because an add with a code in use is refused. Both refusals come
            // before the first write.
            if (add && row)
                return r.json(422, {{"message", "Kode pegawai sudah dipakai"}});
            if (!add && !row)
                return r.json(404, {{"message", "Pegawai tidak ditemukan"}});
            if (add) {
                employees->push_back({{"kode_kary", code}, {"aktif", true}, {"has_photo", false}});
                // Fetched after the push_back, since the array may have moved its elements while
                // growing.
                row = &employees->back();
            }
            const Json &meta = world->meta;
            Json &e = *row;
            // From here an add and a change take the same path. Each field is written even if the
            // body lacks it: a missing text becomes "" and a missing id takes its default, so old
            // values do not survive a partial body.
            e["nama_kary"] = text(body, "nama_kary");
            e["email"] = text(body, "email");
            e["no_hp"] = text(body, "no_hp");
            e["role_id"] = body.value("role_id", Json(3));
            e["kode_jabatan"] = text(body, "kode_jabatan");
            e["id_proyek"] = body.value("id_proyek", Json(0));
            e["id_jadwal"] = body.value("id_jadwal", Json(0));
            e["tgl_masuk"] = text(body, "tgl_masuk");
            // The names are looked up now and stored in the row, because the list and the detail
            // read them from there and not from the meta. An id the meta does not know gives "".
            e["nama_jabatan"] = metaName(meta, "jabatan", "kode_jabatan",
                                         Json(text(body, "kode_jabatan")), "nama_jabatan");
            e["nama_proyek"] = metaName(meta, "projects", "id_proyek",
                                        body.value("id_proyek", Json()), "nama_proyek");
            r.json(200, {{"ok", true}});
        });
    backend.on("POST", u"/absensi/manage/employee/status"_s,
               [employees](const auto &request, test::Responder r) {
                   const Json body = request.json();
                   Json *row = employeeRow(*employees, text(body, "target"));
                   if (!row)
                       return r.json(404, {{"message", "Pegawai tidak ditemukan"}});
                   // "phk" ends the employment and any other action makes the employee active
                   // again. The row stays in the list either way, so the person just moves from
                   // one tab count to the other.
                   const bool stop = text(body, "action") == "phk";
                   (*row)["aktif"] = !stop;
                   // The profile names the day the employment ended.
                   (*row)["tgl_berhenti"] = stop ? Json(text(body, "tanggal")) : Json();
                   r.json(200, {{"message", stop ? "PHK " + text(*row, "nama_kary") + " tercatat"
                                                 : text(*row, "nama_kary") + " aktif kembali"}});
               });
    backend.on("POST", u"/absensi/manage/user"_s,
               [employees](const auto &request, test::Responder r) {
                   const Json body = request.json();
                   Json *row = employeeRow(*employees, text(body, "target"));
                   if (!row)
                       return r.json(404, {{"message", "Pegawai tidak ditemukan"}});
                   const std::string password = text(body, "password");
                   // The length is tested when a password was sent, and before the role is set, so
                   // a refused request changes nothing. The password itself is not stored.
                   if (body.contains("password") && password.size() < 8)
                       return r.json(422, {{"message", "Kata sandi minimal 8 karakter"}});
                   (*row)["role_id"] = body.value("role_id", Json(0));
                   r.json(200, {{"ok", true}});
               });
}

// The employee list answers its status tab, project, search and page from one list; the tab
// counts count the same list, and a detail is the employee asked for.
void installEmployees(test::FakeBackend &backend, const std::shared_ptr<AdminWorld> &world,
                      const std::shared_ptr<DemoWorld> &shared,
                      const std::shared_ptr<Json> &employees)
{
    backend.on(
        "GET", u"/absensi/manage/employees"_s, [employees](const auto &request, test::Responder r) {
            const QString status = request.query.queryItemValue(u"status"_s);
            // Escapes still present in the value are decoded here, and trimming makes a search of
            // blanks the same as none.
            const QString query =
                QUrl::fromPercentEncoding(request.query.queryItemValue(u"q"_s).toUtf8()).trimmed();
            const QString project =
                QUrl::fromPercentEncoding(request.query.queryItemValue(u"id_proyek"_s).toUtf8());
            // A missing or unreadable number parses as 0. The page then becomes 1 and the page
            // size is raised to 1; a size of 500 is cut to 100.
            const int page = std::max(1, request.query.queryItemValue(u"page"_s).toInt());
            const int perPage =
                std::clamp(request.query.queryItemValue(u"per_page"_s).toInt(), 1, 100);
            Json rows = Json::array();
            int active = 0, left = 0;
            for (const Json &e : *employees) {
                const bool isActive = e.value("aktif", true);
                const QString name = QString::fromStdString(e.value("nama_kary", ""));
                const QString code = QString::fromStdString(e.value("kode_kary", ""));
                if (!query.isEmpty() && !name.contains(query, Qt::CaseInsensitive) &&
                    !code.contains(query, Qt::CaseInsensitive))
                    continue;
                // The project may be given by its id or by its exact name.
                if (!project.isEmpty() && QString::number(e.value("id_proyek", 0)) != project &&
                    QString::fromStdString(e.value("nama_proyek", "")) != project)
                    continue;
                (isActive ? active : left) += 1;
                // Applied after the row was counted, so both tabs keep their figures. If a search
                // finds three active employees and one who left, the "aktif" tab shows three rows
                // with counts 3 and 1.
                if ((status == u"aktif"_s && !isActive) || (status == u"berhenti"_s && isActive))
                    continue;
                rows.push_back(e);
            }
            Json shown = Json::array();
            // With 45 rows and 20 a page, page 2 covers indexes 20 to 39 and more follow, as 40 <
            // 45; page 3 covers 40 to 44 and is the last. A page past the end is empty. The size_t
            // casts keep the product out of int, where a huge page number would overflow.
            for (size_t i = size_t(page - 1) * size_t(perPage);
                 i < rows.size() && i < size_t(page) * size_t(perPage); ++i)
                shown.push_back(rows[i]);
            r.json(200, {{"items", shown},
                         {"counts", {{"aktif", active}, {"berhenti", left}}},
                         {"total", rows.size()},
                         {"has_more", size_t(page) * size_t(perPage) < rows.size()}});
        });
    backend.on("GET", u"/absensi/manage/employee"_s,
               [world, employees, shared](const auto &request, test::Responder r) {
                   // The program encodes the code once more than the query string needs.
                   const std::string code =
                       QUrl::fromPercentEncoding(query(request, "target").toUtf8()).toStdString();
                   const auto detail = employeeDetail(*world, *employees, *shared, code);
                   if (!detail)
                       return r.json(404, {{"message", "Pegawai tidak ditemukan"}});
                   r.json(200, *detail);
               });
    // The team's records as a workbook: the file only has to come.
    backend.on("GET", u"/absensi/manage/export"_s, [](const auto &, test::Responder r) {
        r.bytes(200, QByteArray("demo attendance export"),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    // Gets the same array as the list and the detail, which is how a write shows up in them.
    installEmployeeWrites(backend, world, employees);
}

} // namespace

// Loads the state, turns offsets into dates, publishes the hooks and then registers the routes.
// The handlers capture shared pointers, so the state outlives this call.
void installDemoAttendanceAdmin(test::FakeBackend &backend,
                                const std::shared_ptr<DemoWorld> &shared, const QString &dataDir)
{
    const QDir dir(dataDir);
    auto world = std::make_shared<AdminWorld>();
    const DemoMe me = loadDemoMe(dataDir);
    world->meName = me.name;
    world->meta = readJsonFile(dir.filePath(u"absensi_manage_meta.json"_s));
    world->today = readJsonFile(dir.filePath(u"absensi_manage_today.json"_s));
    // The administrator at work is the signed-in one.
    for (Json *answer : {&world->meta, &world->today})
        if (answer->contains("actor") && (*answer)["actor"].is_object()) {
            (*answer)["actor"]["nama"] = me.name;
            (*answer)["actor"]["kode_kary"] = me.absensiId;
        }
    // A file without "items" gives an empty list.
    world->records =
        readJsonFile(dir.filePath(u"absensi_manage_records.json"_s)).value("items", Json::array());
    world->exceptions = readJsonFile(dir.filePath(u"absensi_manage_exceptions.json"_s))
                            .value("items", Json::array());
    world->tos = readJsonFile(dir.filePath(u"absensi_manage_tos.json"_s));
    world->employee = readJsonFile(dir.filePath(u"manage_employee.json"_s));
    // Records and exceptions go through the same conversion, so equal offsets get equal dates; a
    // review relies on that to find the record belonging to an exception.
    placeDays(world->records);
    placeDays(world->exceptions);
    if (shared) {
        // The HR summary's attendance figures are the team's day the administration shows.
        shared->teamAttendanceToday = [world] {
            // Looked up on each call, so the figures change once a correction of today has been
            // recounted. Until then they are the ones from the file.
            return world->today.value("counts", Json::object());
        };
        shared->teamToday = [world] { return world->today; };
    }

    installEmployees(
        backend, world, shared,
        std::make_shared<Json>(
            readJsonFile(dir.filePath(u"manage_employees.json"_s)).value("items", Json::array())));

    backend.on(
        "GET", u"/absensi/manage/meta"_s,
        [world](const test::RecordedRequest &, test::Responder r) { r.json(200, world->meta); });
    backend.on("GET", u"/absensi/manage"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   // A copy, so the "project" chosen for this answer does not stay in the shared
                   // day.
                   Json day = world->today;
                   const QString wanted = query(request, "id_proyek");
                   // An id that is not in the list leaves the day's "project" as loaded.
                   for (const Json &project : day.value("projects", Json::array())) {
                       if (!wanted.isEmpty() &&
                           QString::fromStdString(text(project, "id_proyek")) == wanted)
                           day["project"] = project;
                   }
                   r.json(200, day);
               });
    backend.on("GET", u"/absensi/manage/attendance-list"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   answerRecords(*world, request, std::move(r));
               });
    backend.on("POST", u"/absensi/manage/attendance"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   correct(*world, request, std::move(r));
               });
    backend.on("POST", u"/absensi/manage/attendance/delete"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const Json id = request.json().value("id_absen", Json());
                   auto &records = world->records;
                   // remove_if moves the kept records to the front and erase cuts off the rest. An
                   // id that matches no record changes nothing and is still answered with ok, so a
                   // delete can be repeated.
                   records.erase(std::remove_if(records.begin(), records.end(),
                                                [&](const Json &record) {
                                                    return record.value("id_absen", Json()) == id;
                                                }),
                                 records.end());
                   r.json(200, {{"ok", true}});
               });
    backend.on("GET", u"/absensi/manage/exceptions"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   answerExceptions(*world, request, std::move(r));
               });
    backend.on("POST", u"/absensi/manage/exception/review"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   review(*world, request, std::move(r));
               });
    backend.on(
        "GET", u"/absensi/manage/tos"_s,
        [world](const test::RecordedRequest &, test::Responder r) { r.json(200, world->tos); });
    backend.on("POST", u"/absensi/manage/tos"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   saveTos(*world, request, std::move(r));
               });
}

} // namespace velto::demo
