#include "tools/demo_backend/demo_attendance.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_records.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

struct AttendanceWorld
{
    Json status = Json::object();  // the hub's answer without "today"
    Json today = Json::object();   // {"jam_masuk", "jam_pulang"}: null until clocked
    Json history = Json::array();  // the days before today, newest first
    Json profile = Json::object(); // GET "/absensi/profile", as the last save left it
    QByteArray photo;              // every attendance photo of the demo shows this picture
};

std::string photoName(const std::string &day, const char *phase)
{
    return "absen-" + day + "-" + phase + ".jpg";
}

// A day's record with its photos named, as the server stores them.
Json withPhotos(Json record)
{
    const std::string day = record.value("tgl_absen", "");
    for (const auto &[key, phase] : {std::pair{"jam_masuk", "masuk"}, {"jam_pulang", "pulang"}})
        record[std::string("foto_") + phase] =
            record.value(key, Json()).is_string() ? Json(photoName(day, phase)) : Json();
    return record;
}

Json todayRecord(const AttendanceWorld &world)
{
    Json record = {{"tgl_absen", demoDay(0)},
                   {"jam_masuk", world.today.value("jam_masuk", Json())},
                   {"jam_pulang", world.today.value("jam_pulang", Json())},
                   {"label", "hadir"},
                   {"keterangan", ""}};
    return withPhotos(std::move(record));
}

// Every record there is, newest first: today's once clocked in, then the days before.
Json allRecords(const AttendanceWorld &world)
{
    Json items = Json::array();
    if (world.today.value("jam_masuk", Json()).is_string())
        items.push_back(todayRecord(world));
    for (const Json &record : world.history)
        items.push_back(record);
    return items;
}

QDate recordDay(const Json &record)
{
    return QDate::fromString(QString::fromStdString(recordText(record, "tgl_absen")), Qt::ISODate);
}

// The counts per status of the given records. Leave and illness are absences with permission.
Json summaryOf(const Json &records)
{
    Json summary = {{"hadir", 0}, {"terlambat", 0}, {"izin", 0}, {"alpha", 0}};
    for (const Json &record : records) {
        std::string label = recordText(record, "label");
        if (label == "sakit" || label == "cuti")
            label = "izin";
        if (summary.contains(label))
            summary[label] = summary[label].get<int>() + 1;
    }
    return summary;
}

// The records of the month of `month` (all of them when it is not valid): a day yet to come has
// no record, so on the second of the month at most two days count.
Json recordsOfMonth(const AttendanceWorld &world, const QDate &month)
{
    Json out = Json::array();
    const QDate today = demoToday();
    for (const Json &record : allRecords(world)) {
        const QDate day = recordDay(record);
        if (!day.isValid() || day > today)
            continue;
        if (month.isValid() && (day.year() != month.year() || day.month() != month.month()))
            continue;
        out.push_back(record);
    }
    return out;
}

// This month's counts from the days recorded so far (today's once clocked in).
Json monthSummary(const AttendanceWorld &world)
{
    return summaryOf(recordsOfMonth(world, demoToday()));
}

// The export: one row a day of the period asked, oldest first, as a workbook.
QByteArray exportOf(const AttendanceWorld &world, const QDate &from, const QDate &to)
{
    std::vector<std::vector<std::string>> rows = {
        {"Tanggal", "Masuk", "Pulang", "Status", "Keterangan"}};
    const Json records = recordsOfMonth(world, QDate());
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        const QDate day = recordDay(*it);
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        rows.push_back({recordText(*it, "tgl_absen"), recordText(*it, "jam_masuk"),
                        recordText(*it, "jam_pulang"), recordText(*it, "label"),
                        recordText(*it, "keterangan")});
    }
    return demoWorkbook(rows, "Kehadiran");
}

// What the clock guard asks before the clock screen: the phase follows today's record.
Json windowOf(const AttendanceWorld &world)
{
    const bool in = world.today.value("jam_masuk", Json()).is_string();
    const bool out = world.today.value("jam_pulang", Json()).is_string();
    const std::string leaves = world.status.value("pegawai", Json::object())
                                   .value("jadwal", Json::object())
                                   .value("jam_pulang", "17:00:00");
    const QTime end = QTime::fromString(QString::fromStdString(leaves), u"HH:mm:ss"_s);
    return {{"today", {{"leave", false}, {"clocked_out", out}}},
            {"done", in && out},
            {"phase", in ? "pulang" : "masuk"},
            {"jadwal", {{"jam_keluar", end.toString(u"HH:mm"_s).toStdString()}}},
            // Leaving before the schedule's end asks for a reason first.
            {"early_leave", {{"allowed", QTime::currentTime() >= end}}}};
}

} // namespace

void installDemoAttendance(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                           const QString &dataDir)
{
    const QDir dir(dataDir);
    auto world = std::make_shared<AttendanceWorld>();
    world->status = readJsonFile(dir.filePath(u"absensi_status.json"_s));
    world->today = world->status.value("today", Json::object());
    world->status.erase("today");
    for (const Json &record :
         readJsonFile(dir.filePath(u"absensi_history.json"_s)).value("items", Json::array()))
        if (record.value("tgl_absen", "") != demoDay(0))
            world->history.push_back(withPhotos(record));
    if (QFile file(dir.filePath(u"chat_photo.png"_s)); file.open(QIODevice::ReadOnly))
        world->photo = file.readAll();
    shared->attendanceToday = [world] {
        Json today = world->today;
        const Json employee = world->status.value("pegawai", Json::object());
        today["proyek"] = employee.value("proyek", "");
        today["jadwal"] = employee.value("jadwal", Json::object());
        return today;
    };

    backend.on("GET", u"/absensi/status"_s, [world](const auto &, test::Responder r) {
        Json status = world->status;
        status["today"] = world->today;
        status["summary"] = monthSummary(*world);
        Json recent = Json::array();
        for (Json record : status.value("recent", Json::array()))
            recent.push_back(withPhotos(std::move(record)));
        status["recent"] = std::move(recent);
        r.json(200, status);
    });
    backend.on("GET", u"/absensi/window"_s,
               [world](const auto &, test::Responder r) { r.json(200, windowOf(*world)); });
    backend.on("GET", u"/absensi/time"_s, [](const auto &, test::Responder r) {
        r.json(200, {{"server_time_ms", QDateTime::currentMSecsSinceEpoch()},
                     {"time_token", "demo-time-token"}});
    });
    // A month ("yyyy-MM") lists that month's days and counts them; without one, the whole history.
    backend.on("GET", u"/absensi/history"_s, [world](const auto &request, test::Responder r) {
        const QString asked = request.query.queryItemValue(u"month"_s);
        const QDate month = QDate::fromString(asked + u"-01"_s, Qt::ISODate);
        if (!asked.isEmpty() && !month.isValid())
            return r.json(400, {{"message", "Bulan tidak valid"}});
        const Json items = recordsOfMonth(*world, month);
        const Json all = recordsOfMonth(*world, QDate());
        const int page = std::max(1, request.query.queryItemValue(u"page"_s).toInt());
        const int perPage = std::clamp(request.query.queryItemValue(u"per_page"_s).toInt(), 1, 100);
        Json shown = Json::array();
        for (size_t i = size_t(page - 1) * size_t(perPage);
             i < items.size() && i < size_t(page) * size_t(perPage); ++i)
            shown.push_back(items[i]);
        r.json(200, {{"items", shown},
                     {"total", items.size()},
                     {"has_more", size_t(page) * size_t(perPage) < items.size()},
                     {"summary", summaryOf(items)},
                     {"first_date", all.empty() ? Json() : all.back()["tgl_absen"]}});
    });
    backend.on("GET", u"/absensi/export"_s, [world](const auto &request, test::Responder r) {
        const QString fromText = request.query.queryItemValue(u"from"_s);
        const QString toText = request.query.queryItemValue(u"to"_s);
        const QDate from = QDate::fromString(fromText, Qt::ISODate);
        const QDate to = QDate::fromString(toText, Qt::ISODate);
        if ((!fromText.isEmpty() && !from.isValid()) || (!toText.isEmpty() && !to.isValid()) ||
            (from.isValid() && to.isValid() && from > to))
            return r.json(400, {{"message", "Rentang tanggal tidak valid"}});
        r.bytes(200, exportOf(*world, from, to),
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    });
    // A clock-in or clock-out lands in today's record, which the hub, home and the clock guard
    // then all read.
    backend.on("POST", u"/absensi/clock"_s, [world](const auto &request, test::Responder r) {
        Json body = Json::object();
        try {
            body = request.json();
        } catch (const std::exception &) {
        }
        const bool in = world->today.value("jam_masuk", Json()).is_string();
        std::string action = body.is_object() ? body.value("action", "") : "";
        if (action != "masuk" && action != "pulang")
            action = in ? "pulang" : "masuk";
        const QTime now = QTime::currentTime();
        world->today[action == "masuk" ? "jam_masuk" : "jam_pulang"] =
            now.toString(u"HH:mm:ss"_s).toStdString();
        const std::string office =
            world->status.value("pegawai", Json::object()).value("proyek", "");
        r.json(200,
               {{"action", action},
                {"time", now.toString(u"HH:mm"_s).toStdString()},
                {"date", demoDay(0)},
                {"status", "hadir"},
                {"message", action == "masuk" ? "Absen masuk tercatat." : "Absen pulang tercatat."},
                {"location_label", office},
                {"duplicate", false}});
    });
    // The photos go through the authenticated path, as the server keeps them private.
    const auto photo = [world](const test::RecordedRequest &request, test::Responder r) {
        if (request.header("authorization").isEmpty())
            return r.json(401, {{"message", "Tidak diizinkan"}});
        if (world->photo.isEmpty())
            return r.json(404, {{"message", "Foto tidak ditemukan"}});
        r.bytes(200, world->photo, "image/png");
    };
    world->profile = readJsonFile(dir.filePath(u"absensi_profile.json"_s));
    backend.on("GET", u"/absensi/profile"_s,
               [world](const auto &, test::Responder r) { r.json(200, world->profile); });
    // A save keeps what was sent, and the hub's placement card carries the new name.
    backend.on("POST", u"/absensi/profile"_s, [world](const auto &request, test::Responder r) {
        Json body = Json::object();
        try {
            body = request.json();
        } catch (const std::exception &) {
        }
        if (!body.is_object() || !body.value("nama_kary", Json()).is_string() ||
            QString::fromStdString(body["nama_kary"].get<std::string>()).trimmed().isEmpty())
            return r.json(422, {{"message", "Nama lengkap wajib diisi"}});
        Json &profile = world->profile["profile"];
        for (const char *key : {"nama_kary", "email", "no_hp", "tmp_lahir", "tgl_lahir",
                                "jns_kelamin", "alamat", "agama", "pendidikan"})
            if (body.contains(key))
                profile[key] = body[key];
        const std::string gender = profile.value("jns_kelamin", "");
        profile["jns_kelamin_label"] =
            gender == "1" ? "Laki-laki" : (gender == "2" ? "Perempuan" : "");
        if (body.value("foto", Json()).is_string())
            profile["has_photo"] = true;
        world->status["pegawai"]["nama"] = profile["nama_kary"];
        r.json(200, {{"ok", true}, {"message", "Profil diperbarui"}});
    });
    backend.on("GET", u"/absensi/photo"_s, photo);
    backend.on("GET", u"/absensi/profile/photo"_s, photo);
}

} // namespace velto::demo
