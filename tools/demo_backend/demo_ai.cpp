#include "tools/demo_backend/demo_ai.h"

#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;
using velto::test::RecordedRequest;
using velto::test::Responder;

namespace velto::demo {
namespace {

struct AiWorld
{
    double used = 12;
    int turns = 0;
    int jobPolls = 0;
    Json threads = Json::array();
    Json messages = Json::object(); // thread id -> stored messages
    Json pending = Json::array();
};

QByteArray sse(const char *event, const Json &data)
{
    return QByteArray("event: ") + event + "\ndata: " + QByteArray::fromStdString(data.dump()) +
           "\n\n";
}

// Writes the pieces one after another with a pause between them, then ends the answer.
void pace(Responder r, std::shared_ptr<std::vector<QByteArray>> pieces, size_t at = 0)
{
    if (at >= pieces->size()) {
        r.end();
        return;
    }
    r.write(pieces->at(at));
    r.after(140ms, [pieces, at](Responder next) { pace(next, pieces, at + 1); });
}

const char *kAnswer =
    "## Ringkasan anggaran perjalanan\n\n"
    "Berdasarkan **SOP Perjalanan Dinas 2026** dan data VelDrive, berikut rinciannya:\n\n"
    "| Pos | Batas harian | Catatan |\n"
    "|---|:--:|---|\n"
    "| Hotel | Rp 850.000 | bintang 3 |\n"
    "| Uang harian | Rp 300.000 | luar kota |\n"
    "| Transport lokal | Rp 150.000 | dengan kuitansi |\n\n"
    "1. Ajukan perjalanan paling lambat *3 hari* sebelumnya.\n"
    "2. Lampirkan itinerary dan estimasi biaya.\n"
    "- [x] Draf email ke tim keuangan sudah disiapkan\n\n"
    "```sql\nselect pos, batas from anggaran where tahun = 2026;\n```\n\n"
    "> Sumber utama: kebijakan internal, lihat juga https://contoh.invalid/kebijakan.\n";

std::vector<QByteArray> answerPieces(const std::string &threadId, AiWorld &world)
{
    std::vector<QByteArray> pieces;
    pieces.push_back(sse("thread", {{"threadId", threadId}}));
    pieces.push_back(sse("step", {{"id", "s1"}, {"tool", "search_drive"}, {"status", "running"}}));
    pieces.push_back(sse("step", {{"id", "s1"}, {"status", "done"}, {"detail", "2 dokumen"}}));
    pieces.push_back(sse("step", {{"id", "s2"}, {"tool", "web_search"}, {"status", "running"}}));
    pieces.push_back(sse("step", {{"id", "s2"}, {"status", "done"}}));
    const std::string text = kAnswer;
    for (size_t at = 0; at < text.size(); at += 60)
        pieces.push_back(sse("delta", {{"text", text.substr(at, 60)}}));
    pieces.push_back(sse("source", {{"driveFileId", "doc-sop"},
                                    {"title", "SOP Perjalanan Dinas 2026.docx"},
                                    {"snippet", "Batas hotel Rp 850.000 per malam."}}));
    pieces.push_back(sse("source", {{"kind", "web"},
                                    {"url", "https://contoh.invalid/kebijakan"},
                                    {"title", "Kebijakan perjalanan"}}));
    pieces.push_back(sse(
        "file", {{"fileId", "f-anggaran"}, {"name", "Anggaran Perjalanan.xlsx"}, {"size", 18432}}));
    const std::string approvalId = "ap-" + std::to_string(world.turns);
    const Json approval{
        {"approvalId", approvalId},
        {"title", "Kirim email ke tim keuangan"},
        {"summary", "Velto AI akan mengirim ringkasan anggaran ini."},
        {"params", {{"to", "keuangan@contoh.invalid"}, {"subject", "Anggaran perjalanan"}}},
        {"threadId", threadId}};
    world.pending.push_back(approval);
    pieces.push_back(sse("approval", approval));
    pieces.push_back(sse("composition", {{"compositionId", "c1"}, {"title", "Tim perjalanan"}}));
    world.used += 2;
    pieces.push_back(
        sse("done", {{"threadId", threadId},
                     {"depth", "standard"},
                     {"usage", {{"credits", 2}, {"remainingToday", 50 - world.used}}}}));
    return pieces;
}

void installChat(test::FakeBackend &backend, std::shared_ptr<AiWorld> world)
{
    backend.on("POST", u"/ai/chat/stream"_s, [world](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        ++world->turns;
        std::string threadId = body.value("threadId", std::string());
        const std::string question = body.value("message", std::string());
        if (threadId.empty()) {
            threadId = "th-" + std::to_string(world->turns);
            world->threads.insert(world->threads.begin(),
                                  {{"id", threadId}, {"title", question.substr(0, 60)}});
        }
        Json &stored = world->messages[threadId];
        stored.push_back({{"role", "user"}, {"content", question}});
        stored.push_back({{"role", "assistant"}, {"content", kAnswer}});
        r.startStream(200);
        pace(r, std::make_shared<std::vector<QByteArray>>(answerPieces(threadId, *world)));
    });
    backend.onPrefix("POST", u"/ai/approvals/"_s, [world](const RecordedRequest &req, Responder r) {
        const std::string id = req.path.mid(QStringLiteral("/ai/approvals/").size()).toStdString();
        const bool approve = req.json().value("decision", std::string()) == "approve";
        for (size_t i = 0; i < world->pending.size(); ++i) {
            if (world->pending[i].value("approvalId", std::string()) == id) {
                world->pending.erase(world->pending.begin() + static_cast<long>(i));
                break;
            }
        }
        const std::string text = approve ? "Email sudah dikirim ke keuangan@contoh.invalid."
                                         : "Baik, email tidak dikirim.";
        if (req.header("accept") == "application/json") {
            r.json(200, {{"answer", text}});
            return;
        }
        r.startStream(200);
        pace(r, std::make_shared<std::vector<QByteArray>>(std::vector<QByteArray>{
                    sse("step", {{"id", "m1"}, {"tool", "mail_send"}, {"status", "running"}}),
                    sse("step", {{"id", "m1"}, {"status", approve ? "done" : "error"}}),
                    sse("delta", {{"text", text}}), sse("done", Json::object())}));
    });
    backend.on("GET", u"/ai/approvals"_s, [world](const RecordedRequest &, Responder r) {
        r.json(200, {{"approvals", world->pending}});
    });
}

void installJobs(test::FakeBackend &backend, std::shared_ptr<AiWorld> world)
{
    backend.on("POST", u"/ai/jobs"_s, [world](const RecordedRequest &, Responder r) {
        world->jobPolls = 0;
        r.json(200, {{"jobId", "job-1"}, {"status", "queued"}});
    });
    backend.on("GET", u"/ai/jobs/job-1"_s, [world](const RecordedRequest &, Responder r) {
        const int poll = ++world->jobPolls;
        const char *status = poll < 2 ? "queued" : (poll < 4 ? "running" : "done");
        Json job{{"jobId", "job-1"},
                 {"title", "Riset pasar"},
                 {"status", status},
                 {"progress", poll < 4 ? poll * 25 : 100}};
        if (poll >= 4)
            job["result"] = {{"text", "Riset selesai: tiga pesaing utama ditemukan."}};
        r.json(200, job);
    });
    backend.on("GET", u"/ai/jobs"_s, [](const RecordedRequest &, Responder r) {
        r.json(200,
               {{"jobs", {{{"jobId", "job-1"}, {"title", "Riset pasar"}, {"status", "done"}}}}});
    });
}

} // namespace

void installDemoAi(test::FakeBackend &backend)
{
    auto world = std::make_shared<AiWorld>();
    backend.onJson("GET", u"/ai/profile"_s, 200,
                   {{"tier", "pejabat"},
                    {"label", "Pejabat"},
                    {"maxDepth", "deep"},
                    {"canMentionFiles", true},
                    {"canGenerateDocs", true}});
    backend.on("GET", u"/ai/usage/me"_s, [world](const RecordedRequest &, Responder r) {
        r.json(200, {{"today", {{"used", world->used}, {"limit", 50}}}});
    });
    backend.onJson("GET", u"/ai/connectors"_s, 200,
                   Json::array({{{"id", "web_search"}, {"status", "ok"}},
                                {{"id", "drive"}, {"connected", true}}}));
    backend.on("GET", u"/ai/threads"_s, [world](const RecordedRequest &, Responder r) {
        r.json(200, {{"threads", world->threads}});
    });
    backend.onPrefix("GET", u"/ai/threads/"_s, [world](const RecordedRequest &req, Responder r) {
        const std::string id = req.path.mid(QStringLiteral("/ai/threads/").size()).toStdString();
        if (!world->messages.contains(id)) {
            r.json(404, {{"error", "Percakapan tidak ditemukan"}});
            return;
        }
        r.json(200, {{"id", id}, {"messages", world->messages[id]}});
    });
    backend.on("GET", u"/drive/files"_s, [](const RecordedRequest &req, Responder r) {
        const QString q = req.query.queryItemValue(u"q"_s).toLower();
        Json files = Json::array();
        for (const char *name : {"SOP Perjalanan Dinas 2026.docx", "Anggaran Q1.xlsx",
                                 "Notulen Rapat Direksi.pdf", "Kebijakan Cuti.docx"}) {
            if (q.isEmpty() || QString::fromUtf8(name).toLower().contains(q))
                files.push_back({{"id", std::string("doc-") + name}, {"name", name}});
        }
        r.json(200, {{"files", files}});
    });
    installChat(backend, world);
    installJobs(backend, world);
}

} // namespace velto::demo
