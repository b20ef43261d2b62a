/*
 * Registers the AI endpoints on the fake backend and keeps what they change in one AiWorld, which
 * the handlers' closures share through a shared_ptr. A chat request gets its answer from
 * demoAiAnswer, stores both messages, turns the answer into event-stream frames and hands these to
 * a timer chain that writes them one by one. Approvals raised by an answer wait in the shared
 * state until a decision request takes them out. Jobs have no timer: a poll of a single job is
 * what moves it on, and the poll that first finds it done adds the result to its conversation and
 * raises a notification. The composition must be set before requests arrive, since chat sends it
 * and the swap handler changes it in place.
 */
#include "tools/demo_backend/demo_ai.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_ai_answers.h"
#include "tools/demo_backend/demo_ai_pages.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <algorithm>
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

// State behind the AI endpoints, made once in installDemoAi. It lives as long as a handler holds
// it, so threads, jobs and approvals last across requests. The thread list and the message map are
// separate and must be changed together: opening a thread looks in the map, the sidebar list comes
// from the array.
struct AiWorld
{
    // Credits spent today against a limit of 50. Each normal answer adds 2, so the first one takes
    // it from 12 to 14 and reports 36 remaining.
    double used = 12;
    // Counts chat requests, hostile ones included. New thread ids and approval ids are built from
    // it, so it must rise before either is made.
    int turns = 0;
    Json jobs = Json::array(); // newest first, each with its poll count
    // Filled by installDemoAi and changed in place by candidate swaps, so a later composition
    // answer shows the swapped team.
    Json composition;
    Json threads = Json::array();
    Json messages = Json::object(); // thread id -> stored messages
    // Approvals sent to the client and not yet decided, each with its approvalId.
    Json pending = Json::array();
};

// Builds one event-stream frame; the blank line at the end is what closes the event. dump()
// without an indent writes a single line and escapes line breaks inside strings, so the payload
// fits in one data line. It throws on text that is not valid UTF-8, which is why answer text must
// be cut between characters.
QByteArray sse(const char *event, const Json &data)
{
    return QByteArray("event: ") + event + "\ndata: " + QByteArray::fromStdString(data.dump()) +
           "\n\n";
}

// Writes the pieces one after another with a pause between them, then ends the answer.
void pace(Responder r, std::shared_ptr<std::vector<QByteArray>> pieces, size_t at = 0)
{
    // Also the way out for an empty list, which ends the answer without a write.
    if (at >= pieces->size()) {
        r.end();
        return;
    }
    r.write(pieces->at(at));
    // The timer's closure holds the pieces, so they outlive the request handler until the last
    // step. Ten pieces take about 1.4 seconds before the answer ends.
    r.after(140ms, [pieces, at](Responder next) { pace(next, pieces, at + 1); });
}

// The streamed events of one answer: its steps, the text in pieces, its sources, the file and
// approval it comes with, and the composition where one was asked for.
std::vector<QByteArray> answerPieces(const std::string &threadId, const DemoAiAnswer &answer,
                                     AiWorld &world)
{
    // All frames are built before the first is written, and the changes to the world happen here
    // too. An approval is therefore already pending when the client gets to see it, and the
    // credits count as spent even if the client leaves midway.
    std::vector<QByteArray> pieces;
    // The thread id goes first, so that a client that started without one knows the conversation
    // from the first event.
    pieces.push_back(sse("thread", {{"threadId", threadId}}));
    int step = 0;
    // Each step gives two frames joined by the same id, "s1", "s2" and so on. The lookups are on a
    // const value, so both "tool" and "detail" must be present in each step.
    for (const Json &s : answer.steps) {
        const std::string id = "s" + std::to_string(++step);
        pieces.push_back(sse("step", {{"id", id}, {"tool", s["tool"]}, {"status", "running"}}));
        pieces.push_back(sse("step", {{"id", id}, {"status", "done"}, {"detail", s["detail"]}}));
    }
    // Pieces of about 60 bytes, each cut between two characters.
    for (size_t at = 0; at < answer.text.size();) {
        // A text of 130 plain letters gives pieces of 60, 60 and 10 bytes.
        size_t end = std::min(answer.text.size(), at + 60);
        // Bytes of the form 10xxxxxx continue a UTF-8 character. The cut moves forward past them,
        // by three bytes at most, so a piece can reach 63 bytes and no character is split over two
        // frames.
        while (end < answer.text.size() && (answer.text[end] & 0xC0) == 0x80)
            ++end;
        pieces.push_back(sse("delta", {{"text", answer.text.substr(at, end - at)}}));
        at = end;
    }
    for (const Json &source : answer.sources)
        pieces.push_back(sse("source", source));
    if (!answer.file.is_null())
        pieces.push_back(sse("file", answer.file));
    // The answer carries an approval without ids. The copy gets them here, and the same object is
    // stored and sent, so the id the client returns finds the pending entry.
    if (!answer.approval.is_null()) {
        Json approval = answer.approval;
        approval["approvalId"] = "ap-" + std::to_string(world.turns);
        approval["threadId"] = threadId;
        world.pending.push_back(approval);
        pieces.push_back(sse("approval", approval));
    }
    // The answer holds just a flag; the team itself comes from the world in its present state.
    if (answer.composition)
        pieces.push_back(sse("composition", world.composition));
    // Added before the closing frame is built, so remainingToday already includes this answer.
    world.used += 2;
    pieces.push_back(
        sse("done", {{"threadId", threadId},
                     {"depth", "standard"},
                     {"usage", {{"credits", 2}, {"remainingToday", 50 - world.used}}}}));
    return pieces;
}

// The hostile answers a faulty or hostile server may stream, for measuring what the workspace
// holds through them (tools/bench/ai_memory.sh): text that never ends, a table of 300 rows and
// 200 columns, 680 KB of links that never close, and lists nested past the answer's width before
// code that is never closed. Each goes as fast as the client reads it;
// the endless one until the client stops reading. False for any other question.
bool streamHostile(const std::string &question, Responder r)
{
    auto delta = [](const std::string &text) { return sse("delta", {{"text", text}}); };
    auto repeat = [](const std::string &text, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += text;
        return out;
    };
    // Shared, because the timers still read the pieces after this function has returned.
    auto pieces = std::make_shared<std::vector<QByteArray>>();
    bool endless = false;
    if (question == "uji: jawaban tanpa akhir") {
        endless = true;
        // One piece of 372 times 11 bytes, about 4 KB, is enough here: the endless stream sends
        // this same piece again and again.
        pieces->push_back(delta(repeat("kata biasa ", 372)));
    } else if (question == "uji: tabel 300 x 200") {
        // The heading row and the separator row travel in one piece; Markdown needs both before it
        // reads the rows as a table.
        pieces->push_back(delta("|" + repeat(" k |", 200) + "\n|" + repeat("---|", 200) + "\n"));
        // Four rows a piece, so the 300 rows make 75 pieces.
        for (int row = 0; row < 300; row += 4)
            pieces->push_back(delta(repeat("|" + repeat(" sel |", 200) + "\n", 4)));
    } else if (question == "uji: 680 KB tautan terbuka") {
        // Each piece is 240 copies of 17 bytes, 4080 bytes, and stands for 4 KB; 170 of them make
        // up the 680 KB.
        for (int kb = 0; kb < 680; kb += 4)
            pieces->push_back(delta(repeat("[a](https://x.id/", 240)));
    } else if (question == "uji: daftar bertingkat dan kode") {
        // Lists nested past the answer's width, and a fence that is never closed around a line
        // wider than the answer.
        std::string lists;
        // Two more spaces a level, so the deepest of the 60 items is indented by 118.
        for (int depth = 0; depth < 60; ++depth)
            lists += std::string(static_cast<size_t>(depth) * 2, ' ') + "- tingkat " +
                     std::to_string(depth) + "\n";
        pieces->push_back(delta(lists));
        pieces->push_back(delta(std::string(4000, ' ') + "- jauh di kanan\n\n"));
        pieces->push_back(delta("```sql\nselect " + repeat("kolom_panjang, ", 60) + "1\n"));
    } else {
        // Returns before the stream is started, which leaves the responder free for the normal
        // answer.
        return false;
    }
    // The endless answer gets no closing event, since its end is never reached.
    if (!endless)
        pieces->push_back(sse("done", {{"usage", {{"credits", 1}}}}));
    r.startStream(200);
    // The function holds itself through its own capture, so that each timer can call it again.
    // That cycle keeps it alive until one of the two exits below clears it.
    auto next = std::make_shared<std::function<void(Responder, size_t)>>();
    *next = [next, pieces, endless](Responder out, size_t at) {
        if (!out.isOpen()) {
            *next = nullptr; // the cycle through the closure ends with the answer
            return;
        }
        if (!endless && at >= pieces->size()) {
            // The answer is ended before the function is cleared: clearing destroys the captures
            // of the closure that is running, so nothing but the return may follow it.
            out.end();
            *next = nullptr;
            return;
        }
        // The index still grows in the endless case but is not used there.
        out.write(pieces->at(endless ? 0 : at));
        out.after(2ms, [next, at](Responder again) {
            // Calling an emptied std::function would throw, hence the test.
            if (*next)
                (*next)(again, at + 1);
        });
    };
    (*next)(r, 0);
    return true;
}

// Chat and approvals belong together: the chat handler fills the pending list that the approval
// handlers read and shorten.
void installChat(test::FakeBackend &backend, std::shared_ptr<AiWorld> world,
                 std::shared_ptr<DemoWorld> shared)
{
    backend.on(
        "POST", u"/ai/chat/stream"_s, [world, shared](const RecordedRequest &req, Responder r) {
            const Json body = req.json();
            // Raised before the hostile check, so a hostile question uses up a number. If it comes
            // first, the first stored thread is "th-2".
            ++world->turns;
            std::string threadId = body.value("threadId", std::string());
            const std::string question = body.value("message", std::string());
            // Must come before anything is stored: a hostile stream leaves no thread and no
            // messages behind.
            if (streamHostile(question, r))
                return;
            // Without an id a new conversation starts at the head of the list, titled by its
            // question. A given id is taken as it is, and its list entry stays unchanged.
            if (threadId.empty()) {
                threadId = "th-" + std::to_string(world->turns);
                // Json::object is spelled out because insert also takes a bare brace list, which
                // it would read as several elements to insert rather than as one object.
                world->threads.insert(
                    world->threads.begin(),
                    Json::object(
                        {{"id", threadId},
                         {"title", question.substr(0, 60)},
                         {"updatedAt",
                          QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}}));
            }
            const DemoAiAnswer answer =
                demoAiAnswer(*shared, question, body.value("fileIds", Json::array()));
            // operator[] makes a null entry for an unknown id, and the first push_back turns it
            // into an array. Later questions add to the same array.
            Json &stored = world->messages[threadId];
            stored.push_back({{"role", "user"}, {"content", question}});
            // The whole reply is stored before streaming starts, so loading the thread again
            // midway shows the complete text. Steps, sources and the approval are not stored with
            // it.
            Json reply = {{"role", "assistant"}, {"content", answer.text}};
            if (!answer.file.is_null())
                reply["files"] = Json::array({answer.file});
            stored.push_back(reply);
            r.startStream(200);
            // answerPieces runs to its end here; after that the timers only write what it made.
            pace(r,
                 std::make_shared<std::vector<QByteArray>>(answerPieces(threadId, answer, *world)));
        });
    backend.onPrefix("POST", u"/ai/approvals/"_s, [world](const RecordedRequest &req, Responder r) {
        const std::string id = req.path.mid(QStringLiteral("/ai/approvals/").size()).toStdString();
        // Any decision other than "approve", a missing one included, counts as a refusal.
        const bool approve = req.json().value("decision", std::string()) == "approve";
        // Stands in the sentence when no pending approval has this id; such a request is still
        // answered normally.
        std::string to = "penerima";
        for (size_t i = 0; i < world->pending.size(); ++i) {
            if (world->pending[i].value("approvalId", std::string()) == id) {
                // The recipient is read before the entry is erased. The key "Kepada" is the one
                // mailAnswer and travelAnswer write into params.
                to = world->pending[i]["params"].value("Kepada", to);
                world->pending.erase(world->pending.begin() + static_cast<long>(i));
                // Erasing moves the later entries up, so the index must not be used any further;
                // ids are unique, so there is no second match.
                break;
            }
        }
        const std::string text = approve ? "Email sudah dikirim ke " + to + "."
                                         : std::string("Baik, email tidak dikirim.");
        // A client that accepts exactly JSON gets the sentence in one piece; any other gets it as
        // a paced stream.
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

// Gives a reference into the job array, so callers can change the job in place. It holds until the
// next job is inserted. An unknown id gives a reference to a static null value, which callers must
// test for with is_null().
Json &findJob(AiWorld &world, const std::string &id)
{
    static Json none;
    for (Json &job : world.jobs) {
        if (job.value("jobId", std::string()) == id)
            return job;
    }
    // Reset on every miss, so that a value written through an earlier reference cannot pass for a
    // job.
    none = Json();
    return none;
}

// A job moves one stage further with every poll: queued, two running steps, then done with its
// result in a thread of its own. A long one ("length" polls) stays running long enough to be
// cancelled.
Json jobView(Json &job, bool advance)
{
    // A cancelled job stays frozen. Otherwise the count moves only when the caller asks for it, so
    // listing or cancelling does not push a job on.
    if (advance && job.value("status", std::string()) != "cancelled")
        job["polls"] = job.value("polls", 0) + 1;
    const int polls = job.value("polls", 0);
    // Jobs started through links.startJob store no length and get 3.
    const int length = job.value("length", 3);
    Json view = job;
    // The counters and the "told" mark are bookkeeping of the server and are kept out of what the
    // client sees.
    view.erase("polls");
    view.erase("length");
    view.erase("told");
    if (job.value("status", std::string()) == "cancelled")
        return view;
    // The stage is worked out from the polls; the stored status stays "queued" unless the job is
    // cancelled. With length 3, poll 1 gives running at 33 percent, poll 2 running at 66, and poll
    // 3 done at 100.
    const char *status = polls < 1 ? "queued" : (polls < length ? "running" : "done");
    view["status"] = status;
    view["progress"] = polls < length ? polls * 100 / length : 100;
    Json steps = Json::array();
    // The search runs during the first poll and is done from the second, when the document step
    // appears; that one stays running until the job ends.
    if (polls >= 1)
        steps.push_back({{"tool", "web_search"}, {"status", polls < 2 ? "running" : "done"}});
    if (polls >= 2)
        steps.push_back(
            {{"tool", "create_document"}, {"status", polls < length ? "running" : "done"}});
    view["steps"] = steps;
    if (polls >= length)
        view["result"] = {{"text", "**Riset selesai.** Tiga pesaing utama ditemukan:\n\n"
                                   "1. PT Arsip Nusantara\n2. CV Data Prima\n3. PT Media Alih"},
                          {"threadId", job.value("threadId", std::string())}};
    return view;
}

// The server tells the user when a job has ended: a notification that leads to the job.
void notifyJobDone(DemoWorld &shared, const Json &job)
{
    // The caller marks the job as told, so this runs once a job. The notification id is built from
    // the job id, and the route opens that job.
    const std::string id = job.value("jobId", std::string());
    Json notification = {{"id", "n-ai-job-" + id},
                         {"kind", "ai_job"},
                         {"title", "Pekerjaan latar selesai"},
                         {"body", job.value("title", std::string())},
                         {"created_at", demoNow()},
                         {"read", false},
                         {"data", {{"jobId", id}, {"route", "/ai/jobs?id=" + id}}}};
    shared.notifications.insert(shared.notifications.begin(), std::move(notification));
}

void installJobs(test::FakeBackend &backend, std::shared_ptr<AiWorld> world,
                 std::shared_ptr<DemoWorld> shared)
{
    backend.on("POST", u"/ai/jobs"_s, [world](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        // Jobs are cancelled but not removed, so the size plus one is a free number.
        // links.startJob counts the same way.
        const std::string id = "job-" + std::to_string(world->jobs.size() + 1);
        std::string threadId = body.value("threadId", std::string());
        const std::string question = body.value("message", std::string());
        if (threadId.empty()) {
            // The "th-job-" prefix keeps these ids apart from the "th-" ids of the chat, which
            // come from another counter.
            threadId = "th-job-" + std::to_string(world->jobs.size() + 1);
            world->threads.insert(
                world->threads.begin(),
                Json::object(
                    {{"id", threadId},
                     {"title", question.substr(0, 60)},
                     {"updatedAt",
                      QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}}));
        }
        // The conversation shows the question and an acknowledgement at once; the jobId in its
        // meta ties that message to the job.
        world->messages[threadId].push_back({{"role", "user"}, {"content", question}});
        world->messages[threadId].push_back(
            {{"role", "assistant"},
             {"content", "Siap, permintaan ini saya kerjakan di latar."},
             {"meta", {{"jobId", id}}}});
        // A question over ten years of archives is a long job.
        const bool long_ = question.find("10 tahun") != std::string::npos;
        // "polls" starts at 0 and the first poll raises it to 1, so "queued" is seen in this reply
        // and in the list, not in a poll. A long job needs 60 polls: the thirtieth shows 50
        // percent.
        world->jobs.insert(
            world->jobs.begin(),
            Json::object({{"jobId", id},
                          {"title", question.substr(0, 80)},
                          {"mode", body.value("mode", std::string("auto"))},
                          {"threadId", threadId},
                          {"status", "queued"},
                          {"polls", 0},
                          {"length", long_ ? 60 : 3},
                          {"createdAt",
                           QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}}));
        r.json(200, {{"jobId", id}, {"threadId", threadId}, {"status", "queued"}});
    });
    backend.onPrefix(
        "GET", u"/ai/jobs/"_s, [world, shared](const RecordedRequest &req, Responder r) {
            // Taken by reference because both the poll count and the "told" mark are written back
            // to the stored job.
            Json &job =
                findJob(*world, req.path.mid(QStringLiteral("/ai/jobs/").size()).toStdString());
            if (job.is_null()) {
                r.json(404, {{"error", "Pekerjaan tidak ditemukan"}});
                return;
            }
            const Json view = jobView(job, true);
            // Later polls find the job done as well; the mark keeps the answer and the
            // notification from being added twice.
            if (view.value("status", std::string()) == "done" && !job.value("told", false)) {
                job["told"] = true;
                // The job's answer joins its conversation, which the workspace then loads again.
                const std::string thread = job.value("threadId", std::string());
                // Jobs started through links.startJob have no thread, so they bring a notification
                // but no message.
                if (!thread.empty() && view.contains("result"))
                    world->messages[thread].push_back(
                        {{"role", "assistant"},
                         {"content", view["result"].value("text", std::string())}});
                if (shared)
                    notifyJobDone(*shared, job);
            }
            r.json(200, view);
        });
    backend.onPrefix("POST", u"/ai/jobs/"_s, [world](const RecordedRequest &req, Responder r) {
        QString id = req.path.mid(QStringLiteral("/ai/jobs/").size());
        // The path ends in "/cancel", so "job-3/cancel" becomes "job-3". The ending is cut by its
        // length, without a check of what it says.
        id.chop(QStringLiteral("/cancel").size());
        Json &job = findJob(*world, id.toStdString());
        if (job.is_null()) {
            r.json(404, {{"error", "Pekerjaan tidak ditemukan"}});
            return;
        }
        // Set before the view is made, which then carries neither steps nor progress.
        job["status"] = "cancelled";
        r.json(200, jobView(job, false));
    });
    backend.on("GET", u"/ai/jobs"_s, [world](const RecordedRequest &, Responder r) {
        Json list = Json::array();
        for (Json &job : world->jobs)
            list.push_back(jobView(job, false));
        r.json(200, {{"jobs", list}});
    });
}

// The starting proposal. The second slot asks for 3 people and has 2 picks, hence its shortfall of
// 1. A swap is one for one, so these counts stay right without being worked out again.
Json demoComposition()
{
    auto person = [](const char *key, const char *name, const char *education, int years) {
        return Json{{"key", key}, {"name", name}, {"education", education}, {"years", years}};
    };
    Json busy = person("p3", "Sari Puspita", "S1 Teknik Sipil", 3);
    busy["available"] = false;
    busy["availability"] = "Sedang di projek lain sampai Juli";
    busy["flags"] = {"Sertifikat kedaluwarsa"};
    return {{"compositionId", "komp-1"},
            {"paket", "Paket alih media Dinas Arsip 2026"},
            {"status", "proposed"},
            {"slots",
             {{{"id", 1},
               {"position", "Koordinator lapangan"},
               {"count", 1},
               {"picks", {person("p1", "Rudi Hartono", "S1 Manajemen", 6)}},
               {"alternatives", {person("a1", "Eko Gunawan", "S1 Administrasi", 4)}}},
              {{"id", 2},
               {"position", "Operator pemindai"},
               {"count", 3},
               {"picks", {person("p2", "Umar Halim", "D3 Informatika", 2), busy}},
               {"alternatives",
                {person("a2", "Bagus Susilo", "SMK Multimedia", 1),
                 person("a3", "Irfan Setiawan", "D3 Kearsipan", 2)}},
               {"shortfall", 1}}}}};
}

void installCompositions(test::FakeBackend &backend, std::shared_ptr<AiWorld> world)
{
    backend.onPrefix(
        "POST", u"/ai/compositions/"_s, [world](const RecordedRequest &req, Responder r) {
            const Json body = req.json();
            // A reference into the shared state, so a swap lasts for later requests and answers.
            // The composition id in the path is not read.
            Json &slots = world->composition["slots"];
            for (Json &slot : slots) {
                // A request without "slot" compares with null and matches no slot.
                if (slot["id"] != body.value("slot", Json()))
                    continue;
                Json &alternatives = slot["alternatives"];
                const int at = body.value("alternative", -1);
                // A missing index reads as -1 and is turned down with the same 422 as one past the
                // end.
                if (at < 0 || at >= static_cast<int>(alternatives.size()))
                    break;
                for (Json &pick : slot["picks"]) {
                    if (pick.value("key", std::string()) == body.value("pick", std::string())) {
                        // The replaced person takes the alternative's place, so a second swap at
                        // the same index, naming the new pick, undoes the first.
                        std::swap(pick, alternatives[static_cast<size_t>(at)]);
                        // The note goes into a copy, so it does not stay in the stored
                        // composition.
                        Json reply = world->composition;
                        reply["note"] = "Kandidat ditukar.";
                        r.json(200, reply);
                        return;
                    }
                }
            }
            r.json(422, {{"error", "Kandidat tidak dapat ditukar"}});
        });
}

} // namespace

// The shared world must be set: the chat and the briefing links read it without a test.
void installDemoAi(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared)
{
    auto world = std::make_shared<AiWorld>();
    world->composition = demoComposition();
    // The sign-in host's app badge the workspace's header shows (VELTO_SSO_BASE points at
    // "<demo>/sso" in the demo's launchers): a four-pointed spark on the AI's colour.
    backend.on("GET", u"/sso/brand/apps/velto-ai.svg"_s, [](const RecordedRequest &, Responder r) {
        r.bytes(200,
                "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 30'>"
                "<rect width='30' height='30' rx='9' fill='#c1356f'/>"
                "<path d='M15 6 Q16 14 24 15 Q16 16 15 24 Q14 16 6 15 Q14 14 15 6 Z' "
                "fill='#ffffff'/></svg>",
                "image/svg+xml");
    });
    backend.onJson("GET", u"/ai/profile"_s, 200,
                   {{"tier", "pejabat"},
                    {"label", "Pejabat"},
                    {"maxDepth", "deep"},
                    {"canMentionFiles", true},
                    {"canGenerateDocs", true},
                    {"canManageBriefs", true}});
    backend.on("GET", u"/ai/usage/me"_s, [world](const RecordedRequest &, Responder r) {
        // The next local midnight, given in UTC; in a zone seven hours ahead that is 17:00 UTC of
        // the current day.
        const std::string resetAt = QDateTime(QDate::currentDate().addDays(1), QTime(0, 0))
                                        .toUTC()
                                        .toString(Qt::ISODate)
                                        .toStdString();
        // The day, the month and the chat figures all build on the same used credits, so one
        // answer raises each of them by 2.
        r.json(200, {{"today",
                      {{"used", world->used},
                       {"limit", 50},
                       {"calls", world->turns + 4},
                       {"resetAt", resetAt}}},
                     {"month", {{"used", world->used + 731.5}, {"limit", 1000}, {"calls", 212}}},
                     {"boost", {{"credits", 500}}},
                     {"tier", "Pejabat"},
                     {"maxDepth", "deep"},
                     {"byFeature",
                      {{{"feature", "chat"}, {"credits", world->used + 512.5}, {"calls", 164}},
                       {{"feature", "documents"}, {"credits", 140}, {"calls", 12}},
                       {{"feature", "jobs"}, {"credits", 91}, {"calls", 6}},
                       {{"feature", "assistant"}, {"credits", 0.5}}}}});
    });
    backend.on("GET", u"/ai/threads"_s, [world](const RecordedRequest &, Responder r) {
        r.json(200, {{"threads", world->threads}});
    });
    backend.onPrefix("GET", u"/ai/threads/"_s, [world](const RecordedRequest &req, Responder r) {
        const std::string id = req.path.mid(QStringLiteral("/ai/threads/").size()).toStdString();
        // The message map decides whether a thread exists, not the thread list.
        if (!world->messages.contains(id)) {
            r.json(404, {{"error", "Percakapan tidak ditemukan"}});
            return;
        }
        r.json(200, {{"id", id}, {"messages", world->messages[id]}});
    });
    installChat(backend, world, shared);
    // These functions let the pages in the other module add to this state without knowing AiWorld.
    // They must be filled in before installDemoAiPages receives them.
    DemoAiWorldLinks links;
    // Added at the end of the list, whereas threads begun in the chat go to its head.
    links.addThread = [world](const Json &thread, const Json &messages) {
        world->threads.push_back(thread);
        world->messages[thread.value("id", std::string())] = messages;
    };
    // The job carries no thread and no length; jobView then uses 3 polls, and its end adds no
    // message to a conversation.
    links.startJob = [world](const std::string &title) {
        const std::string id = "job-" + std::to_string(world->jobs.size() + 1);
        world->jobs.insert(world->jobs.begin(), Json::object({{"jobId", id},
                                                              {"title", title},
                                                              {"mode", "document"},
                                                              {"status", "queued"},
                                                              {"polls", 0}}));
        return id;
    };
    // Worked out anew at each call, so the briefing follows changes in the records.
    links.briefing = [shared] { return demoBriefing(*shared); };
    links.briefingMessage = [shared] { return demoBriefingMessage(*shared); };
    installDemoAiPages(backend, links);
    installJobs(backend, world, shared);
    installCompositions(backend, world);
    // Removes the thread from both the list and the message map. An unknown id changes nothing and
    // is answered as a success too.
    backend.onPrefix("DELETE", u"/ai/threads/"_s, [world](const RecordedRequest &req, Responder r) {
        const std::string id = req.path.mid(QStringLiteral("/ai/threads/").size()).toStdString();
        Json kept = Json::array();
        for (const Json &t : world->threads) {
            if (t.value("id", std::string()) != id)
                kept.push_back(t);
        }
        world->threads = kept;
        world->messages.erase(id);
        r.json(200, {{"ok", true}});
    });
}

} // namespace velto::demo
