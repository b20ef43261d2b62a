/*
 * Answers the insights requests of the demo backend from memory: due-date reminders, the tender
 * radar and the project dashboards. installDemoInsights fills one InsightsWorld with made-up rows
 * and registers a single handler under two path prefixes; the handler splits the path and hands
 * the remaining segments to the function of the area, which reads or changes the shared world.
 * Rows are loose JSON objects found by their text id. Seeding order matters, because some rows are
 * reached by position or by an id the running counter gives them. Long jobs have no timer of their
 * own: status reads count them down.
 */
#include "tools/demo_backend/demo_insights.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_letters.h"
#include "tools/demo_backend/demo_records.h"
#include "tools/demo_backend/demo_world.h"

#include <QDate>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Routes under this prefix answer in the success/data envelope that ok() and fail() build. Those
// under kMain answer plain objects, with "error" as a bare string.
constexpr char16_t kCenter[] = u"/center/api/v1/insights";
constexpr char16_t kMain[] = u"/insights";

// The whole mutable state behind the handlers. The one instance is shared by each registered
// route, so a change made through one request shows in the next, for example a reminder added by a
// scan appears in the reminder list. Nothing is written to disk.
struct InsightsWorld
{
    std::string meName; // the signed-in user, who reviews and records the obligations
    std::string meId;   // her Center id, as the assignee list names her
    std::string meEmail;
    Json items = Json::array();
    Json tenders = Json::array();
    Json presets = Json::array();
    // The four maps gain an empty (null) entry when operator[] looks up a project that has none.
    // Looping over a null value does nothing, so readers may use such an entry like an empty list.
    std::map<std::string, Json> risks;    // by project id
    std::map<std::string, Json> costs;    // by project id
    std::map<std::string, Json> reports;  // by project id
    std::map<std::string, Json> settings; // by project id
    // The Center's projects as their boards hold them (leaders, members, open cards).
    std::function<Json()> boards;
    // The days the company does not work (holidays of the demo's calendar).
    std::function<bool(const QDate &)> dayOff;
    // One counter serves the ids of each row type, whatever the prefix. It is raised before use,
    // so the first id is 501: the 16 seeded reminders take cr-501 to cr-516, the nine tenders
    // td-517 to td-525 and the separate plan td-526. The dashboard names cr-501 literally, so
    // changing this start value or the seeding order breaks that link.
    int counter = 500;
    int scanPolls = -1; // polls left while a scan runs; -1: none ran
    Json scanReport;
    // Counts the status reads left in a radar run, like scanPolls: above zero a run is going on, 0
    // means the last one ended, -1 that none was started.
    int runPolls = -1;
    // The user's own notice settings; "team" below has the same keys. The settings route merges
    // sent keys into them one by one, so a key that is not sent keeps its value.
    Json notify = {{"new_tender", true},       {"new_plan", true}, {"opened", true},
                   {"non_competitive", false}, {"digest", true},   {"min_score", 60}};
    Json team = {{"new_tender", true},       {"new_plan", false}, {"opened", true},
                 {"non_competitive", false}, {"digest", true},    {"min_score", 50}};
    // A source is in one of two lists: here when it can be read, in "unavailable" when it is
    // blocked or wants a login. checkSource moves a row from the second to the first.
    Json sources = Json::array();
    Json unavailable = Json::array();
    // Kept as an object with a nested "center" part, because tenderRun adds to the figures inside
    // it when a run ends.
    Json lastRun = Json::object();

    // Also raises the counter, so an id is used up even when the row that asked for it is thrown
    // away.
    std::string nextId(const char *prefix) { return prefix + std::to_string(++counter); }
};

// Wraps an answer as success plus data. It takes its argument by value and moves it in, so a
// caller's named object is copied and stays as it was.
Json ok(Json data)
{
    return {{"success", true}, {"data", std::move(data)}};
}

// The error counterpart of ok(): the HTTP status differs per case, while the error code inside
// stays the same and the message is text for the user.
void fail(test::Responder &r, int status, const char *message)
{
    r.json(status, {{"success", false}, {"error", {{"code", "DEMO"}, {"message", message}}}});
}

// One entry of a record's history, stamped with the moment of the call. The note stays null unless
// given; tender events pass an object there, reminder events a text from the request.
Json event(const char *action, const std::string &actor, Json note = nullptr)
{
    return {{"action", action}, {"actor_name", actor}, {"created_at", demoNow()}, {"note", note}};
}

// Days from today to the due date: 12 for a date twelve days ahead, -4 for one four days past. A
// missing or unreadable date gives 0, the same as due today, so callers cannot tell the two apart
// by this number.
int daysLeft(const Json &item)
{
    const QDate due =
        QDate::fromString(QString::fromStdString(recordText(item, "due_date")), Qt::ISODate);
    return due.isValid() ? static_cast<int>(demoToday().daysTo(due)) : 0;
}

// Works on a copy and adds the figure for the answer. The stored row has no days_left of its own
// from here, since the number would be out of date the next day.
Json withDays(Json item)
{
    item["days_left"] = daysLeft(item);
    return item;
}

// Returns a pointer into the list itself, so that callers can change the row in place, or null
// when no id matches. A later push_back or erase on the same list can move the rows and leave the
// pointer stale; callers that do either look the row up again or finish with it first.
Json *findById(Json &list, const std::string &id)
{
    for (Json &row : list)
        if (recordText(row, "id") == id)
            return &row;
    return nullptr;
}

// Must run before the other seeds that draw ids, as its first row has to become cr-501. The rows
// cover the statuses the routes tell apart: nine active, four in review, and one each of done,
// dismissed and renewed.
void seedCompliance(InsightsWorld &w)
{
    struct Seed
    {
        // Plain C strings, so comparing two of them with == would compare addresses. The code
        // below wraps one side in std::string to compare the text.
        const char *kind, *category, *status, *title, *reference, *client, *project, *method;
        // Days from today, negative for the past, so the demo shows the same spread of near and
        // late dates whenever it runs.
        int due;
        // Zero stands for "no amount" and becomes null in the row, not a sum of 0.
        long long amount;
    };
    const Seed seeds[] = {
        {"contract_end", "contract", "active", "Kontrak Renovasi Kantor Pusat", "SPK/041/2026",
         "Dinas PUPR Kota Bekasi", "Renovasi Kantor Pusat", "manual", 12, 1850000000},
        {"payment_due", "finance", "active", "Termin 2 Gudang Cikarang", "INV/042/02",
         "PT Mitra Bangun Persada", "Gudang Cikarang", "rule", 5, 420000000},
        {"retention_release", "finance", "active", "Pencairan retensi Sistem Antrian", "RET/007",
         "Kementerian Kesehatan", "Sistem Antrian", "rule", 45, 95000000},
        {"warranty_end", "contract", "active", "Masa pemeliharaan Audit Aset", "BAPP/056",
         "Lembaga Riset Nusantara", "", "manual", -4, 0},
        {"certificate", "certificate", "active", "SBU Konstruksi BG009", "SBU-0912-2023", "", "",
         "manual", 28, 0},
        {"license", "certificate", "active", "NIB dan izin usaha", "NIB 8120001234567", "", "",
         "manual", 160, 0},
        {"expert_certificate", "certificate", "active", "SKK Ahli Muda Sipil - Sari Puspita",
         "SKK-21-0456", "", "", "manual", 70, 0},
        {"guarantee", "finance", "active", "Jaminan pelaksanaan Gudang Cikarang", "JP-BNI-2291",
         "PT Mitra Bangun Persada", "Gudang Cikarang", "manual", 1, 210000000},
        {"insurance", "certificate", "active", "BPJS Ketenagakerjaan proyek K3", "BPJS-58-2026", "",
         "Pelatihan K3 Lapangan", "manual", 0, 0},
        {"addendum", "contract", "review", "Addendum waktu Renovasi Kantor Pusat", "ADD-01/041",
         "Dinas PUPR Kota Bekasi", "Renovasi Kantor Pusat", "llm", 34, 0},
        {"bast_deadline", "contract", "review", "Batas BAST Sistem Antrian", "BAST/007",
         "Kementerian Kesehatan", "Sistem Antrian", "llm", 18, 0},
        {"tax", "finance", "review", "Perpanjangan PKP", "PKP-2024-118", "", "", "rule", 52, 0},
        {"certificate", "certificate", "review", "ISO 9001:2015", "QMS-77812", "", "", "llm", 95,
         0},
        {"legal", "certificate", "done", "Perubahan akta domisili", "AHU-0045", "", "", "manual",
         -30, 0},
        {"contract_end", "contract", "dismissed", "Kontrak sewa alat berat (batal)", "SW-12",
         "PT Energi Nusantara (Persero)", "", "rule", 20, 0},
        {"other", "", "renewed", "Sertifikat laik fungsi gudang", "SLF-2025-03", "", "", "manual",
         -90, 0},
    };
    for (const Seed &s : seeds) {
        // Fills in what the seed leaves out. The start lies 365 days before the due date; issuer
        // and holder exist just for the certificate category; confidence, excerpt and source
        // documents just for rows whose method is "llm". The history opens with "created" by a
        // person for manual rows and with "detected" by nobody for the rest.
        Json item = {
            {"id", w.nextId("cr-")},
            {"kind", s.kind},
            {"category", s.category},
            {"status", s.status},
            {"title", s.title},
            {"due_date", demoDay(s.due)},
            {"start_date", demoDay(s.due - 365)},
            {"reference_number", s.reference},
            {"issuer", s.category == std::string("certificate") ? "LPJK" : ""},
            {"holder", s.category == std::string("certificate") ? "PT Velto Demo" : ""},
            {"client_name", s.client},
            {"project_name", s.project},
            {"amount", s.amount ? Json(s.amount) : Json()},
            {"currency", "IDR"},
            {"owner_name", "Sari Puspita"},
            {"owner_role", s.category == std::string("finance") ? "finance" : "admin"},
            {"remind_days", Json::array({90, 30, 7, 1})},
            {"method", s.method},
            {"confidence", s.method == std::string("llm") ? Json(0.86) : Json()},
            {"description", ""},
            {"source_excerpt", s.method == std::string("llm")
                                   ? "… berlaku sampai dengan tanggal yang ditetapkan …"
                                   : ""},
            {"source_doc_ids", s.method == std::string("llm")
                                   ? Json::array({"doc-7781", "doc-7790"})
                                   : Json::array()},
            {"events",
             Json::array({event(s.method == std::string("manual") ? "created" : "detected",
                                s.method == std::string("manual") ? "Sari Puspita" : "")})}};
        w.items.push_back(item);
    }
}

// The position of a row counts here: the lines after the loop and detailTenders address tenders by
// index. A new seed belongs at the end, together with a new entry in the arrays of detailTenders.
void seedTenders(InsightsWorld &w)
{
    struct Seed
    {
        const char *status, *title, *agency, *source, *opportunity, *phase, *method;
        // The deadline is in days from today, and -5 is a tender that has already closed.
        int score, deadline;
        long long hps;
    };
    const Seed seeds[] = {
        {"baru", "Konsultan Pengawas Jalan Lingkar Bekasi", "Dinas PUPR Kota Bekasi", "spse",
         "layak", "", "Seleksi", 86, 9, 2400000000},
        {"baru", "Renovasi Gedung Puskesmas Tambun", "Dinas Kesehatan Kab. Bekasi", "spse",
         "perlu_cek", "", "Tender", 64, 3, 1250000000},
        {"baru", "Pengadaan Rak Gudang Logistik", "PT Energi Nusantara (Persero)", "sirup", "",
         "rencana", "Belum diketahui", 52, 30, 0},
        {"baru", "Sistem Informasi Antrian RSUD", "Kementerian Kesehatan", "spse", "layak", "",
         "Tender Cepat", 78, 1, 680000000},
        {"baru", "Penataan Taman Kota Harapan", "Dinas Lingkungan Hidup", "sirup", "tertutup", "",
         "Pengadaan Langsung", 31, 15, 180000000},
        {"dipantau", "Pembangunan Laboratorium Riset", "Lembaga Riset Nusantara", "spse", "layak",
         "", "Tender", 81, 12, 5200000000},
        {"dipantau", "Pemeliharaan Gedung Kantor Wilayah", "Kementerian Kesehatan", "manual",
         "perlu_cek", "", "Tender", 58, 6, 900000000},
        {"ikut", "Rehabilitasi Saluran Drainase", "Dinas PUPR Kota Bekasi", "spse", "layak", "",
         "Tender", 74, 2, 1600000000},
        {"lewat", "Pengadaan Mebel Kantor", "Koperasi Karyawan Velto", "spse", "tertutup", "",
         "E-Purchasing", 22, -5, 150000000},
    };
    for (const Seed &s : seeds) {
        // The budget (pagu) is the estimate plus a tenth, 2,400,000,000 giving 2,640,000,000; a
        // seed without an estimate gets a null hps and a fixed 800,000,000. The badge code is the
        // counter times 37, read after the id above it has raised the counter, so td-517 has code
        // 19129.
        Json tender = {
            {"id", w.nextId("td-")},
            {"status", s.status},
            {"title", s.title},
            {"agency", s.agency},
            {"satker", ""},
            {"phase", s.phase},
            {"score", s.score},
            {"opportunity", s.opportunity},
            {"method_label", s.method},
            {"hps", s.hps ? Json(s.hps) : Json()},
            {"pagu", s.hps ? Json(s.hps + s.hps / 10) : Json(800000000)},
            {"deadline_at", demoDay(s.deadline) + "T10:00:00Z"},
            {"assigned_name", std::string(s.status) == "ikut" ? "Agus Pratama" : ""},
            {"badges", Json::array({{{"kind", s.source},
                                     {"label", std::string(s.source) == "sirup"  ? "SiRUP"
                                               : std::string(s.source) == "spse" ? "LPSE Bekasi"
                                                                                 : "Manual"},
                                     {"url", "https://lpse.demo.invalid/paket"},
                                     {"code", std::to_string(w.counter * 37)}}})}};
        w.tenders.push_back(tender);
    }
    // The signed-in person leads one package, so that "mine only" has a row of her own; two
    // packages fall in the company's own sectors.
    w.tenders[5]["assigned_name"] = w.meName;
    // The sector filter compares with this field. Rows without it drop out as soon as a sector is
    // asked for.
    w.tenders[2]["sector"] = "arsip";
    w.tenders[3]["sector"] = "digitalisasi";
    // A preset stores query parameters by name, here the opportunity filter of the tender list.
    w.presets = Json::array({{{"id", "ps-1"},
                              {"name", "Layak dikejar"},
                              {"params", {{"opportunity", "layak"}}},
                              {"default", false}}});
}

// Only project 41 gets risks, costs and a report; the other projects start with none, which
// exercises the dashboards with empty lists.
void seedProjects(InsightsWorld &w)
{
    // Neither risk is closed and one is "high", so the dashboard of this project first reports two
    // open risks, one of them high.
    w.risks["41"] = Json::array({{{"id", "rk-1"},
                                  {"kind", "risk"},
                                  {"title", "Keterlambatan material keramik"},
                                  {"severity", "high"},
                                  {"status", "open"},
                                  {"owner_id", "7"},
                                  {"owner_name", "Agus Pratama"},
                                  {"due_date", demoDay(6)},
                                  {"description", "Cari pemasok kedua."}},
                                 {{"id", "rk-2"},
                                  {"kind", "issue"},
                                  {"title", "Izin kerja malam belum keluar"},
                                  {"severity", "medium"},
                                  {"status", "mitigating"},
                                  {"owner_id", "12"},
                                  {"owner_name", "Sari Puspita"},
                                  {"due_date", demoDay(2)}}});
    // Together 128,000,000, which is the "actual" figure of the budget panel until costs are added
    // or deleted.
    w.costs["41"] = Json::array({{{"id", "cs-1"},
                                  {"category", "Material"},
                                  {"cost_date", demoDay(-5)},
                                  {"description", "Keramik lantai dua"},
                                  {"amount", 86000000}},
                                 {{"id", "cs-2"},
                                  {"category", "Tenaga kerja"},
                                  {"cost_date", demoDay(-2)},
                                  {"description", "Upah mingguan"},
                                  {"amount", 42000000}}});
    // The seeded report covers last week and was made on this week's Monday. Monday is dayOfWeek
    // 1: on a Wednesday (3) the made-on date is two days back and the week start nine.
    w.reports["41"] =
        Json::array({{{"id", "wr-1"},
                      {"week_start", demoDay(-7 - (demoToday().dayOfWeek() - 1))},
                      {"generated_at", demoDay(-(demoToday().dayOfWeek() - 1)) + "T00:00:00Z"},
                      {"status", "ready"}}});
}

// The fixed part of a project. The live part, such as leaders, members and open cards, comes from
// the boards and is matched by id.
struct ProjectSeed
{
    const char *id, *name, *client, *location, *status;
    // Days from today, where 0 means no deadline and is answered as null.
    int deadline;
    // A zero contract or budget means "not known". It is answered as null, and a zero budget also
    // hides the budget panel.
    long long contract, budget;
};

// The vector is built on first use and never changed afterwards, so iterators and references into
// it stay valid for the whole run; projects() relies on that when it keeps an iterator to the
// project asked for.
const std::vector<ProjectSeed> &projectSeeds()
{
    static const std::vector<ProjectSeed> seeds = {
        {"41", "Renovasi Kantor Pusat", "Dinas PUPR Kota Bekasi", "Kantor Pusat", "active", 21,
         1850000000, 1400000000},
        {"42", "Gudang Cikarang", "PT Mitra Bangun Persada", "Kawasan Industri Cikarang", "active",
         -3, 950000000, 700000000},
        {"7", "Sistem Antrian", "Kementerian Kesehatan", "", "active", 45, 680000000, 500000000},
        {"58", "Pelatihan K3 Lapangan", "", "Gedung Selatan", "active", 0, 0, 0},
    };
    return seeds;
}

// Adds up the costs of a project, 0 for one without any. The world is const here, so the lookup
// goes through find(), as operator[] would have to insert a missing entry.
double costSum(const InsightsWorld &w, const std::string &id)
{
    double sum = 0;
    const auto it = w.costs.find(id);
    if (it != w.costs.end())
        for (const Json &c : it->second)
            sum += c.value("amount", 0.0);
    return sum;
}

// One project's board as the Center holds it, or an object without figures.
Json boardOf(const InsightsWorld &w, const std::string &id)
{
    // The boards are asked for anew on each call, so a change there shows at once. Without a
    // boards function the loop runs over an empty array.
    for (const Json &b : w.boards ? w.boards() : Json::array())
        if (b.value("id", "") == id)
            return b;
    // An empty object rather than null, because callers read it with value() and a default, which
    // throws on anything but an object.
    return Json::object();
}

// This week's hours of each member of a project, as the timesheets of its people add up.
std::vector<std::pair<std::string, int>> weekMinutes(const Json &board, const std::string &id)
{
    // The hours are computed, not recorded. The same board and id give the same figures each time,
    // which keeps the project list and the dashboard in agreement.
    std::vector<std::pair<std::string, int>> out;
    // The sum of the character codes of the id, so that projects differ from one another: "41"
    // gives 52 + 49 = 101.
    int salt = 0;
    for (const char c : id)
        salt += c;
    int j = 0;
    // Each member gets between 14 and 36 whole hours. For project 41 the first has 14 + 101 % 23 =
    // 23 hours, 1380 minutes, and the second 14 + 108 % 23 = 30 hours, 1800 minutes. The order of
    // the members decides who gets which figure.
    for (const Json &name : board.value("members", Json::array()))
        out.emplace_back(name.get<std::string>(), 60 * (14 + (j++ * 7 + salt) % 23));
    return out;
}

// Puts together the answer for one project and one week. Reading is not free of effects: it also
// moves reports that are being made one step on, which is why the world is not const.
Json dashboard(InsightsWorld &w, const ProjectSeed &p, const QString &week)
{
    // Any day of the wanted week will do. A missing or unreadable date falls back to today, and
    // the line after the check steps back to the Monday of that week: for a Wednesday, day 3, that
    // is two days.
    QDate monday = QDate::fromString(week, Qt::ISODate);
    if (!monday.isValid())
        monday = demoToday();
    monday = monday.addDays(-(monday.dayOfWeek() - 1));
    const std::string id = p.id;
    Json days = Json::array();
    Json byDay = Json::array();
    const Json board = boardOf(w, p.id);
    const auto people = weekMinutes(board, p.id);
    // The total is summed from the same list that feeds the per-person rows, so the two cannot
    // disagree.
    int minutes = 0;
    Json byUser = Json::array();
    for (const auto &[name, m] : people) {
        minutes += m;
        byUser.push_back({{"name", name}, {"minutes", m}});
    }
    // Dates are compared as text from here on. That works because ISO dates put the year first and
    // pad month and day with zeros.
    const std::string today = demoDay(0);
    const std::string horizon = demoDay(14);
    Json overdueList = Json::array();
    Json dueSoon = Json::array();
    // Sorts the open cards into late and coming ones. Due today is not late but coming, the
    // fourteenth day ahead still counts, and later cards go into neither list. Cards without a
    // date are skipped.
    for (const Json &t : board.value("open", Json::array())) {
        const Json due = t.value("due_date", Json());
        if (!due.is_string())
            continue;
        // A copy, so that the source mark does not reach the board's own card.
        Json row = t;
        row["source"] = "kanban";
        if (due.get<std::string>() < today)
            overdueList.push_back(row);
        else if (due.get<std::string>() <= horizon)
            dueSoon.push_back(row);
    }
    // The lists show the nearest few, the counts all of them.
    const auto nearest = [](Json &list, std::size_t keep) {
        // Earliest date first. The sort is stable, so cards due on the same day stay in the order
        // of the board.
        std::stable_sort(list.begin(), list.end(), [](const Json &a, const Json &b) {
            return a.value("due_date", "") < b.value("due_date", "");
        });
        // Cuts off the tail just when there is one; shorter lists are left as they are.
        if (list.size() > keep)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
    };
    // Has to be read before the list is cut below: with eight cards due in the next two weeks the
    // count says 8 while the list shows three.
    const std::size_t dueNext = dueSoon.size();
    nearest(overdueList, 5);
    nearest(dueSoon, 3);
    // These keys decide what is totalled. A column added to the day rows needs an entry here as
    // well, or the loop below passes over it.
    Json totals = {{"hadir", 0}, {"terlambat", 0}, {"izin", 0},
                   {"sakit", 0}, {"cuti", 0},      {"alpha", 0}};
    // Monday to Friday. Present and late add up to five each working day, with one person on leave
    // on Thursday and one absent on Friday. A week without holidays totals 23 present, 2 late, 1
    // on leave and 1 absent.
    for (int d = 0; d < 5; ++d) {
        const QDate date = monday.addDays(d);
        const std::string day = date.toString(Qt::ISODate).toStdString();
        // On a holiday the team stays home: nobody is present, late or absent.
        const bool off = w.dayOff && w.dayOff(date);
        Json row = {{"date", day},
                    {"hadir", off ? 0 : 5 - d % 2},
                    {"terlambat", off ? 0 : d % 2},
                    {"izin", !off && d == 3 ? 1 : 0},
                    {"sakit", 0},
                    {"cuti", 0},
                    {"alpha", !off && d == 4 ? 1 : 0}};
        // Walks the keys of the totals and reads the same key from the day, taking 0 when the day
        // lacks it.
        for (auto it = totals.begin(); it != totals.end(); ++it)
            *it = it->get<int>() + row.value(it.key(), 0);
        days.push_back(std::move(row));
        // The week's hours spread over its days, the last day taking what is left.
        byDay.push_back(
            {{"date", day}, {"minutes", d < 4 ? minutes / 5 : minutes - 4 * (minutes / 5)}});
    }
    // Reports asked for are made by the time the dashboard is read again.
    Json &reports = w.reports[id];
    // A report takes two reads to get ready: the first marks a "generating" one as seen and still
    // shows it so, the second turns it to "ready". The test for seen comes first, so a single read
    // cannot do both steps.
    for (Json &r : reports)
        if (r.value("status", "") == "generating" && r.value("seen", false))
            r["status"] = "ready";
        else if (r.value("status", "") == "generating")
            r["seen"] = true;
    Json risks = w.risks[id];
    int open = 0;
    int high = 0;
    // Closed risks stay in the list but out of both numbers. "High" also counts critical ones and
    // is a part of the open number, not an addition to it.
    for (const Json &r : risks)
        if (r.value("status", "") != "closed") {
            ++open;
            if (r.value("severity", "") == "high" || r.value("severity", "") == "critical")
                ++high;
        }
    const double actual = costSum(w, id);
    Json breakdown = Json::array();
    // Groups the costs by category; std::map puts the labels in alphabetical order. For the seeds
    // of project 41 this gives Material 86,000,000 and Tenaga kerja 42,000,000, adding up to the
    // actual figure.
    std::map<std::string, double> byCategory;
    for (const Json &c : w.costs[id])
        byCategory[c.value("category", "")] += c.value("amount", 0.0);
    for (const auto &[label, amount] : byCategory)
        breakdown.push_back({{"label", label}, {"amount", amount}});
    Json publicReports = Json::array();
    // Loops over copies: "seen" is bookkeeping of the server and is removed from the answer, while
    // the stored report must keep it for the next read.
    for (Json r : reports) {
        r.erase("seen");
        publicReports.push_back(r);
    }
    // Worked through for the seeded project 41: a budget of 1,400,000,000 less 128,000,000 leaves
    // 1,272,000,000, and about 9.14 percent is used. With a budget of 0 the percentage is null,
    // which also avoids dividing by zero. Four fifths of the minutes are billable, in whole
    // minutes. Attendance is marked as not available for project 7. The task counts come from the
    // board, the two task lists from the sorting above.
    return {
        {"project",
         {{"name", p.name},
          {"client_name", p.client},
          {"location_name", p.location},
          {"deadline", p.deadline ? Json(demoDay(p.deadline)) : Json()},
          {"status", p.status}}},
        {"can",
         {{"edit_settings", true},
          {"manage_budget", true},
          {"edit_risks", true},
          {"generate_report", true}}},
        {"period",
         {{"week_start", monday.toString(Qt::ISODate).toStdString()},
          {"from", monday.toString(Qt::ISODate).toStdString()},
          {"to", monday.addDays(6).toString(Qt::ISODate).toStdString()}}},
        {"attendance",
         {{"available", std::string(p.id) != "7"},
          {"rate", 0.86},
          {"team_size", 6},
          {"reason", ""},
          {"days", days},
          {"totals", totals}}},
        {"timesheet",
         {{"minutes", minutes},
          {"billable_minutes", minutes * 4 / 5},
          {"people", people.size()},
          {"entries", 5 * people.size()},
          {"by_day", byDay},
          {"by_user", byUser}}},
        {"tasks",
         {{"overdue", board.value("tasks_overdue", 0)},
          {"open", board.value("tasks_open", 0)},
          {"done_week", 4},
          {"due_next_14", dueNext},
          {"overdue_list", overdueList},
          {"due_soon", dueSoon}}},
        {"budget",
         {{"visible", p.budget > 0},
          {"contract_value", p.contract ? Json(p.contract) : Json()},
          {"budget", p.budget ? Json(p.budget) : Json()},
          {"actual", actual},
          {"remaining", static_cast<double>(p.budget) - actual},
          {"pct_used", p.budget ? Json(actual * 100.0 / static_cast<double>(p.budget)) : Json()},
          {"breakdown", breakdown}}},
        {"risks", {{"open", open}, {"high", high}, {"items", risks}}},
        {"deadlines", Json::array({{{"kind", "project"},
                                    {"title", std::string("Serah terima ") + p.name},
                                    {"date", p.deadline ? Json(demoDay(p.deadline)) : Json()},
                                    {"ref_id", ""}},
                                   {{"kind", "compliance"},
                                    {"title", "Kontrak Renovasi Kantor Pusat"},
                                    {"date", demoDay(12)},
                                    {"ref_id", "cr-501"}}})},
        {"reports", publicReports}};
}

// Counts over the whole store, so the badges in the list answer stay the same whatever filter or
// search is active. A comparison adds 1 or 0. The seeds give 4 in review and 9 active.
Json countsOf(const InsightsWorld &w)
{
    int review = 0, active = 0;
    for (const Json &i : w.items) {
        const std::string s = i.value("status", "");
        review += s == "review";
        active += s == "active";
    }
    return {{"review", review}, {"active", active}};
}

// Free-text search over four fields, ignoring case; a hit in one is enough, and an empty search
// lets each row through. "bekasi", for instance, finds reminders by their client name.
bool matches(const Json &item, const QString &q)
{
    if (q.isEmpty())
        return true;
    for (const char *key : {"title", "client_name", "reference_number", "holder"})
        if (QString::fromStdString(recordText(item, key)).contains(q, Qt::CaseInsensitive))
            return true;
    return false;
}

// Serves the reminder routes; seg holds the path parts after "compliance". The fixed names are
// tested first, then the collection, then a single item with an optional action. Each branch
// answers and returns, so the last line is reached just by an action or method that none of them
// took.
void compliance(InsightsWorld &w, const test::RecordedRequest &req, test::Responder r,
                const QStringList &seg)
{
    // An empty body becomes an empty object, because value() on a null body would throw.
    const Json body = req.body.isEmpty() ? Json::object() : req.json();
    const Json can = {{"manage", true}, {"finance", true}};
    if (seg.value(0) == u"summary"_s) {
        // The three numbers cover active reminders alone. Overdue ones are in neither of the other
        // two, while due_30 is contained in due_90. The fresh seeds give 1 overdue (-4), 5 within
        // 30 days (0, 1, 5, 12, 28) and 7 within 90, which adds 45 and 70; the one at 160 counts
        // nowhere.
        int overdue = 0, due30 = 0, due90 = 0;
        for (const Json &i : w.items)
            if (i.value("status", "") == "active") {
                const int d = daysLeft(i);
                overdue += d < 0;
                due30 += d >= 0 && d <= 30;
                due90 += d >= 0 && d <= 90;
            }
        Json out = countsOf(w);
        out["overdue"] = overdue;
        out["due_30"] = due30;
        out["due_90"] = due90;
        out["can"] = can;
        return r.json(200, ok(out));
    }
    // Two views share this loop. The calendar takes rows dated from "from" to "to", both ends
    // included, in each status but dismissed. Renewals ignore those bounds and take active rows
    // due within 90 days, late ones included.
    if (seg.value(0) == u"calendar"_s || seg.value(0) == u"renewals"_s) {
        const bool renewals = seg.value(0) == u"renewals"_s;
        const std::string from = queryText(req, u"from"_s).toStdString();
        const std::string to = queryText(req, u"to"_s).toStdString();
        Json list = Json::array();
        // Counted for renewals alone; the calendar answers 0 here.
        int overdue = 0;
        for (const Json &i : w.items) {
            const std::string due = recordText(i, "due_date");
            const std::string status = i.value("status", "");
            if (renewals) {
                // There is no lower limit, so a reminder that is four days late stays in the list
                // until it is renewed, done or dismissed.
                if (status != "active" || daysLeft(i) > 90)
                    continue;
                overdue += daysLeft(i) < 0;
            } else if (due < from || due > to || status == "dismissed") {
                continue;
            }
            list.push_back(withDays(i));
        }
        // Text order equals date order for ISO dates.
        std::sort(list.begin(), list.end(), [](const Json &a, const Json &b) {
            return recordText(a, "due_date") < recordText(b, "due_date");
        });
        return r.json(200, ok({{"items", list}, {"overdue", overdue}}));
    }
    if (seg.value(0) == u"review"_s && req.method == "POST") {
        int updated = 0;
        // Ids may come as text or as numbers; dump() turns a number into its digits. Unknown ids
        // and rows no longer in review are passed over without an error and not counted:
        // confirming cr-510 (in review) and cr-501 (already active) answers 1.
        for (const Json &id : body.value("ids", Json::array()))
            if (Json *item = findById(w.items, id.is_string() ? id.get<std::string>() : id.dump()))
                if ((*item)["status"] == "review") {
                    // Only the exact word "confirm" activates the row; another action, or none,
                    // dismisses it.
                    const bool confirm = body.value("action", "") == "confirm";
                    (*item)["status"] = confirm ? "active" : "dismissed";
                    (*item)["reviewed_by_name"] = w.meName;
                    (*item)["reviewed_at"] = demoNow();
                    (*item)["events"].push_back(
                        event(confirm ? "confirmed" : "dismissed", w.meName));
                    ++updated;
                }
        return r.json(200, ok({{"updated", updated}}));
    }
    // From here on the path has to begin with "items".
    if (seg.value(0) != u"items"_s)
        return fail(r, 404, "Tidak ditemukan");
    if (seg.size() == 1 && req.method == "GET") {
        const QString status = queryText(req, u"status"_s);
        const QString category = queryText(req, u"category"_s);
        const QString q = queryText(req, u"q"_s);
        // Pages count from 1. Text that is not a number reads as 0 and is raised to 1, for the
        // page as for the page size, which is also capped at 100.
        const int page = std::max(1, queryText(req, u"page"_s).toInt());
        const int perPage = std::clamp(queryText(req, u"per_page"_s).toInt(), 1, 100);
        Json list = Json::array();
        for (const Json &i : w.items) {
            // Both "all" and an empty status switch this filter off.
            if (status != u"all"_s && !status.isEmpty() &&
                QString::fromStdString(i.value("status", "")) != status)
                continue;
            if (!category.isEmpty() && QString::fromStdString(i.value("category", "")) != category)
                continue;
            if (!matches(i, q))
                continue;
            list.push_back(withDays(i));
        }
        std::sort(list.begin(), list.end(), [](const Json &a, const Json &b) {
            return recordText(a, "due_date") < recordText(b, "due_date");
        });
        Json pageItems = Json::array();
        // Cuts out one page: page 2 with five rows per page takes the indexes 5 to 9. A page past
        // the end comes back empty, and "total" still tells how many rows matched.
        for (int k = (page - 1) * perPage; k < static_cast<int>(list.size()) && k < page * perPage;
             ++k)
            pageItems.push_back(list[static_cast<size_t>(k)]);
        return r.json(200,
                      ok({{"items", pageItems}, {"total", list.size()}, {"counts", countsOf(w)}}));
    }
    if (seg.size() == 1 && req.method == "POST") {
        // Title and due date are the two required fields. The check comes before nextId, so a
        // refused request uses up no id.
        if (recordText(body, "title").empty() || recordText(body, "due_date").empty())
            return fail(r, 422, "Judul dan jatuh tempo wajib diisi.");
        // Takes over the fields that were sent, then sets id, status, method and history itself,
        // replacing whatever the body held under those names. A reminder entered by hand is active
        // at once and skips the review.
        Json item = body;
        item["id"] = w.nextId("cr-");
        item["status"] = "active";
        item["method"] = "manual";
        item["events"] = Json::array({event("created", w.meName)});
        w.items.push_back(item);
        return r.json(201, ok(withDays(item)));
    }
    // Points into the store, so the branches below change the record itself. A path without an id
    // finds nothing and ends in the 404.
    Json *item = findById(w.items, seg.value(1).toStdString());
    if (!item)
        return fail(r, 404, "Pengingat tidak ditemukan");
    const QString action = seg.value(2);
    if (action.isEmpty() && req.method == "GET") {
        // The permissions go onto the copy for the answer and do not end up in the stored record.
        Json out = withDays(*item);
        out["can"] = can;
        return r.json(200, ok(out));
    }
    if (action.isEmpty() && req.method == "PUT") {
        // A partial update: sent keys replace the stored ones, the others stay.
        for (auto it = body.begin(); it != body.end(); ++it)
            (*item)[it.key()] = *it;
        (*item)["events"].push_back(event("updated", w.meName));
        return r.json(200, ok(withDays(*item)));
    }
    if (action == u"confirm"_s || action == u"done"_s || action == u"dismiss"_s) {
        // Just confirming takes over fields from the body, so a reviewer can correct a detected
        // reminder in the same step. For done and dismiss the body serves for the note alone.
        for (auto it = body.begin(); it != body.end(); ++it)
            if (action == u"confirm"_s)
                (*item)[it.key()] = *it;
        (*item)["status"] = action == u"confirm"_s ? "active"
                            : action == u"done"_s  ? "done"
                                                   : "dismissed";
        // The history uses its own words: confirming sets the status "active" but is recorded as
        // "confirmed".
        const char *what = action == u"confirm"_s ? "confirmed"
                           : action == u"done"_s  ? "done"
                                                  : "dismissed";
        // Accepts the remark as "note" or as "reason", in that order of preference, and records
        // null when neither is there.
        const Json note = body.contains("note")     ? body["note"]
                          : body.contains("reason") ? body["reason"]
                                                    : Json();
        (*item)["events"].push_back(event(what, w.meName, note));
        return r.json(200, ok(withDays(*item)));
    }
    // Renewing closes the old reminder and opens a copy for the next period. The new one starts on
    // the day the old one was due and keeps the reference number unless a new one is sent.
    if (action == u"renew"_s) {
        const std::string due = recordText(body, "new_due_date");
        // Checked before anything is changed, so a refused renewal leaves the old reminder as it
        // was.
        if (due.empty())
            return fail(r, 422, "Jatuh tempo baru wajib diisi.");
        Json next = *item;
        next["id"] = w.nextId("cr-");
        next["status"] = "active";
        next["start_date"] = recordText(*item, "due_date");
        next["due_date"] = due;
        if (!recordText(body, "reference_number").empty())
            next["reference_number"] = body["reference_number"];
        // The copy starts a history of its own instead of carrying the old one along.
        next["events"] = Json::array({event("renewed", w.meName, body.value("note", Json()))});
        (*item)["status"] = "renewed";
        (*item)["events"].push_back(event("renewed", w.meName));
        // Taken before the push_back below, which may move the rows of the list and leave "item"
        // pointing at nothing usable.
        const Json old = withDays(*item);
        w.items.push_back(next);
        return r.json(200, ok({{"old", old}, {"new", withDays(next)}}));
    }
    fail(r, 404, "Tidak ditemukan");
}

// A POST starts a scan, other methods read its progress. The counter goes from 3 down by one per
// read, so the third read reports the end. A real scan adds its finds to the store right at the
// start; what is held back until the end is the report.
void scan(InsightsWorld &w, const test::RecordedRequest &req, test::Responder r)
{
    if (req.method == "POST") {
        // One scan at a time. The way is free again once the reads have brought the counter to 0.
        if (w.scanPolls > 0)
            return r.json(409, {{"error", "Pemindaian sedang berjalan."}});
        const Json body = req.body.isEmpty() ? Json::object() : req.json();
        // Without the flag the scan is a dry run, so adding rows has to be asked for.
        const bool dry = body.value("dry_run", true);
        w.scanPolls = 3;
        Json samples = Json::array({{{"kind", "guarantee"},
                                     {"title", "Jaminan uang muka Laboratorium Riset"},
                                     {"due_date", demoDay(40)},
                                     {"client_name", "Lembaga Riset Nusantara"}},
                                    {{"kind", "warranty_end"},
                                     {"title", "Masa pemeliharaan Drainase"},
                                     {"due_date", demoDay(75)},
                                     {"client_name", "Dinas PUPR Kota Bekasi"}}});
        Json effect = {{"received", 2},      {"updated", 0},       {"unchanged", 1},
                       {"kept_reviewed", 1}, {"linked_client", 2}, {"linked_project", 1},
                       {"samples", samples}};
        // The same number under a different name: a dry run tells what it would create, a real one
        // what it created.
        effect[dry ? "would_create" : "created"] = 2;
        w.scanReport = {{"dry_run", dry},
                        {"llm", body.value("llm", false)},
                        {"started_at", demoNow()},
                        {"finished_at", demoNow()},
                        {"error", ""},
                        {"stats",
                         {{"docs_listed", 42},
                          {"docs_read", 40},
                          {"candidates", 2},
                          {"by_kind", {{"guarantee", 1}, {"warranty_end", 1}}},
                          {"by_category", {{"finance", 1}, {"contract", 1}}},
                          {"by_doc_type", {{"SPK", 1}, {"BAST", 1}}}}},
                        {"center", effect}};
        if (!dry) {
            // The finds go into review, not straight to active, so they can be confirmed or
            // dismissed through the review route. Their history starts with "detected" and no
            // actor.
            for (const Json &sample : samples)
                w.items.push_back(
                    {{"id", w.nextId("cr-")},
                     {"kind", sample["kind"]},
                     {"category", sample["kind"] == "guarantee" ? "finance" : "contract"},
                     {"status", "review"},
                     {"title", sample["title"]},
                     {"client_name", sample["client_name"]},
                     {"due_date", sample["due_date"]},
                     {"method", "rule"},
                     {"events", Json::array({event("detected", "")})}});
        }
        return r.json(200, {{"running", true}});
    }
    // Stops at 0 and leaves -1 alone, as the answer below tells "finished" from "none ran" by the
    // sign.
    if (w.scanPolls > 0)
        --w.scanPolls;
    // With 40 documents the reads show 40 - 24 = 16, then 40 - 12 = 28, then 40 and the report.
    // Before the first scan "last" is an empty object.
    const bool running = w.scanPolls > 0;
    r.json(200, {{"running", running},
                 {"progress", {{"scanned", running ? 40 - 12 * w.scanPolls : 40}, {"total", 40}}},
                 {"last", running || w.scanPolls < 0 ? Json::object() : w.scanReport}});
}

// What a tender's page reads beyond the radar's tile: origin, package facts, schedule, score
// reasons, steps, the opportunity's reasons, links and link candidates; every status and phase
// appears among the demo tenders.
void detailTenders(InsightsWorld &w)
{
    // These two arrays run parallel to the seeds of seedTenders: entry i describes tender i. The
    // phase set here replaces the one from the seed, and the class is what the method filters
    // compare with.
    const char *phases[] = {"tender", "evaluasi", "rencana",  "pemenang", "batal",
                            "tender", "selesai",  "pemenang", "selesai"};
    const char *classes[] = {"seleksi", "tender", "lainnya", "tender_cepat", "pengadaan_langsung",
                             "tender",  "tender", "tender",  "e_purchasing"};
    // The normal course of a tender, used to tell which steps lie behind the current one. "batal"
    // is not part of it and is handled after the loop.
    const char *order[] = {"rencana", "tender", "evaluasi", "pemenang", "selesai"};
    // Ends at the shorter of the two, so neither a tender without an entry nor an entry without a
    // tender is touched.
    for (size_t i = 0; i < w.tenders.size() && i < std::size(phases); ++i) {
        Json &t = w.tenders[i];
        // Seeded tenders have exactly one badge, and its kind decides below which keys, links and
        // addresses the record gets.
        const std::string kind = recordText(t["badges"][0], "kind");
        const std::string code = recordText(t["badges"][0], "code");
        const std::string phase = phases[i];
        t["phase"] = phase;
        t["method_class"] = classes[i];
        t["method"] = recordText(t, "method_label");
        t["qualification"] = i % 2 == 0 ? "Kecil" : "Non-kecil";
        t["category"] = i % 3 == 0 ? "Jasa Konsultansi Konstruksi" : "Pekerjaan Konstruksi";
        t["fiscal_year"] = demoToday().year();
        t["location"] = "Kota Bekasi, Jawa Barat";
        t["satker"] = "Bidang Bina Marga";
        // Scores from 70 are "tinggi", from 40 "sedang", lower ones "rendah": 86, 64 and 31 among
        // the seeds fall into the three in turn. tenderDecision draws its line at 70 too.
        t["score_level"] = t.value("score", 0) >= 70   ? "tinggi"
                           : t.value("score", 0) >= 40 ? "sedang"
                                                       : "rendah";
        t["published_at"] = demoDay(-6) + "T09:00:00+07:00";
        t["first_seen_at"] = demoDay(-6) + "T09:20:00+07:00";
        t["source_key"] = kind == "sirup" ? "sirup" : kind == "spse" ? "spse:bekasi" : "manual";
        t["source_name"] = recordText(t["badges"][0], "label");
        t["external_id"] = code;
        // A made-up plan number that differs per tender, the third one getting 31000000 + 2 * 113
        // = 31000226.
        t["kode_rup"] = std::to_string(31000000 + static_cast<int>(i) * 113);
        // Only tenders of this kind have a tender number and a page of their own there; for the
        // others the general address below is that of the plan.
        if (kind == "spse") {
            t["kode_tender"] = code;
            t["spse_url"] =
                "https://spse.bekasikota.go.id/eproc4/lelang/" + code + "/pengumumanlelang";
        }
        t["sirup_url"] = "https://sirup.lkpp.go.id/sirup/rup/detailPaketPenyedia2020?idPaket=" +
                         recordText(t, "kode_rup");
        t["url"] = kind == "spse" ? recordText(t, "spse_url") : recordText(t, "sirup_url");
        // Weights appear both as numbers and as text ("8"), and one term has no group, so whoever
        // reads this record has to accept both forms and a missing group.
        t["score_detail"] = {
            {"matched", Json::array({{{"term", "konsultan"}, {"weight", 12}, {"group", "Bidang"}},
                                     {{"term", "pengawasan"}, {"weight", "8"}},
                                     {{"term", "jalan"}, {"weight", 6}, {"group", "Objek"}}})},
            {"client_bonus", i == 0 ? 10 : 0},
            {"notes", "Cocok dengan pengalaman pengawasan jalan kota."}};
        // The middle step has a start but no end, and the last one ends at the tender's own
        // deadline, so the two cannot drift apart.
        t["schedule"] = Json::array(
            {{{"name", "Pengumuman"},
              {"start", demoDay(-6) + "T09:00:00+07:00"},
              {"end", demoDay(2) + "T16:00:00+07:00"}},
             {{"name", "Pemberian penjelasan"}, {"start", demoDay(-2) + "T10:00:00+07:00"}},
             {{"name", "Upload dokumen penawaran"},
              {"start", demoDay(-1) + "T08:00:00+07:00"},
              {"end", recordText(t, "deadline_at")}}});
        Json timeline = Json::array();
        // Stays true while the loop is still before the current step. For "evaluasi" the first two
        // steps come out as reached, the third as current and the last two as neither, with empty
        // source and time.
        bool passed = phase != "rencana";
        for (const char *step : order) {
            const bool current = phase == step;
            const bool sirupStep = std::string(step) == "rencana";
            timeline.push_back(
                {{"phase", step},
                 {"label", std::string(step) == "rencana"    ? "Rencana (RUP)"
                           : std::string(step) == "tender"   ? "Tender diumumkan"
                           : std::string(step) == "evaluasi" ? "Evaluasi penawaran"
                           : std::string(step) == "pemenang" ? "Penetapan pemenang"
                                                             : "Kontrak selesai"},
                 {"current", current},
                 {"reached", passed && !current},
                 {"source", passed || current ? (sirupStep ? "SiRUP" : "LPSE Bekasi") : ""},
                 {"code", sirupStep ? recordText(t, "kode_rup") : code},
                 {"at", passed || current ? demoDay(-6) + "T09:00:00+07:00" : ""},
                 {"url", current && kind == "spse" ? recordText(t, "spse_url") : ""}});
            // Has to come after the step was added, since the current step still needs its source
            // and time.
            if (current)
                passed = false;
        }
        // A cancelled tender matches no step of the normal course, so the cancellation is added as
        // a step of its own and marked as the current one.
        if (phase == "batal")
            timeline.push_back({{"phase", "batal"},
                                {"label", "Tender dibatalkan"},
                                {"current", true},
                                {"source", "LPSE Bekasi"},
                                {"at", demoDay(-1) + "T13:00:00+07:00"}});
        t["timeline"] = timeline;
        // Rises by 7.6 per position, from 20 for the first tender to 80.8 for the ninth, so the
        // scores are fractions and not whole numbers.
        t["opportunity_score"] = 20 + static_cast<double>(i) * 7.6;
        t["opportunity_detail"] = {
            {"signals",
             Json::array({{{"label", "Waktu penawaran pendek"},
                           {"points", 15},
                           {"detail", "Kurang dari 7 hari kalender."}},
                          {{"label", "Spesifikasi mengarah ke merek"}, {"points", "10"}}})},
            {"positives", Json::array({"Pagu wajar terhadap HPS", "Persyaratan SBU umum"})},
            {"missing",
             i % 2 == 0 ? Json::array({"jumlah peserta", "dokumen KAK"}) : Json::array()},
            {"confidence", "sedang"}};
        // A winner is named just in the two phases that follow the award; the other tenders have
        // no "attrs" until someone enters a winner.
        if (phase == "pemenang" || phase == "selesai")
            t["attrs"] = {{"winner", "PT Karya Cipta Mandiri"}, {"bidder_count", 7}};
        // Kind and number joined by a colon, for example "spse:19129" for the first tender. The
        // link action builds its identities the same way, and unlink finds a link by this text.
        const std::string identity = kind == "sirup"  ? "sirup:" + code
                                     : kind == "spse" ? "spse:" + code
                                                      : "manual:" + code;
        // The origin link stands for the tender itself, and unlink leaves it in place by its
        // method.
        Json links = Json::array({{{"source_kind", kind},
                                   {"source_name", recordText(t, "source_name")},
                                   {"external_id", code},
                                   {"phase", phase},
                                   {"link_method", "origin"},
                                   {"last_seen_at", demoNow()},
                                   {"url", recordText(t, "url")},
                                   {"identity", identity}}});
        // The sixth tender shows a plan that is already joined. This link has no "record", so
        // unlinking it just removes the link, whereas a link made by hand brings its tender back
        // into the list.
        if (i == 5)
            links.push_back({{"source_kind", "sirup"},
                             {"source_name", "SiRUP LKPP"},
                             {"external_id", recordText(t, "kode_rup")},
                             {"phase", "rencana"},
                             {"link_method", "kode_rup"},
                             {"last_seen_at", demoNow()},
                             {"url", recordText(t, "sirup_url")},
                             {"identity", "sirup:" + recordText(t, "kode_rup")}});
        t["links"] = links;
        t["link_candidates"] = Json::array();
        // The history is set anew and then extended, so running this twice would not double the
        // entries.
        t["events"] = Json::array({event("seen", "")});
        if (recordText(t, "status") == "lewat")
            t["events"].push_back(
                event("status_changed", "Agus Pratama",
                      {{"status", "lewat"}, {"alasan", "Nilai terlalu kecil untuk tim proyek"}}));
        // Runs after seedTenders has set the names, and so also covers the tender given to the
        // signed-in user.
        if (!recordText(t, "assigned_name").empty())
            t["events"].push_back(
                event("assigned", "Sari Puspita", {{"pic", recordText(t, "assigned_name")}}));
    }
    // The plan that the first tender was published from, not yet joined to it.
    Json plan = {
        {"id", w.nextId("td-")},
        {"status", "baru"},
        {"title", "Jasa Konsultansi Pengawasan Jalan Lingkar (Rencana)"},
        {"agency", "Dinas PUPR Kota Bekasi"},
        {"phase", "rencana"},
        {"score", 61},
        {"method_label", "Seleksi"},
        {"pagu", 2600000000LL},
        {"source_key", "sirup"},
        {"source_name", "SiRUP LKPP"},
        {"external_id", "31000901"},
        {"kode_rup", "31000901"},
        {"sirup_url",
         "https://sirup.lkpp.go.id/sirup/rup/detailPaketPenyedia2020?idPaket=31000901"},
        {"badges", Json::array({{{"kind", "sirup"}, {"label", "SiRUP"}, {"code", "31000901"}}})},
        {"links", Json::array({{{"source_kind", "sirup"},
                                {"source_name", "SiRUP LKPP"},
                                {"external_id", "31000901"},
                                {"phase", "rencana"},
                                {"link_method", "origin"},
                                {"identity", "sirup:31000901"}}})},
        {"events", Json::array({event("seen", "")})}};
    // Offers the plan to the first tender as a candidate. Linking it moves the plan into the links
    // of that tender and takes it off both the candidates and the list. The value repeats the
    // plan's budget, as a plan has no estimate yet.
    w.tenders[0]["link_candidates"] = Json::array({{{"id", plan["id"]},
                                                    {"title", plan["title"]},
                                                    {"source_kind", "sirup"},
                                                    {"phase", "rencana"},
                                                    {"kode_rup", "31000901"},
                                                    {"value", 2600000000LL},
                                                    {"match", {{"confidence", 0.87}}}}});
    // Added after the loop, so the arrays by position do not apply to it. It has no deadline,
    // opportunity or method class, and filters on those leave it out.
    w.tenders.push_back(plan);
}

// The AI's go/no-go for a tender, also kept on the record.
Json tenderDecision(const Json &t)
{
    // The score alone decides: 86 gives "go", 64 "pertimbangkan". It also picks the summary;
    // reasons, risks and documents are the same for each tender.
    const bool go = t.value("score", 0) >= 70;
    return {
        {"recommendation", go ? "go" : "pertimbangkan"},
        {"summary",
         go ? "Paket sesuai pengalaman pengawasan jalan dan kualifikasi SBU perusahaan."
            : "Paket bisa diikuti bila tim proyek tersedia; periksa jadwal dan syarat khusus."},
        {"reasons",
         Json::array({"Pengalaman 4 paket pengawasan jalan sejenis", "SBU dan KBLI sesuai"})},
        {"risks",
         Json::array({"Tenggat penawaran singkat", "Tenaga ahli utama harus bersertifikat madya"})},
        {"needed_docs", Json::array({{{"name", "SBU Jasa Konsultansi"},
                                      {"status", "ada"},
                                      {"doc_ids", Json::array({"d-1", "d-2", "d-3"})}},
                                     {{"name", "Laporan keuangan teraudit"},
                                      {"status", "tidak_ditemukan"},
                                      {"doc_ids", Json::array()}},
                                     {{"name", "Surat dukungan bank"}, {"status", "belum"}}})},
        {"similar_experience", Json::array({{{"title", "Pengawasan Jalan Inspeksi Kalimalang"},
                                             {"client", "Dinas PUPR Kota Bekasi"},
                                             {"year", 2025}},
                                            {{"title", "Pengawasan Rehabilitasi Jalan Protokol"},
                                             {"client", "Pemprov Jawa Barat"}}})},
        {"generated_at", demoNow()},
        {"generated_by", "Velto AI"}};
}

// The changes of one tender's page; every answer is the record as it stands.
bool tenderChange(InsightsWorld &w, const test::RecordedRequest &req, test::Responder &r,
                  const QStringList &seg)
{
    // The return value tells whether an answer was sent. False, for an unknown tender or action,
    // leaves the responder unused, and tenders() then sends the 404.
    const Json body = req.body.isEmpty() ? Json::object() : req.json();
    // Tested before the lookup, as this word stands where a tender id would and would otherwise
    // end as "not found".
    if (seg.value(0) == u"assignees"_s) {
        r.json(
            200,
            ok({{"users",
                 Json::array(
                     {{{"id", w.meId}, {"name", w.meName}, {"email", w.meEmail}},
                      {{"id", 7}, {"name", "Agus Pratama"}, {"email", "agus@velto.demo"}},
                      {{"id", 8}, {"name", "Sari Puspita"}, {"email", "sari@velto.demo"}},
                      {{"id", 9}, {"name", "Dimas Wicaksono"}, {"email", "dimas@velto.demo"}}})}}));
        return true;
    }
    // Points into the tender list. The link and unlink branches change that list and have to fetch
    // this pointer again before they go on.
    Json *t = findById(w.tenders, seg.value(0).toStdString());
    if (!t)
        return false;
    const QString what = seg.value(1);
    if (seg.size() == 1 && req.method == "GET") {
        Json out = *t;
        out["can"] = {{"create", true}, {"edit", true}};
        r.json(200, ok(out));
        return true;
    }
    if (what == u"status"_s) {
        (*t)["status"] = body.value("status", "baru");
        // The note of the event holds the new status and, if a remark was sent, the remark under
        // "alasan", the same shape the seeded event has.
        Json note = {{"status", body.value("status", "baru")}};
        if (body.contains("note"))
            note["alasan"] = body["note"];
        (*t)["events"].push_back(event("status_changed", "Demo User", note));
    } else if (seg.size() == 1 && req.method == "PUT") {
        if (body.contains("notes"))
            (*t)["notes"] = body["notes"];
        // A winner replaces "attrs" as a whole, so an earlier bidder count remains just when it is
        // sent again. A bidder count without a winner changes nothing.
        if (body.contains("winner")) {
            Json attrs = {{"winner", body["winner"]}};
            if (body.contains("bidder_count"))
                attrs["bidder_count"] = body["bidder_count"];
            (*t)["attrs"] = attrs;
        }
        (*t)["events"].push_back(event("updated", "Demo User"));
    } else if (what == u"assign"_s) {
        // The name is looked up from the people that the assignees route offers; an id that is
        // none of the first three gives the last name.
        const std::string id = recordText(body, "user_id");
        const std::string name = id == w.meId ? w.meName
                                 : id == "7"  ? "Agus Pratama"
                                 : id == "8"  ? "Sari Puspita"
                                              : "Dimas Wicaksono";
        (*t)["assigned_name"] = name;
        (*t)["events"].push_back(event("assigned", "Demo User", {{"pic", name}}));
    } else if (what == u"link-candidates"_s) {
        // An empty search matches each title and so offers all the other tenders. The tender
        // itself is left out by comparing addresses, which works because t points into the list
        // being walked.
        const QString q = queryText(req, u"q"_s);
        Json items = Json::array();
        for (const Json &other : w.tenders)
            if (&other != t &&
                QString::fromStdString(recordText(other, "title")).contains(q, Qt::CaseInsensitive))
                items.push_back({{"id", other["id"]},
                                 {"title", other["title"]},
                                 {"source_kind", other["badges"][0].value("kind", "manual")},
                                 {"phase", other.value("phase", "")},
                                 {"kode_rup", other.value("kode_rup", "")},
                                 {"kode_tender", other.value("kode_tender", "")},
                                 {"value", other.contains("hps") ? other["hps"] : Json()}});
        r.json(200, ok({{"items", items}}));
        return true;
    } else if (what == u"link"_s) {
        // Joins another tender to this one: the other leaves the list and lives on inside the new
        // link.
        const std::string otherId = recordText(body, "tender_id");
        Json *other = findById(w.tenders, otherId);
        // Linking a tender to itself is refused with the same answer as an unknown id; it would
        // otherwise delete the very record being changed.
        if (!other || other == t) {
            fail(r, 404, "Paket yang ditautkan tidak ditemukan");
            return true;
        }
        const std::string kind = (*other)["badges"][0].value("kind", "manual");
        const std::string ext = recordText(*other, "external_id");
        // Built before the erase, while "other" still points at the row. The full copy under
        // "record" is what unlink uses to restore it.
        Json joined = {
            {"source_kind", kind},          {"source_name", recordText(*other, "source_name")},
            {"external_id", ext},           {"phase", other->value("phase", "")},
            {"link_method", "manual"},      {"linked_by", "Demo User"},
            {"last_seen_at", demoNow()},    {"url", other->value("sirup_url", "")},
            {"identity", kind + ":" + ext}, {"record", *other}};
        // The id is kept because erasing shifts the rows behind the gap. If the other tender stood
        // before this one, t would point at the next row afterwards.
        const std::string tenderId = recordText(*t, "id");
        // The rows lie next to each other in memory, so the distance to the first one is the index
        // to erase.
        w.tenders.erase(w.tenders.begin() + (other - &w.tenders[0]));
        t = findById(w.tenders, tenderId);
        (*t)["links"].push_back(joined);
        // The joined tender is no longer a candidate; the remaining ones keep their order.
        Json left = Json::array();
        for (const Json &c : (*t)["link_candidates"])
            if (recordText(c, "id") != otherId)
                left.push_back(c);
        (*t)["link_candidates"] = left;
        (*t)["events"].push_back(event("linked", "Demo User", {{"sumber", kind + ":" + ext}}));
    } else if (what == u"unlink"_s) {
        const std::string identity = recordText(body, "identity");
        Json kept = Json::array();
        // Stays null unless a matching link is found, and that is how the 404 below is decided.
        Json split;
        // The origin stays: it is the record itself.
        for (const Json &link : (*t)["links"]) {
            if (recordText(link, "identity") == identity &&
                recordText(link, "link_method") != "origin")
                split = link;
            else
                kept.push_back(link);
        }
        // Leaves before anything was written, so a wrong identity changes neither links nor
        // history.
        if (split.is_null()) {
            fail(r, 404, "Tautan tidak ditemukan");
            return true;
        }
        (*t)["links"] = kept;
        (*t)["events"].push_back(event("unlinked", "Demo User", {{"sumber", identity}}));
        // Just links made by the link action hold a record. The tender returns with its old id and
        // contents, at the end of the list.
        if (split.contains("record")) {
            Json record = split["record"];
            const std::string tenderId = recordText(*t, "id");
            w.tenders.push_back(record);
            // The push_back may have moved the rows, so the old pointer must not be used for the
            // answer.
            t = findById(w.tenders, tenderId);
        }
    } else {
        return false;
    }
    // Shared end of the changing branches: the record after the change, including the new history
    // entry.
    Json out = *t;
    r.json(200, ok(out));
    return true;
}

// The classes of the two method groups the filter sheet offers.
bool inMethodGroup(const std::string &group, const std::string &methodClass)
{
    // Classes in neither set, such as "lainnya", and tenders without a class fail both groups.
    static const std::set<std::string> competitive = {"tender", "tender_cepat", "seleksi"};
    static const std::set<std::string> nonTender = {"pengadaan_langsung", "penunjukan_langsung",
                                                    "e_purchasing", "swakelola"};
    if (group == "kompetitif")
        return competitive.count(methodClass) > 0;
    if (group == "nontender")
        return nonTender.count(methodClass) > 0;
    // An unknown group name does not filter at all.
    return true;
}

// A comma list of the query ("spse,manual"), empty when not asked.
QStringList queryList(const test::RecordedRequest &req, const QString &key)
{
    // Skipping empty parts means an empty value gives an empty list, which callers read as "no
    // filter", and a trailing comma does no harm.
    return queryText(req, key).split(u',', Qt::SkipEmptyParts);
}

// Whether a tender passes every filter of the radar's query but its status tab and opportunity,
// which the list and its counts apply apart.
bool tenderMatches(const InsightsWorld &w, const test::RecordedRequest &req, const Json &t)
{
    // Reads a field as Qt text for the comparisons below, numbers such as the fiscal year
    // included.
    const auto text = [&t](const char *key) { return QString::fromStdString(recordText(t, key)); };
    const QString q = queryText(req, u"q"_s);
    if (!q.isEmpty() && !text("title").contains(q, Qt::CaseInsensitive) &&
        !text("agency").contains(q, Qt::CaseInsensitive))
        return false;
    // A missing or unreadable minimum reads as 0 and lets the seeded scores pass.
    if (t.value("score", 0) < queryText(req, u"min_score"_s).toInt())
        return false;
    // Ownership is compared by name, since a tender stores the assignee's name and not the id.
    if (queryText(req, u"assigned"_s) == u"me"_s && recordText(t, "assigned_name") != w.meName)
        return false;
    // A tender without badges is treated as having an empty list, so it fails as soon as a source
    // is asked for. The reference keeps the chosen value alive to the end of the function.
    const Json &badges = t.contains("badges") ? t["badges"] : Json::array();
    if (const QStringList sources = queryList(req, u"source"_s); !sources.isEmpty()) {
        const bool any = std::any_of(badges.begin(), badges.end(), [&](const Json &b) {
            return sources.contains(QString::fromStdString(recordText(b, "kind")));
        });
        if (!any)
            return false;
    }
    // Within one list a single match is enough, but the three filters must all agree: phase
    // "tender,evaluasi" with method class "seleksi" needs one of the two phases and that class.
    for (const auto &[key, field] :
         {std::pair{u"phase"_s, "phase"}, std::pair{u"method_class"_s, "method_class"},
          std::pair{u"sector"_s, "sector"}}) {
        const QStringList wanted = queryList(req, key);
        if (!wanted.isEmpty() && !wanted.contains(text(field)))
            return false;
    }
    const QString group = queryText(req, u"method_preset"_s);
    if (!group.isEmpty() && !inMethodGroup(group.toStdString(), recordText(t, "method_class")))
        return false;
    const QString year = queryText(req, u"fiscal_year"_s);
    if (!year.isEmpty() && text("fiscal_year") != year)
        return false;
    // The name may match either the agency or the unit inside it.
    const QString agency = queryText(req, u"agency"_s);
    if (!agency.isEmpty() && !text("agency").contains(agency, Qt::CaseInsensitive) &&
        !text("satker").contains(agency, Qt::CaseInsensitive))
        return false;
    const QString region = queryText(req, u"region"_s);
    if (!region.isEmpty() && !text("location").contains(region, Qt::CaseInsensitive))
        return false;
    // A package's value is its estimate, or its budget while no estimate is published.
    const Json &hps = t.contains("hps") && t["hps"].is_number() ? t["hps"] : Json();
    // The first tender counts with its estimate of 2,400,000,000. The third has none, so its
    // budget of 800,000,000 is compared instead.
    const Json &value = hps.is_number() ? hps : t.contains("pagu") ? t["pagu"] : Json();
    // Both limits include the value itself. A limit that is missing or not a number is skipped;
    // once one is given, a tender without any value is left out.
    for (const auto &[key, atLeast] :
         {std::pair{u"min_value"_s, true}, std::pair{u"max_value"_s, false}}) {
        bool given = false;
        const double bound = queryText(req, key).toDouble(&given);
        if (!given)
            continue;
        if (!value.is_number() ||
            (atLeast ? value.get<double>() < bound : value.get<double>() > bound))
            return false;
    }
    bool withinGiven = false;
    const int within = queryText(req, u"deadline_days"_s).toInt(&withinGiven);
    // The deadline has to lie between now and the given number of days ahead. With 7, a deadline
    // three days ahead passes, while one nine days ahead, one in the past and a tender without a
    // deadline do not.
    if (withinGiven) {
        const QDateTime due = QDateTime::fromString(text("deadline_at"), Qt::ISODate);
        const QDateTime now = core::Clock::instance().now();
        if (!due.isValid() || due < now || due > now.addDays(within))
            return false;
    }
    return true;
}

// Serves the radar's routes; seg holds the parts after "tenders". The words settings, sources and
// profile stand where a tender id may stand, so they are handled before tenderChange gets the
// path.
void tenders(InsightsWorld &w, const test::RecordedRequest &req, test::Responder r,
             const QStringList &seg)
{
    const Json body = req.body.isEmpty() ? Json::object() : req.json();
    if (seg.isEmpty() && req.method == "GET") {
        const QString status = queryText(req, u"status"_s);
        const QString opportunity = queryText(req, u"opportunity"_s);
        const int page = std::max(1, queryText(req, u"page"_s).toInt());
        const int perPage = std::clamp(queryText(req, u"per_page"_s).toInt(), 1, 100);
        Json list = Json::array();
        Json counts = Json::object();
        Json opp = Json::object();
        // The tab counts and the opportunity counts follow the other filters, as the list does.
        for (const Json &t : w.tenders) {
            if (!tenderMatches(w, req, t))
                continue;
            // From here the order of the steps gives each figure its scope: tab counts are taken
            // before the tab filter, opportunity counts after it but before the opportunity
            // filter, and the list after both. For the fresh seeds with status "baru" the tabs say
            // baru 6, dipantau 2, ikut 1, lewat 1, the opportunities layak 2, perlu_cek 1,
            // tertutup 1; adding "layak" cuts the list to 2 and leaves the counts alone.
            const std::string tab = t.value("status", "");
            const std::string chance = t.value("opportunity", "");
            counts[tab] = counts.value(tab, 0) + 1;
            // Only "all" lifts this filter; unlike in the reminder list, an empty status does not.
            if (status != u"all"_s && QString::fromStdString(tab) != status)
                continue;
            // Tenders without a rating, such as plans, are in no opportunity count, so those
            // counts may add up to less than the tab.
            if (!chance.empty())
                opp[chance] = opp.value(chance, 0) + 1;
            if (!opportunity.isEmpty() && QString::fromStdString(chance) != opportunity)
                continue;
            list.push_back(t);
        }
        // By deadline the earliest comes first, otherwise the highest score. The sort is stable,
        // so equal rows keep their stored order and do not change places between pages.
        const bool byDeadline = queryText(req, u"sort"_s) == u"deadline"_s;
        std::stable_sort(list.begin(), list.end(), [byDeadline](const Json &a, const Json &b) {
            return byDeadline ? recordText(a, "deadline_at") < recordText(b, "deadline_at")
                              : a.value("score", 0) > b.value("score", 0);
        });
        Json pageItems = Json::array();
        // The same page cut as in the reminder list, made after sorting so that pages follow on
        // from each other.
        for (int k = (page - 1) * perPage; k < static_cast<int>(list.size()) && k < page * perPage;
             ++k)
            pageItems.push_back(list[static_cast<size_t>(k)]);
        return r.json(200, ok({{"items", pageItems},
                               {"total", list.size()},
                               {"counts", counts},
                               {"opportunity_counts", opp},
                               {"can", {{"create", true}, {"manage_sources", true}}},
                               {"view", Json::object()}}));
    }
    if (seg.isEmpty() && req.method == "POST") {
        // A tender entered by hand starts in the "baru" tab with a middling score of 50 and one
        // manual badge. The badge matters: the source filter and the link action read it.
        Json t = body;
        t["id"] = w.nextId("td-");
        t["status"] = "baru";
        t["score"] = 50;
        t["badges"] = Json::array({{{"kind", "manual"}, {"label", "Manual"}}});
        w.tenders.push_back(t);
        return r.json(201, ok(t));
    }
    if (seg.value(0) == u"settings"_s) {
        if (req.method == "PUT" && body.contains("presets")) {
            // Sent presets replace the whole list, so leaving one out deletes it. Those without an
            // id are new and get one, and a missing default flag becomes false.
            Json presets = Json::array();
            for (Json p : body["presets"]) {
                if (recordText(p, "id").empty())
                    p["id"] = w.nextId("ps-");
                if (!p.contains("default"))
                    p["default"] = false;
                presets.push_back(p);
            }
            w.presets = presets;
        }
        // A save names only what changed; the rest is kept.
        if (req.method == "PUT")
            for (const char *scope : {"notify", "team"})
                if (body.contains(scope) && body[scope].is_object())
                    for (auto it = body[scope].begin(); it != body[scope].end(); ++it)
                        (std::string(scope) == "notify" ? w.notify : w.team)[it.key()] = *it;
        // Reading and saving give the same answer, so a client sees the merged result of its save.
        return r.json(200, ok({{"presets", w.presets},
                               {"notify", w.notify},
                               {"team", w.team},
                               {"can", {{"manage_sources", true}}}}));
    }
    // Switches one source on or off. A body without "enabled" switches it off, and sources from
    // the unavailable list are not found here.
    if (seg.value(0) == u"sources"_s && seg.size() == 2 && req.method == "PUT") {
        const std::string key = seg.value(1).toStdString();
        for (Json &source : w.sources)
            if (recordText(source, "key") == key) {
                source["enabled"] = body.value("enabled", false);
                return r.json(200, ok(source));
            }
        return fail(r, 404, "Sumber tidak ditemukan");
    }
    if (seg.value(0) == u"sources"_s)
        return r.json(200, ok({{"sources", w.sources},
                               {"unavailable", w.unavailable},
                               {"can", {{"manage_sources", true}}}}));
    // Here too one weight is text ("6") among numbers.
    if (seg.value(0) == u"profile"_s)
        return r.json(200, ok({{"keywords", Json::array({{{"term", "konstruksi"}, {"weight", 10}},
                                                         {{"term", "pengawasan"}, {"weight", 8}},
                                                         {{"term", "jalan"}, {"weight", "6"}},
                                                         {{"term", "jembatan"}, {"weight", 5}},
                                                         {{"term", "konsultan"}, {"weight", 4}},
                                                         {{"term", "irigasi"}, {"weight", 3}}})},
                               {"updated_at", demoNow()}}));
    // True means the answer is out, and answering again would send a second one.
    if (tenderChange(w, req, r, seg))
        return;
    // Tells the two reasons for a refusal apart: no such tender, or a tender without such an
    // action.
    if (!findById(w.tenders, seg.value(0).toStdString()))
        return fail(r, 404, "Tender tidak ditemukan");
    fail(r, 404, "Tidak ditemukan");
}

void seedSources(InsightsWorld &w)
{
    // Read once, so that all rows checked in this seed show the same moment.
    const std::string checked = demoNow();
    // The rows differ in shape as well as in state: a count as number, as text or missing, a
    // failed source with its last success three days back, and one switched off with a note. A run
    // refreshes just the enabled ones whose status is "ok".
    w.sources = Json::array({{{"key", "sirup"},
                              {"name", "SiRUP LKPP"},
                              {"status", "ok"},
                              {"kind", "sirup"},
                              {"base_url", "https://sirup.lkpp.go.id"},
                              {"enabled", true},
                              {"last_checked_at", checked},
                              {"last_count", 128},
                              {"last_ok_at", checked}},
                             {{"key", "spse-jabar"},
                              {"name", "LPSE Provinsi Jawa Barat"},
                              {"status", "ok"},
                              {"kind", "spse"},
                              {"client_name", "Pemprov Jawa Barat"},
                              {"base_url", "https://spse.jabarprov.go.id"},
                              {"enabled", true},
                              {"last_checked_at", checked},
                              {"last_count", "42"}},
                             {{"key", "spse-bekasi"},
                              {"name", "LPSE Kota Bekasi"},
                              {"status", "error"},
                              {"kind", "spse"},
                              {"base_url", "https://spse.bekasikota.go.id"},
                              {"enabled", true},
                              {"last_checked_at", checked},
                              {"last_ok_at", demoDay(-3) + "T06:00:00+07:00"},
                              {"last_error", "Waktu tunggu habis setelah 30 detik"}},
                             {{"key", "spse-pupr"},
                              {"name", "LPSE Kementerian PUPR"},
                              {"status", "ok"},
                              {"kind", "spse"},
                              {"base_url", "https://spse.pu.go.id"},
                              {"enabled", false},
                              {"notes", "Dimatikan sementara selama migrasi portal"}}});
    // The status decides what a later check does: "login_required" is let in, "blocked" stays. The
    // second row has no name, so a reader has to do without one.
    w.unavailable =
        Json::array({{{"key", "eproc-bumn"},
                      {"name", "E-Proc BUMN Karya"},
                      {"status", "login_required"},
                      {"kind", "eproc"},
                      {"last_checked_at", checked},
                      {"unavailable_reason", "Perlu akun rekanan terdaftar untuk melihat paket."}},
                     {{"key", "spse-kabx"},
                      {"status", "blocked"},
                      {"kind", "spse"},
                      {"last_error", "Akses ditolak (403) oleh firewall situs"}}});
    // The radar has a finished run from the start, and tenderRun later raises the 4 created under
    // "center".
    w.lastRun = {{"started_at", demoDay(0) + "T05:00:00+07:00"},
                 {"finished_at", demoDay(0) + "T05:07:00+07:00"},
                 {"dry_run", false},
                 {"source_summary", {{"ok", 3}, {"error", 1}, {"unavailable", 2}}},
                 {"center",
                  {{"created", 4},
                   {"linked", 1},
                   {"notified", 6},
                   {"updated", 11},
                   {"duplicates", 0},
                   {"suggested", 2}}}};
}

// A run goes on for a few status reads, then reports what it found.
void tenderRun(InsightsWorld &w, const test::RecordedRequest &req, test::Responder &r)
{
    if (req.method == "POST") {
        // A second start during a run is refused and leaves the running count untouched.
        if (w.runPolls > 0)
            return r.json(409, {{"error", "Radar sedang berjalan"}});
        w.runPolls = 3;
        w.lastRun["started_at"] = demoNow();
        // A run in progress has no finish time; leaving the old one would make it look finished
        // before it began.
        w.lastRun.erase("finished_at");
        return r.json(202, {{"running", true}});
    }
    // The third read after the start brings the counter to 0 and does the closing work. Later
    // reads stop at the first test, so the two new finds are added once per run: 4 created become
    // 6, not more with each read.
    if (w.runPolls > 0 && --w.runPolls == 0) {
        w.lastRun["finished_at"] = demoNow();
        w.lastRun["center"]["created"] = w.lastRun["center"].value("created", 0) + 2;
        for (Json &source : w.sources)
            if (source.value("enabled", false) && recordText(source, "status") == "ok")
                source["last_checked_at"] = demoNow();
    }
    // The read that ends the run already answers "running" false together with the updated
    // figures.
    r.json(200, {{"running", w.runPolls > 0}, {"last", w.lastRun}});
}

// The blocked source stays unavailable; the one that wanted a login is let in.
void checkSource(InsightsWorld &w, const std::string &key, test::Responder &r)
{
    for (auto it = w.unavailable.begin(); it != w.unavailable.end(); ++it) {
        if (recordText(*it, "key") != key)
            continue;
        (*it)["last_checked_at"] = demoNow();
        if (recordText(*it, "status") == "blocked")
            return r.json(200, {{"available", false}, {"status", "blocked"}});
        // Copied out before the erase, which destroys the row the iterator stands on.
        Json source = *it;
        source["status"] = "ok";
        source["enabled"] = true;
        source.erase("unavailable_reason");
        // The erase makes the loop's iterator invalid, so the function must return from here
        // without going round again.
        w.unavailable.erase(it);
        w.sources.push_back(source);
        return r.json(200, {{"available", true}, {"status", "ok"}});
    }
    // Only unavailable sources can be checked; a key that is already among the usable ones also
    // ends here.
    r.json(404, {{"error", "Sumber tidak ditemukan"}});
}

// Serves the project list and the routes under one project; seg holds the parts after "projects".
// Costs, risks, reports and settings are stored per project id, so the id is checked against the
// seeds before any of them is touched.
void projects(InsightsWorld &w, const test::RecordedRequest &req, test::Responder r,
              const QStringList &seg)
{
    const Json body = req.body.isEmpty() ? Json::object() : req.json();
    if (seg.isEmpty()) {
        const QString q = queryText(req, u"q"_s);
        Json items = Json::array();
        for (const ProjectSeed &p : projectSeeds()) {
            if (!q.isEmpty() && !QString::fromUtf8(p.name).contains(q, Qt::CaseInsensitive))
                continue;
            int open = 0;
            // Counts each risk that is not closed, by the same rule as the dashboard.
            for (const Json &risk : w.risks[p.id])
                open += risk.value("status", "") != "closed";
            const Json &reports = w.reports[p.id];
            const Json board = boardOf(w, p.id);
            int minutes = 0;
            // Uses the same computation as the dashboard, so both show the same hours: for two
            // members of project 41, 1380 + 1800 minutes are 53 hours.
            for (const auto &[name, m] : weekMinutes(board, p.id))
                minutes += m;
            items.push_back({{"id", p.id},
                             {"name", p.name},
                             {"status", p.status},
                             {"leaders", board.value("leaders", Json::array())},
                             {"deadline", p.deadline ? Json(demoDay(p.deadline)) : Json()},
                             {"tasks_open", board.value("tasks_open", 0)},
                             {"tasks_overdue", board.value("tasks_overdue", 0)},
                             {"hours_week", minutes / 60},
                             {"open_risks", open},
                             {"last_report", reports.empty() ? Json::object() : reports.back()}});
        }
        return r.json(200, ok({{"items", items}, {"can", {{"view_all", true}}}}));
    }
    const std::string id = seg.value(0).toStdString();
    // The names and figures behind the later branches come from this entry. Comparing a
    // std::string with the C string compares the text.
    const auto seed = std::find_if(projectSeeds().begin(), projectSeeds().end(),
                                   [&id](const ProjectSeed &p) { return id == p.id; });
    if (seed == projectSeeds().end())
        return fail(r, 404, "Projek tidak ditemukan");
    const QString what = seg.value(1);
    if (what == u"dashboard"_s)
        return r.json(200, ok(dashboard(w, *seed, queryText(req, u"week"_s))));
    if (what == u"costs"_s) {
        // A reference into the map, so the branches change the stored list and not a copy.
        Json &costs = w.costs[id];
        if (req.method == "POST") {
            Json cost = body;
            // Set after copying the body, so an id sent by the client is replaced.
            cost["id"] = w.nextId("cs-");
            costs.push_back(cost);
            return r.json(201, ok(cost));
        }
        if (req.method == "DELETE") {
            const std::string costId = seg.value(2).toStdString();
            // remove_if moves the costs to keep to the front and erase cuts off the rest. An id
            // that does not occur changes nothing.
            costs.erase(
                std::remove_if(costs.begin(), costs.end(),
                               [&costId](const Json &c) { return recordText(c, "id") == costId; }),
                costs.end());
            return r.json(200, {{"success", true}});
        }
        return r.json(200, ok({{"items", costs}}));
    }
    if (what == u"risks"_s) {
        Json &risks = w.risks[id];
        if (req.method == "POST") {
            Json risk = body;
            risk["id"] = w.nextId("rk-");
            risks.push_back(risk);
            return r.json(201, ok(risk));
        }
        const std::string riskId = seg.value(2).toStdString();
        if (req.method == "DELETE") {
            risks.erase(
                std::remove_if(risks.begin(), risks.end(),
                               [&riskId](const Json &k) { return recordText(k, "id") == riskId; }),
                risks.end());
            return r.json(200, {{"success", true}});
        }
        // What is left at this point is an update, which needs the id of a risk; there is no list
        // here, as the risks are read with the dashboard.
        Json *risk = findById(risks, riskId);
        if (!risk)
            return fail(r, 404, "Risiko tidak ditemukan");
        // Merges the sent fields, so closing a risk needs no more than its status. The dashboard's
        // open and high counts follow on the next read.
        for (auto it = body.begin(); it != body.end(); ++it)
            (*risk)[it.key()] = *it;
        return r.json(200, ok(*risk));
    }
    if (what == u"reports"_s && req.method == "POST") {
        QDate monday =
            QDate::fromString(QString::fromStdString(recordText(body, "week")), Qt::ISODate);
        // A missing or unreadable week means the current one, counted from its Monday.
        if (!monday.isValid())
            monday = demoToday().addDays(-(demoToday().dayOfWeek() - 1));
        // Starts out as "generating" without the seen mark; the dashboard's reads bring it to
        // "ready".
        Json report = {{"id", w.nextId("wr-")},
                       {"week_start", monday.toString(Qt::ISODate).toStdString()},
                       {"generated_at", demoNow()},
                       {"status", "generating"}};
        w.reports[id].insert(w.reports[id].begin(), report);
        return r.json(201, ok(report));
    }
    // The path is reports, then the report id, then "pdf", hence the fourth segment.
    if (what == u"reports"_s && seg.value(3) == u"pdf"_s) {
        const std::string reportId = seg.value(2).toStdString();
        const Json *report = findById(w.reports[id], reportId);
        if (!report)
            return fail(r, 404, "Laporan tidak ditemukan");
        return r.bytes(
            200,
            demoPdf({u"Laporan mingguan"_s, QString::fromUtf8(seed->name),
                     u"Minggu "_s + QString::fromStdString(recordText(*report, "week_start"))}),
            "application/pdf");
    }
    if (what == u"settings"_s) {
        Json &settings = w.settings[id];
        // The settings are made on the first request for a project, from the contract and budget
        // of its seed. Later requests find them filled, so saved changes are not overwritten.
        if (settings.is_null())
            settings = {{"absensi_project_id", 11},
                        {"weekly_report", true},
                        {"contract_value", seed->contract},
                        {"budget_amount", seed->budget},
                        {"budget_notes", nullptr}};
        // Merges the sent keys before answering, so the answer to a save already shows it.
        if (req.method == "PUT")
            for (auto it = body.begin(); it != body.end(); ++it)
                settings[it.key()] = *it;
        return r.json(200, ok(settings));
    }
    fail(r, 404, "Tidak ditemukan");
}

} // namespace

// Builds the world, seeds it and registers the routes. The demo world may be null: the user is
// then a default DemoMe, there are no boards and no holidays, and the rest works from the seeds.
void installDemoInsights(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared)
{
    // Owned jointly by the copies of the handler given to the backend, so it lives as long as one
    // of them does.
    auto world = std::make_shared<InsightsWorld>();
    const DemoMe me = shared ? shared->me : DemoMe();
    // Set before seeding, because seedTenders writes the user's name into one of the tenders.
    world->meName = me.name;
    world->meId = me.centerId;
    world->meEmail = me.email;
    if (shared) {
        // Holds the demo world weakly, so these routes do not prolong its life. Once it is gone,
        // or has no projects function, the boards are simply empty.
        world->boards = [weak = std::weak_ptr<DemoWorld>(shared)] {
            const auto s = weak.lock();
            return s && s->projects ? s->projects() : Json::array();
        };
        // Answers "working day" when the demo world is gone or has no calendar.
        world->dayOff = [weak = std::weak_ptr<DemoWorld>(shared)](const QDate &date) {
            const auto s = weak.lock();
            return s && s->dayOff && s->dayOff(date);
        };
    }
    // The order is fixed by the ids and positions: reminders first, so that the first is cr-501,
    // then the tenders, and their details after that, as detailTenders works on the rows
    // seedTenders has added.
    seedCompliance(*world);
    seedTenders(*world);
    detailTenders(*world);
    seedProjects(*world);
    seedSources(*world);
    const QString center = QString::fromUtf16(kCenter);
    const QString main = QString::fromUtf16(kMain);
    const auto handler = [world, center, main](const test::RecordedRequest &req,
                                               test::Responder r) {
        try {
            // The two prefixes share this handler, and the start of the path tells which kind of
            // answer is due.
            const bool viaCenter = req.path.startsWith(center);
            // For the Center path ending in /compliance/items/cr-501/renew the area is
            // "compliance" and the rest is items, cr-501, renew. value() gives an empty string for
            // a missing part, so short paths need no length checks.
            const QStringList seg = segmentsAfter(req.path, viaCenter ? center : main);
            const QString area = seg.value(0);
            const QStringList rest = seg.mid(1);
            // The plain routes hold the jobs: the document scan, the radar run, the check of a
            // source and the analysis of a tender. Reading and editing records go through the
            // other prefix.
            if (!viaCenter) {
                if (area == u"compliance"_s && rest.value(0) == u"scan"_s)
                    return scan(*world, req, r);
                if (area == u"tenders"_s && rest.value(0) == u"run"_s)
                    return tenderRun(*world, req, r);
                if (area == u"tenders"_s && rest.value(0) == u"sources"_s &&
                    rest.value(2) == u"check"_s)
                    return checkSource(*world, rest.value(1).toStdString(), r);
                if (area == u"tenders"_s && rest.value(1) == u"summary"_s) {
                    // The analysis reads the documents for a while before it answers.
                    Json *t = findById(world->tenders, rest.value(0).toStdString());
                    // Has to be tested before the decision is stored through the pointer.
                    if (!t)
                        return r.json(404, {{"error", "not found"}});
                    (*t)["decision"] = tenderDecision(*t);
                    // Copied so that the delayed answer does not depend on the tender still being
                    // in its place three seconds later. The record itself has the decision at
                    // once, and a read during the wait already shows it.
                    const Json decision = (*t)["decision"];
                    return r.after(std::chrono::seconds(3), [decision](test::Responder later) {
                        later.json(200, {{"decision", decision}});
                    });
                }
                return r.json(404, {{"error", "not found"}});
            }
            if (area == u"compliance"_s)
                return compliance(*world, req, r, rest);
            if (area == u"tenders"_s)
                return tenders(*world, req, r, rest);
            if (area == u"projects"_s)
                return projects(*world, req, r, rest);
            fail(r, 404, "Tidak ditemukan");
        } catch (const std::exception &) {
            // Catches what the JSON library throws when a field has the wrong type, for example a
            // text where "enabled" should be a boolean. The functions called above that take the
            // responder by value got copies, so r can still be used here.
            fail(r, 400, "Permintaan tidak valid.");
        }
    };
    // Four methods under two prefixes, eight registrations of the same handler. Which method a
    // route accepts is decided inside the area functions.
    for (const QByteArray method : {"GET", "POST", "PUT", "DELETE"}) {
        backend.onPrefix(method, center + u"/"_s, handler);
        backend.onPrefix(method, main + u"/"_s, handler);
    }
}

} // namespace velto::demo
