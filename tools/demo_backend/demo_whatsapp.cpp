/*
 * Answers the requests under /center/api/v1/wa from one WaWorld held in memory.
 * installDemoWhatsApp seeds that world and registers a handler for each of five methods; GET goes
 * to waGet and the rest to waWrite, which passes template and schedule paths on to their own
 * functions. Quick sends and triggered schedules put rows at the front of the log, and the
 * statistics, the summary and the log list are counted from it on each request, so they agree.
 * Pairing needs an order of calls: start the session, fetch the QR code, then read the status.
 */
#include "tools/demo_backend/demo_whatsapp.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_records.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Kept without a trailing slash, because segmentsAfter gets it as it stands while
// installDemoWhatsApp adds the slash for the prefix match.
constexpr char16_t kWa[] = u"/center/api/v1/wa";

// The whole state behind these requests, created once per installation and changed in place by the
// handlers.
struct WaWorld
{
    // Takes three values here: "WORKING", "SCAN_QR_CODE" after a start and "STOPPED". The demo
    // opens as already paired.
    std::string sessionStatus = "WORKING";
    bool qrShown = false; // the pairing code was fetched: the next status look finds it paired
    std::string phone = "6281234500101";
    Json config;
    bool hasKey = true; // the gateway key is kept here and never answered
    Json templates = Json::array();
    Json schedules = Json::array();
    Json logs = Json::array(); // newest first
    QByteArray qrPng;
    // One counter serves the template, schedule and log ids. It is raised before use, so the first
    // new id ends in 701, above the seeded log-0 to log-599, t-1 to t-10 and s-1 to s-2; a seed
    // with higher numbers would need a higher start.
    int counter = 700;

    std::string nextId(const char *prefix) { return prefix + std::to_string(++counter); }
};

Json waOk(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The code is the same for every failure, so only the HTTP status and the message tell one from
// another.
void waFail(test::Responder &r, int status, const char *message)
{
    r.json(status, {{"success", false}, {"code", "WA_ERROR"}, {"message", message}});
}

// The pointer leads into the array itself, so callers can edit the row through it. It holds only
// until that array gains or loses a row; null means that no row has the id.
Json *waFind(Json &list, const std::string &id)
{
    for (Json &row : list)
        if (recordText(row, "id") == id)
            return &row;
    return nullptr;
}

int waSentToday(const WaWorld &world)
{
    const std::string today = demoDay(0);
    // rfind with position 0 tests only the start of the text, so "sent_at" counts when it begins
    // with today's date. A fresh world gives 3: the rows i = 0, 1 and 2 are all of today and all
    // "sent".
    return static_cast<int>(std::count_if(world.logs.begin(), world.logs.end(), [&](const Json &l) {
        return recordText(l, "status") == "sent" && recordText(l, "sent_at").rfind(today, 0) == 0;
    }));
}

// The system flag decides what a user may do later: waTemplateWrite keeps the name of a system
// template and refuses to delete it. A braced list of plain strings becomes a JSON array, even
// with a single name in it.
Json waTemplate(const char *id, const char *name, const char *slug, const char *category,
                const char *trigger, const char *body, Json variables, bool system)
{
    return {{"id", id},
            {"name", name},
            {"slug", slug},
            {"category", category},
            {"trigger_type", trigger},
            {"body_template", body},
            {"available_variables", std::move(variables)},
            {"description", ""},
            {"is_active", true},
            {"is_system", system}};
}

// The built-in templates; the first two are there from the start, the others come with
// "generate-defaults".
std::vector<Json> waDefaults()
{
    // The order and the ids both matter: waSeed takes the first two by position, the seeded
    // schedules point to t-1 and t-2, and "generate-defaults" finds out by id which ones are still
    // absent.
    return {
        waTemplate("t-1", "Pengingat tugas", "pengingat_tugas", "operational", "auto_scheduled",
                   "Halo {{name}},\nTugas {{task}} di proyek {{project}} jatuh tempo {{due_date}}.",
                   {"name", "task", "project", "due_date"}, true),
        waTemplate("t-2", "Digest mingguan", "digest_mingguan", "general", "auto_scheduled",
                   "Ringkasan minggu ini untuk {{name}}: {{summary}}", {"name", "summary"}, true),
        waTemplate("t-3", "Pengingat pengembalian aset", "pengingat_aset", "operational",
                   "event_triggered",
                   "Halo {{name}}, mohon kembalikan {{asset}} paling lambat {{due_date}}.",
                   {"name", "asset", "due_date"}, true),
        waTemplate("t-4", "Slip gaji terbit", "slip_gaji", "hris", "event_triggered",
                   "Halo {{name}}, slip gaji {{period}} sudah bisa dilihat di Velto.",
                   {"name", "period"}, true)};
}

std::string waPreview(const Json &record)
{
    static const std::pair<const char *, const char *> samples[] = {
        {"{{name}}", "Dewi Contoh"},
        {"{{task}}", "Laporan bulanan"},
        {"{{project}}", "Gudang Cikarang"},
        {"{{due_date}}", "Jumat"},
        {"{{asset}}", "Laptop kantor"},
        {"{{period}}", "bulan ini"},
        {"{{summary}}", "12 tugas selesai, 3 menunggu"}};
    std::string text = recordText(record, "body_template");
    // Each search starts again at the beginning of the text, so the loop ends only because no
    // sample value contains its own placeholder. "Halo {{name}}, slip gaji {{period}}" becomes
    // "Halo Dewi Contoh, slip gaji bulan ini"; a placeholder without a sample stays as written.
    for (const auto &[variable, value] : samples)
        for (auto at = text.find(variable); at != std::string::npos; at = text.find(variable))
            text.replace(at, std::string(variable).size(), value);
    return text;
}

void waSeed(WaWorld &world)
{
    // These keys are also the list of settings that can be changed: waWrite ignores a key that is
    // not present here.
    world.config = {{"enabled", true},
                    {"api_url", "https://wa-gateway.demo.invalid"},
                    {"session_name", "velto-demo"},
                    {"max_daily_messages", 500},
                    {"min_delay_ms", 3000},
                    {"max_delay_ms", 9000},
                    {"reminder_cron", "0 8 * * 1-5"},
                    {"weekly_digest_cron", "0 7 * * 1"}};
    const std::vector<Json> defaults = waDefaults();
    world.templates = {defaults[0], defaults[1],
                       waTemplate("t-10", "Promo akhir tahun", "promo_akhir_tahun", "marketing",
                                  "manual", "Halo {{name}}! Diskon akhir tahun untuk Anda.",
                                  {"name"}, false)};
    // Gives the template list one inactive entry, which is also the one that is not a system
    // template and so can be deleted.
    world.templates.back()["is_active"] = false;
    // Each schedule carries its template's name beside the id, so a list needs no second lookup.
    // The paused one has null run times.
    world.schedules = {{{"id", "s-1"},
                        {"name", "Pengingat tugas harian"},
                        {"template_id", "t-1"},
                        {"template_name", "Pengingat tugas"},
                        {"schedule_type", "daily"},
                        {"cron_expression", nullptr},
                        {"target_type", "all_employees"},
                        {"target_config", nullptr},
                        {"is_active", true},
                        {"next_run_at", demoDay(1) + "T01:00:00.000Z"},
                        {"last_run_at", demoDay(0) + "T01:00:00.000Z"}},
                       {{"id", "s-2"},
                        {"name", "Digest tim Engineering"},
                        {"template_id", "t-2"},
                        {"template_name", "Digest mingguan"},
                        {"schedule_type", "weekly"},
                        {"cron_expression", "0 7 * * 1"},
                        {"target_type", "department"},
                        {"target_config", "{\"department\":\"Engineering\"}"},
                        {"is_active", false},
                        {"next_run_at", nullptr},
                        {"last_run_at", nullptr}}};
    // The lists have 5, 7 and 3 entries, lengths without a common factor, so a combination of
    // name, status and trigger comes back only after 105 rows. The empty name stands for a
    // recipient known by number alone.
    const char *names[] = {"Budi Santoso", "Ayu Lestari", "", "Rina Wulandari", "Agus Pratama"};
    const char *statuses[] = {"sent", "sent", "sent", "failed", "skipped", "sent", "pending"};
    const char *triggers[] = {"auto_scheduled", "manual", "event_triggered"};
    // A long history: three a day going back, newest first.
    for (int i = 0; i < 600; ++i) {
        // Traced for i = 7: status "sent", two days ago (7 / 3) at 02:15, an empty name, the
        // number 6281234510007 and the trigger "manual". The 600 rows reach back 199 days.
        const std::string status = statuses[i % 7];
        const std::string day = demoDay(-(i / 3));
        const std::string at = day + "T0" + std::to_string(1 + i % 3) + ":15:00.000Z";
        // The fields agree within a row: an empty slug falls on the same i % 3 == 1 as "manual",
        // only a sent row has "sent_at", and only a failed one has an error text.
        world.logs.push_back(
            {{"id", "log-" + std::to_string(i)},
             {"recipient_name", names[i % 5]},
             {"recipient_phone", "62812345" + std::to_string(10000 + i % 50)},
             {"message_body", i % 2 ? "Halo,\nTugas Laporan bulanan jatuh tempo Jumat."
                                    : "Ringkasan minggu ini: 12 tugas selesai."},
             {"template_slug", i % 3 == 1 ? "" : "pengingat_tugas"},
             {"trigger_type", triggers[i % 3]},
             {"status", status},
             {"sent_at", status == "sent" ? at : ""},
             {"created_at", at},
             {"error_message", status == "failed" ? "Nomor tidak terdaftar di WhatsApp" : ""}});
    }
}

void waAddLog(WaWorld &world, const std::string &name, const std::string &phone,
              const std::string &body, const std::string &slug, const char *trigger)
{
    const std::string now = demoNow();
    // Goes in at the front because the log is kept newest first and waLogs pages through it in
    // stored order. The status is "sent" at once, so the sent totals rise with the next request.
    world.logs.insert(world.logs.begin(), Json{{"id", world.nextId("log-")},
                                               {"recipient_name", name},
                                               {"recipient_phone", phone},
                                               {"message_body", body},
                                               {"template_slug", slug},
                                               {"trigger_type", trigger},
                                               {"status", "sent"},
                                               {"sent_at", now},
                                               {"created_at", now},
                                               {"error_message", ""}});
}

// Filters the whole log first and cuts the page afterwards, so "total" counts every matching row
// and a client can work out the number of pages from it.
void waLogs(const WaWorld &world, const test::RecordedRequest &req, test::Responder &r)
{
    const std::string status = queryText(req, u"status"_s).toStdString();
    const std::string trigger = queryText(req, u"trigger_type"_s).toStdString();
    const QString search = queryText(req, u"search"_s);
    Json rows = Json::array();
    for (const Json &log : world.logs) {
        if (!status.empty() && recordText(log, "status") != status)
            continue;
        if (!trigger.empty() && recordText(log, "trigger_type") != trigger)
            continue;
        // An empty search matches every row; otherwise a hit in any one of the three fields is
        // enough, whatever the case of the letters.
        bool found = search.isEmpty();
        for (const char *key : {"recipient_phone", "recipient_name", "message_body"})
            found =
                found ||
                QString::fromStdString(recordText(log, key)).contains(search, Qt::CaseInsensitive);
        if (found)
            rows.push_back(log);
    }
    // Text that is not a number converts to 0, which becomes page 1 here and 30 rows a page below.
    // A larger request is cut to 100 rows.
    const int page = std::max(1, queryText(req, u"page"_s).toInt());
    const int asked = queryText(req, u"per_page"_s).toInt();
    const int per = asked > 0 ? std::min(asked, 100) : 30;
    Json slice = Json::array();
    // Page 3 with 30 rows starts at index 60. A page past the end gives an empty list, not an
    // error.
    for (auto i = static_cast<std::size_t>((page - 1) * per);
         i < rows.size() && slice.size() < static_cast<std::size_t>(per); ++i)
        slice.push_back(rows[i]);
    r.json(200, {{"success", true}, {"data", slice}, {"meta", {{"total", rows.size()}}}});
}

Json waSummary(const WaWorld &world)
{
    // Rows still "pending" fall into none of the three totals, so these need not add up to the
    // log's length: the seeded 600 rows give 343 sent, 86 failed and 86 skipped, with 85 pending.
    const auto count = [&world](const char *status) {
        return std::count_if(world.logs.begin(), world.logs.end(),
                             [status](const Json &l) { return recordText(l, "status") == status; });
    };
    // The world is const here, and operator[] on a const JSON object requires the key to exist.
    // waSeed puts "max_daily_messages" there and waWrite can replace its value but not remove it.
    return {{"total_sent", count("sent")},
            {"total_failed", count("failed")},
            {"total_skipped", count("skipped")},
            {"sent_today", waSentToday(world)},
            {"daily_limit", world.config["max_daily_messages"]}};
}

void waGet(WaWorld &world, const test::RecordedRequest &req, test::Responder &r)
{
    const QStringList seg = segmentsAfter(req.path, kWa);
    const QString what = seg.value(0);
    if (what == u"stats"_s) {
        Json stats = {{"enabled", world.config["enabled"]},
                      {"daily_stats",
                       {{"sentToday", waSentToday(world)},
                        {"dailyLimit", world.config["max_daily_messages"]}}},
                      {"account", Json::object()}};
        // In any other session state the account stays an empty object, as no number is connected.
        if (world.sessionStatus == "WORKING")
            stats["account"] = {{"pushName", "Velto Demo"}, {"id", "6281100000000@c.us"}};
        return r.json(200, waOk(stats));
    }
    if (what == u"status"_s) {
        // Plays the phone's part in the pairing: the first status request after the code was
        // fetched turns the session to "WORKING", before the answer is built, so that same answer
        // already reports it.
        if (world.qrShown && world.sessionStatus == "SCAN_QR_CODE") {
            world.sessionStatus = "WORKING";
            world.qrShown = false;
        }
        return r.json(
            200,
            waOk({{"session",
                   {{"name", world.config["session_name"]}, {"status", world.sessionStatus}}}}));
    }
    // With no number stored the answer is an empty object, without a "phone" key.
    if (what == u"phone"_s)
        return r.json(200,
                      waOk(world.phone.empty() ? Json::object() : Json{{"phone", world.phone}}));
    if (what == u"qr"_s) {
        // A code exists only between a start and the pairing; in the other states the request is a
        // conflict.
        if (world.sessionStatus != "SCAN_QR_CODE")
            return waFail(r, 409, "Sesi tidak sedang menunggu pemindaian QR.");
        // This GET changes state: without the mark the status would stay at "SCAN_QR_CODE" for
        // good.
        world.qrShown = true;
        return r.json(
            200, waOk({{"qr", "data:image/png;base64," + world.qrPng.toBase64().toStdString()}}));
    }
    if (what == u"config"_s) {
        // Works on a copy, so that "api_key_set" goes into the answer without becoming a stored
        // setting.
        Json config = world.config;
        config["api_key_set"] = world.hasKey;
        return r.json(200, waOk(config));
    }
    // The size test keeps longer paths out of the list branch; they fall through to the 404 at the
    // end.
    if (what == u"templates"_s && seg.size() == 1) {
        const std::string category = queryText(req, u"category"_s).toStdString();
        Json rows = Json::array();
        for (const Json &t : world.templates)
            if (category.empty() || recordText(t, "category") == category)
                rows.push_back(t);
        return r.json(200, waOk(rows));
    }
    if (what == u"schedules"_s && seg.size() == 1)
        return r.json(200, waOk(world.schedules));
    if (what == u"logs"_s && seg.size() == 1)
        return waLogs(world, req, r);
    if (what == u"logs"_s && seg.value(1) == u"summary"_s)
        return r.json(200, waOk(waSummary(world)));
    waFail(r, 404, "Tidak ditemukan");
}

void waTemplateWrite(WaWorld &world, const QStringList &seg, const test::RecordedRequest &req,
                     const Json &body, test::Responder &r)
{
    // Tested before the lookup by id, which would otherwise take "generate-defaults" for a
    // template's id and answer 404.
    if (seg.size() == 2 && seg[1] == u"generate-defaults"_s) {
        int inserted = 0;
        // Adds only what is absent, so the call can be repeated: in a fresh world it inserts t-3
        // and t-4 and answers 2, and the next time 0.
        for (const Json &t : waDefaults())
            if (!waFind(world.templates, recordText(t, "id"))) {
                world.templates.push_back(t);
                ++inserted;
            }
        return r.json(200, waOk({{"inserted_count", inserted}}));
    }
    if (seg.size() == 1 && req.method == "POST") {
        Json made = body;
        // Set after the body is copied, so values sent for these two keys are replaced.
        made["id"] = world.nextId("t-");
        made["is_system"] = false;
        world.templates.push_back(made);
        return r.json(201, waOk(made));
    }
    // A path without an id leaves this null and ends in the same 404 as an unknown id.
    Json *found = seg.size() >= 2 ? waFind(world.templates, seg[1].toStdString()) : nullptr;
    if (!found)
        return waFail(r, 404, "Template tidak ditemukan");
    if (seg.size() == 3 && seg[2] == u"preview"_s)
        return r.json(200, waOk({{"preview", waPreview(*found)}}));
    if (req.method == "PUT") {
        // A PUT merges: keys that the body lacks keep their values. For a system template a new
        // name is passed over without an error while the other keys are still taken.
        const bool system = found->value("is_system", false);
        for (auto it = body.begin(); it != body.end(); ++it)
            if (!(system && it.key() == "name"))
                (*found)[it.key()] = *it;
        return r.json(200, waOk(*found));
    }
    if (found->value("is_system", false))
        return waFail(r, 403, "Template sistem tidak dapat dihapus.");
    // Copied out first, because remove_if moves rows about within the array and "found" would then
    // no longer point to the row to compare with.
    const std::string id = recordText(*found, "id");
    world.templates.erase(
        std::remove_if(world.templates.begin(), world.templates.end(),
                       [&id](const Json &t) { return recordText(t, "id") == id; }),
        world.templates.end());
    r.json(200, {{"success", true}});
}

void waScheduleWrite(WaWorld &world, const QStringList &seg, const test::RecordedRequest &req,
                     const Json &body, test::Responder &r)
{
    // Returns the schedule with the current name of its template filled in. With an unknown
    // template id the record stays as it was sent. The name is taken when the schedule is saved,
    // so renaming the template later does not change it.
    const auto named = [&world](Json schedule) {
        if (const Json *t = waFind(world.templates, recordText(schedule, "template_id")))
            schedule["template_name"] = (*t)["name"];
        return schedule;
    };
    if (seg.size() == 1 && req.method == "POST") {
        Json made = named(body);
        made["id"] = world.nextId("s-");
        // The first run is set to tomorrow at 01:00 UTC, whatever the schedule's type or cron
        // expression.
        made["next_run_at"] = demoDay(1) + "T01:00:00.000Z";
        made["last_run_at"] = nullptr;
        world.schedules.push_back(made);
        return r.json(201, waOk(made));
    }
    Json *found = seg.size() >= 2 ? waFind(world.schedules, seg[1].toStdString()) : nullptr;
    if (!found)
        return waFail(r, 404, "Jadwal tidak ditemukan");
    // A body without "is_active" switches the schedule off. A value that is not a boolean makes
    // value() throw, which the handler in installDemoWhatsApp turns into a 400.
    if (seg.size() == 3 && seg[2] == u"toggle"_s) {
        (*found)["is_active"] = body.value("is_active", false);
        return r.json(200, waOk(*found));
    }
    if (seg.size() == 3 && seg[2] == u"trigger"_s) {
        // The template may have been deleted since, so null is allowed for: the log rows then have
        // an empty text and slug. The pointer stays good through the loop because waAddLog grows
        // the log, not the templates.
        const Json *t = waFind(world.templates, recordText(*found, "template_id"));
        for (const char *name : {"Budi Santoso", "Ayu Lestari", "Rina Wulandari"})
            waAddLog(world, name, "6281234510001", t ? waPreview(*t) : "",
                     t ? recordText(*t, "slug") : "", "auto_scheduled");
        (*found)["last_run_at"] = demoNow();
        // Must match the number of names in the loop above.
        return r.json(200, waOk({{"queued", 3}}));
    }
    if (req.method == "PUT") {
        // Unlike a template's PUT, this one replaces the whole record, so keys that the body lacks
        // are gone afterwards. The id is saved first and put back, or later requests could not
        // find the schedule.
        const Json id = (*found)["id"];
        *found = named(body);
        (*found)["id"] = id;
        return r.json(200, waOk(*found));
    }
    const std::string id = recordText(*found, "id");
    world.schedules.erase(
        std::remove_if(world.schedules.begin(), world.schedules.end(),
                       [&id](const Json &s) { return recordText(s, "id") == id; }),
        world.schedules.end());
    r.json(200, {{"success", true}});
}

void waWrite(WaWorld &world, const test::RecordedRequest &req, test::Responder &r)
{
    const QStringList seg = segmentsAfter(req.path, kWa);
    // A DELETE or an empty body becomes an empty object, so the code below can look up keys and
    // loop over it without a special case.
    const Json body = req.method == "DELETE" || req.body.isEmpty() ? Json::object() : req.json();
    const QString what = seg.value(0);
    if (what == u"session"_s) {
        // Only "start" leads to pairing; any other action, or none, stops the session.
        world.sessionStatus = seg.value(1) == u"start"_s ? "SCAN_QR_CODE" : "STOPPED";
        // Forgets a code fetched in an earlier round; otherwise a restarted session would count as
        // paired before its new code was shown.
        world.qrShown = false;
        return r.json(200, waOk({{"status", world.sessionStatus}}));
    }
    if (what == u"phone"_s) {
        // Anything but a string, a missing key or null included, clears the number.
        world.phone = body.contains("phone") && body["phone"].is_string()
                          ? body["phone"].get<std::string>()
                          : std::string();
        return r.json(200, waOk({{"phone", world.phone}}));
    }
    if (what == u"config"_s) {
        for (auto it = body.begin(); it != body.end(); ++it) {
            // The key is stored but never answered; an empty one keeps the stored key.
            if (it.key() == "api_key")
                world.hasKey = world.hasKey || (it->is_string() && !it->get<std::string>().empty());
            else if (world.config.contains(it.key()))
                world.config[it.key()] = *it;
        }
        Json config = world.config;
        config["api_key_set"] = world.hasKey;
        return r.json(200, waOk(config));
    }
    if (what == u"send"_s) {
        const std::string phone = recordText(body, "phone");
        const std::string message = recordText(body, "message");
        // Checked before anything is logged, so a refused send leaves the counts as they were.
        if (phone.empty() || message.empty())
            return waFail(r, 422, "Nomor dan pesan wajib diisi.");
        // A quick send has no recipient name and no template, so both stay empty in its log row.
        waAddLog(world, "", phone, message, "", "manual");
        return r.json(200, waOk({{"queued", true}}));
    }
    if (what == u"templates"_s)
        return waTemplateWrite(world, seg, req, body, r);
    if (what == u"schedules"_s)
        return waScheduleWrite(world, seg, req, body, r);
    waFail(r, 404, "Tidak ditemukan");
}

} // namespace

void installDemoWhatsApp(test::FakeBackend &backend, const QString &dataDir)
{
    // Each of the five handlers holds a share of this pointer, so they all see the same state and
    // it lives on after this function returns.
    auto world = std::make_shared<WaWorld>();
    waSeed(*world);
    QFile qr(QDir(dataDir).filePath(u"wa_pairing_qr.png"_s));
    // If the image cannot be read the bytes stay empty, and the QR request still answers, with a
    // data URL that has nothing after its header.
    if (qr.open(QIODevice::ReadOnly))
        world->qrPng = qr.readAll();
    const QString base = QString::fromUtf16(kWa) + u"/"_s;
    for (const QByteArray method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        backend.onPrefix(
            method, base, [world, method](const test::RecordedRequest &req, test::Responder r) {
                // A JSON value of the wrong type throws deep inside the functions above; caught
                // here, it costs one request a 400 answer. Changes made before the throw remain.
                try {
                    if (method == "GET")
                        waGet(*world, req, r);
                    else
                        waWrite(*world, req, r);
                } catch (const std::exception &) {
                    r.json(400, {{"success", false}, {"message", "Permintaan tidak valid."}});
                }
            });
}

} // namespace velto::demo
