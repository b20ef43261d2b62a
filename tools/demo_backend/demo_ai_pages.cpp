/*
 * Answers the AI pages' routes on the fake backend from one small in-memory world and some fixed
 * replies. installDemoAiPages creates that world and passes it to four installers, whose handlers
 * share it through a shared_ptr, so what a PUT stores is what the next GET returns. Seeding
 * happens while the routes are installed, and it already calls out through `links` to add the
 * briefing's conversation. Later requests use `links` again to start a job or to build today's
 * briefing. Nothing is written to disk here, so a new installation starts from the seeded state.
 */
#include "tools/demo_backend/demo_ai_pages.h"

#include "tests/support/fake_backend.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {
namespace {

// State that outlives a single request. The handlers hold it by shared_ptr because
// installDemoAiPages has returned long before the first request arrives.
struct AiPagesWorld
{
    // The switch and time a client can change; installBriefing adds lastSentDate and lastThreadId,
    // which the PUT handler leaves alone.
    Json briefing = {{"enabled", false}, {"time", "07:00"}};
    // Null until installSettings fills it with either the list form or the text form.
    Json memory;
    Json briefs = Json::array();
    // Number of documents made so far; it is raised before use, so the first file id is doc-1.
    int documents = 0;
};

// Takes a wall-clock time in the machine's zone and returns it in UTC with a trailing Z. On a
// machine at UTC+7, isoAt(0, 9, 0) gives 02:00:00Z of the same day, while isoAt(0, 5, 0) gives
// 22:00:00Z of the day before.
std::string isoAt(int daysFromToday, int hour, int minute)
{
    const QDateTime at(QDate::currentDate().addDays(daysFromToday), QTime(hour, minute));
    return at.toUTC().toString(Qt::ISODate).toStdString();
}

// The local calendar date without a time. Near midnight it can differ from the date part of isoAt,
// which is in UTC.
std::string today()
{
    return QDate::currentDate().toString(Qt::ISODate).toStdString();
}

// Stands in when the links carry no briefing function. The dates are computed at each call, so the
// sample stays on the current day. Some rows leave out optional keys on purpose of variety: the
// second mail has no id and an empty subject, and only the second reminder carries `overdue`.
Json briefingSample()
{
    const QDate day = QDate::currentDate();
    const Json data = {
        {"name", "Budi Santoso"},
        {"date", today()},
        {"dateLabel", QLocale(u"id_ID"_s).toString(day, u"dddd, d MMMM yyyy"_s).toStdString()},
        {"meetings",
         {{{"startsAt", isoAt(0, 9, 0)}, {"title", "Stand-up tim alih media"}},
          {{"startsAt", isoAt(0, 13, 30)}, {"title", "Review anggaran Q1"}},
          {{"startsAt", isoAt(0, 15, 0)}, {"title", "Sinkronisasi dengan vendor scan"}}}},
        {"tasks",
         {{{"title", "Laporan progres mingguan"},
           {"project", "Alih Media Kemenkes"},
           {"due", today()},
           {"overdue", false}},
          {{"title", "Verifikasi 1.200 berkas batch 4"},
           {"project", "Alih Media Kemenkes"},
           {"due", QDate::currentDate().addDays(-2).toString(Qt::ISODate).toStdString()},
           {"overdue", true}}}},
        {"openTasks", 9},
        {"emails",
         {{{"id", "m-204"}, {"subject", "Konfirmasi jadwal audit"}, {"from", "Rina Lestari"}},
          {{"subject", ""}, {"from", "noreply@vendor.co.id"}}}},
        {"reminders",
         {{{"id", "r1"},
           {"title", "Listrik kantor cabang"},
           {"kind", "bill"},
           {"due_at", isoAt(0, 17, 0)}},
          {{"id", "r2"},
           {"title", "Perpanjang kontrak Dimas"},
           {"due_at", isoAt(-1, 10, 0)},
           {"overdue", true}}}},
        {"attendance", {{"done", "masuk"}, {"jamMasuk", "07.52"}, {"jadwal", "08.00–17.00"}}}};
    // This prose is fixed while `data` is computed, so the two must be changed together:
    // "terlambat 2 hari" matches the task due at addDays(-2), and 09.00, 13.30 and 15.00 match the
    // three meetings.
    return {{"summary", "Tiga meeting, dua tugas jatuh tempo (satu terlambat) dan satu tagihan "
                        "menunggu hari ini."},
            {"text", "## Briefing hari ini\n\n**Meeting:** stand-up 09.00, review anggaran 13.30, "
                     "vendor scan 15.00.\n\n- Laporan progres mingguan jatuh tempo hari ini\n"
                     "- Verifikasi batch 4 **terlambat 2 hari**\n\n"
                     "| Pengingat | Waktu |\n|---|---|\n| Tagihan listrik | 17.00 |\n"},
            {"data", data}};
}

// The types "surat_tugas" and "proposal" are also compared by name in installDocuments, so
// renaming one here changes what a request for it gets back. Keys differ between the entries, and
// the last one has no `fields` at all.
Json demoTemplates()
{
    // Brace depth decides the JSON type: a list whose entries are all pairs starting with a string
    // becomes an object, other lists become arrays. The proposal's single field therefore needs
    // its extra pair of braces to remain an array of one object.
    return {{"templates",
             {{{"type", "surat_tugas"},
               {"name", "Surat Tugas"},
               {"description", "Surat penugasan tim lapangan dengan nomor surat resmi."},
               {"formats", {"docx", "pdf"}},
               {"letter", true},
               {"sections", {"Dasar", "Ditugaskan", "Untuk"}},
               {"fields",
                {{{"name", "nama"}, {"label", "Nama petugas"}, {"required", true}},
                 {{"name", "tanggal"}, {"label", "Tanggal berangkat"}, {"type", "date"}},
                 {{"name", "jumlah"}, {"label", "Jumlah hari"}, {"type", "number"}},
                 {{"name", "tugas"}, {"label", "Rincian tugas"}, {"type", "list"}},
                 {{"name", "biaya"}, {"label", "Rincian biaya"}, {"type", "table"}}}}},
              {{"type", "proposal"},
               {"name", "Proposal Projek"},
               {"description", "Proposal lengkap dengan jadwal, tenaga ahli dan anggaran."},
               {"formats", {"docx"}},
               {"fields", {{{"name", "klien"}, {"label", "Nama klien"}, {"required", true}}}}},
              {{"type", "laporan_bulanan"},
               {"name", "Laporan Bulanan"},
               {"description", "Rekap progres dan kendala satu bulan."},
               {"formats", {"pptx"}}}}}};
}

// Calls links.addThread at once, not on a request, so that function must be set and ready before
// installation. briefingMessage may be empty, in which case a plain greeting is stored.
void installBriefing(test::FakeBackend &backend, std::shared_ptr<AiPagesWorld> world,
                     const DemoAiWorldLinks &links)
{
    // Today's briefing was sent this morning into a conversation of its own.
    world->briefing["lastSentDate"] = today();
    // Must equal the id of the conversation added just below, since this is how the settings point
    // to it.
    world->briefing["lastThreadId"] = "t-briefing";
    links.addThread(
        {{"id", "t-briefing"}, {"title", "Briefing pagi"}, {"updatedAt", isoAt(0, 7, 0)}},
        Json::array({{{"role", "assistant"},
                      {"content", links.briefingMessage ? links.briefingMessage()
                                                        : std::string("Selamat pagi!")}}}));
    backend.on("GET", u"/ai/briefing"_s,
               [world](const RecordedRequest &, Responder r) { r.json(200, world->briefing); });
    // A partial update: a missing key or one of the wrong type is ignored and the old value stays.
    // The reply carries the full settings, including the keys a client cannot set.
    backend.on("PUT", u"/ai/briefing"_s, [world](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        if (body.contains("enabled") && body["enabled"].is_boolean())
            world->briefing["enabled"] = body["enabled"];
        if (body.contains("time") && body["time"].is_string()) {
            const QString time = QString::fromStdString(body["time"].get<std::string>());
            // Rejects text that is no time of day, such as "25:00", with a 422; an accepted time
            // is stored exactly as it was sent.
            if (!QTime::fromString(time, u"HH:mm"_s).isValid()) {
                r.json(422, {{"error", "Jam tidak valid."}});
                return;
            }
            world->briefing["time"] = body["time"];
        }
        r.json(200, world->briefing);
    });
    // Copies only the briefing function into the handler, since `links` is a reference that need
    // not live until a request comes. The function runs on each request, so the answer follows the
    // records as they are then.
    backend.on("GET", u"/ai/briefing/today"_s,
               [briefing = links.briefing](const RecordedRequest &, Responder r) {
                   r.json(200, briefing ? briefing() : briefingSample());
               });
}

void installDocuments(test::FakeBackend &backend, std::shared_ptr<AiPagesWorld> world,
                      const DemoAiWorldLinks &links)
{
    backend.onJson("GET", u"/ai/templates"_s, 200, demoTemplates());
    // `links` is captured by value for the same reason: startJob is called long after the
    // installer has returned.
    backend.on("POST", u"/ai/documents"_s, [world, links](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        const std::string type = body.value("type", std::string());
        // A missing source counts as an unknown one. The refusal comes before any job is started
        // or any document number is used.
        if (body.value("source", std::string()) != "app") {
            r.json(400, {{"error", "Sumber permintaan tidak dikenal."}});
            return;
        }
        // A long proposal is written in the background; the others come back at once.
        if (type == "proposal") {
            // The reply holds a job id instead of a file, and the document counter does not move.
            const std::string id = links.startJob("Proposal Projek");
            r.json(200, {{"jobId", id}, {"note", "Proposal panjang disusun di latar."}});
            return;
        }
        const std::string format = body.value("format", std::string("docx"));
        const std::string fileId = "doc-" + std::to_string(++world->documents);
        // The name depends on the type, the ending on the format: "laporan_bulanan" with "pptx"
        // gives "Laporan Bulanan.pptx". Any type other than "surat_tugas" takes the second name,
        // and a request without a format gets docx.
        r.json(200,
               {{"file",
                 {{"fileId", fileId},
                  {"name", (type == "surat_tugas" ? "Surat Tugas." : "Laporan Bulanan.") + format},
                  {"format", format},
                  {"size", 48213}}},
                {"note", "Nomor surat 041/VELTO/XII/2026 sudah dipakai."}});
    });
    // The id in the path is not looked at: each download returns the same short text, whatever
    // format the document was announced with.
    backend.onPrefix("GET", u"/ai/files/"_s, [](const RecordedRequest &, Responder r) {
        r.text(200, "Dokumen contoh dari Velto AI.\n", "application/octet-stream");
    });
}

// `memoryAsText` picks the shape of the seeded memory only: one `content` string or a list of
// `items` with ids. The routes treat both shapes alike.
void installSettings(test::FakeBackend &backend, std::shared_ptr<AiPagesWorld> world,
                     bool memoryAsText)
{
    world->memory =
        memoryAsText ? Json{{"enabled", true},
                            {"content",
                             "Saya staf administrasi SDM di kantor pusat.\nGunakan bahasa formal."}}
                     : Json{{"enabled", true},
                            {"items",
                             {{{"id", "m1"},
                               {"text", "Saya staf administrasi SDM di kantor pusat"},
                               {"updatedAt", isoAt(-3, 9, 0)}},
                              {{"id", "m2"},
                               {"text", "Gunakan bahasa formal untuk surat"},
                               {"updatedAt", isoAt(-1, 14, 0)}}}}};
    backend.on("GET", u"/ai/memory"_s,
               [world](const RecordedRequest &, Responder r) { r.json(200, world->memory); });
    // Replaces the stored memory with the body as a whole, so a key left out of the request is
    // gone afterwards, and the shape may change with it.
    backend.on("PUT", u"/ai/memory"_s, [world](const RecordedRequest &req, Responder r) {
        world->memory = req.json();
        r.json(200, world->memory);
    });
    // The entries express availability in different ways (`status`, `connected`, `available`), so
    // a client has to cope with each. The links use the reserved .invalid domain, which does not
    // resolve.
    backend.onJson("GET", u"/ai/connectors"_s, 200,
                   {{"connectors",
                     {{{"id", "web_search"}, {"name", "Pencarian web"}, {"status", "ok"}},
                      {{"id", "drive"}, {"name", "VelDrive"}, {"connected", true}},
                      {{"id", "absensi"}, {"name", "Diradiv"}, {"available", true}},
                      {{"id", "calendar"},
                       {"name", "Kalender"},
                       {"description", "Hubungkan agar Velto AI bisa membaca jadwal Anda."},
                       {"connected", false},
                       {"connectUrl", "https://contoh.invalid/connect/calendar"}},
                      {{"id", "gmail"},
                       {"name", "Email pribadi"},
                       {"reason", "Tautan penghubung belum aman."},
                       {"connected", false},
                       {"connectUrl", "http://contoh.invalid/connect/mail"}}}}});
}

void installBriefs(test::FakeBackend &backend, std::shared_ptr<AiPagesWorld> world)
{
    // The second brief has no `updatedBy`, so a reader of the list must accept that key as
    // optional.
    world->briefs = Json::array(
        {{{"project", "*"},
          {"content", "- Gajian setiap tanggal 28\n- Libur nasional mengikuti SKB 3 menteri"},
          {"updatedAt", isoAt(-5, 10, 0)},
          {"updatedBy", "Eka Putri"}},
         {{"project", "Renovasi Kantor Pusat"},
          {"content",
           "- Kontrak 6 bulan, evaluasi bulan ke-5\n- Kontak HR: Dewi Contoh (ext. 204)"},
          {"updatedAt", isoAt(-1, 16, 0)}}});
    backend.on("GET", u"/ai/briefs"_s, [world](const RecordedRequest &, Responder r) {
        r.json(200, {{"briefs", world->briefs}});
    });
    // Inserts, replaces or deletes by exact project name. The old entry is left out of the copy
    // and a new one is appended only when there is content, so an edited brief moves to the end
    // and empty content removes it. Deleting a name that does not exist still answers ok.
    backend.on("PUT", u"/ai/briefs"_s, [world](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        const std::string project = body.value("project", std::string());
        const std::string content = body.value("content", std::string());
        if (project.empty()) {
            r.json(422, {{"error", "Nama projek wajib diisi."}});
            return;
        }
        Json kept = Json::array();
        for (const Json &b : world->briefs) {
            if (b.value("project", std::string()) != project)
                kept.push_back(b);
        }
        if (!content.empty())
            kept.push_back(
                {{"project", project},
                 {"content", content},
                 {"updatedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()},
                 {"updatedBy", "Dewi Contoh"}});
        // Assigned only after the loop, which is still reading the old list through references.
        world->briefs = kept;
        r.json(200, {{"ok", true}});
    });
}

} // namespace

void installDemoAiPages(test::FakeBackend &backend, const DemoAiWorldLinks &links)
{
    auto world = std::make_shared<AiPagesWorld>();
    installBriefing(backend, world, links);
    installDocuments(backend, world, links);
    // Being set is enough, whatever the variable's value. It is read once here, so changing it
    // later has no effect on a running backend.
    installSettings(backend, world, qEnvironmentVariableIsSet("VELTO_DEMO_MEMORY_TEXT"));
    installBriefs(backend, world);
}

} // namespace velto::demo
