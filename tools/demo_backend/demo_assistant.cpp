/*
 * Fakes the assistant desk for the demo: handlers registered on a FakeBackend answer chat, panel,
 * speech, profile and history requests from canned text and the demo records. They share one
 * DeskWorld, so a saved profile or a new conversation shows in later replies. A chat or panel turn
 * is composed in full first, as a list of server-sent events with a clip for each sentence, and is
 * then sent out piece by piece on a timer. Chat turns are also stored in the history, and the
 * first turn of a new thread registers the route that serves its messages. Panel turns leave no
 * history.
 */
#include "tools/demo_backend/demo_assistant.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_ai_answers.h"
#include "tools/demo_backend/demo_voice.h"
#include "tools/demo_backend/demo_world.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <chrono>
#include <functional>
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

// Mutable state of one run, held by shared_ptr in the handlers that use it, so it lives as long as
// they do.
struct DeskWorld
{
    // The signed-in user's first name, as the desk greets her.
    std::string firstName;
    Json prefs = Json::object();
    std::string defaultCharacter = "tirsa";
    // New threads go in at the front. A further turn in a known thread renews its updatedAt but
    // leaves its place in the list alone.
    Json threads = Json::array();
    Json messages = Json::object(); // thread id -> messages
    Json corrections = Json::array();
    // Advances only when a chat request brings no string threadId, so it numbers new threads, not
    // messages.
    int turns = 0;
    int clips = 0;
    // deskChat clears this before composing and trims it into the history at the end, while
    // deskAnswer appends. Panel answers land here too, and the next chat turn wipes them.
    QString said; // the answer of the turn being written, for the history
};

// The pointers refer to string literals, so nothing here owns or frees text.
struct DeskCharacter
{
    const char *id;
    const char *tagline;
    const char *greeting;
    const char *sample;
    std::vector<const char *> suggestions;
};

// The ids are also written out elsewhere: "tirsa" is the fallback speaker, "bramu" takes the
// handoffs, and "bramu" and "ozen" get the lower pitch. Renaming one here means changing those
// places as well. List order is the order in the desk document.
const std::vector<DeskCharacter> &deskCharacters()
{
    static const std::vector<DeskCharacter> list{
        {"tirsa",
         "Arsip, surat & dokumen kantor",
         "Selamat datang di meja resepsionis. Saya Tirsa, ada yang bisa saya bantu?",
         "Halo, saya Tirsa. Arsip dan surat kantor urusan saya.",
         {"Di mana SOP perjalanan dinas?", "Buka VelDrive saya", "Bantu saya menulis surat"}},
        {"bramu",
         "Laptop, akun, jaringan & aplikasi",
         "Halo, Bramu dari IT. Ada kendala perangkat atau akun?",
         "Saya Bramu. Laptop lambat atau wifi putus, tanya saya saja.",
         {"Wifi kantor putus", "Reset kata sandi email", "Pasang aplikasi baru"}},
        {"lenai",
         "Kontrak, izin & administrasi",
         "Selamat siang, saya Lenai. Urusan administrasi dan legal bisa lewat saya.",
         "Saya Lenai, siap membantu kontrak dan perizinan.",
         {"Cek status kontrak vendor", "Syarat izin keramaian", "Template surat kuasa"}},
        {"ozen",
         "Fitur VELTO & cara memakainya",
         "Hai, saya Ozen. Mau saya tunjukkan fitur VELTO yang tepat?",
         "Saya Ozen, pemandu VELTO. Saya tahu letak setiap menu.",
         {"Bagaimana cara rapat online?", "Buka Velto AI", "Di mana pengumuman?"}},
        {"riwe",
         "Tugas, timesheet, meeting, briefing & pengingat",
         "Pagi! Saya Riwe. Mari atur tugas dan jadwal Anda hari ini.",
         "Saya Riwe, pendamping kerja Anda sehari-hari.",
         {"Apa agenda saya hari ini?", "Buka briefing pagi", "Ingatkan rapat jam tiga"}},
    };
    return list;
}

// Builds one server-sent event. The blank line ends it, and dump() without an indent escapes line
// breaks inside strings, so the JSON stays on the single data line the format needs.
QByteArray deskSse(const char *event, const Json &data)
{
    return QByteArray("event: ") + event + "\ndata: " + QByteArray::fromStdString(data.dump()) +
           "\n\n";
}

// Writes one piece and schedules itself for the next, so three pieces go out at about 0, 110 and
// 220 ms and the stream ends at about 330 ms. The shared_ptr in the callback keeps the list alive
// after the request handler has returned.
void deskPace(Responder r, std::shared_ptr<std::vector<QByteArray>> pieces, size_t at = 0)
{
    if (at >= pieces->size()) {
        r.end();
        return;
    }
    // When the stream is no longer open the chain stops here, with no further timer set.
    if (!r.isOpen())
        return;
    r.write(pieces->at(at));
    r.after(110ms, [pieces, at](Responder next) { deskPace(next, pieces, at + 1); });
}

// A soft tone as long as the sentence would take to say, as MP3: one made per length in
// seconds and kept for the run.
QByteArray deskClipAudio(int seconds)
{
    // deskClip asks for 1 to 9 whole seconds, so at most nine clips are kept.
    static QHash<int, QByteArray> made;
    if (const auto it = made.constFind(seconds); it != made.constEnd())
        return *it;
    // At 22050 samples a second, 2205 samples last a tenth of a second. Ten buffers therefore make
    // a second, and the extra one carries the tone just past the end: 3 seconds ask for 31
    // buffers.
    const QByteArray description =
        "audiotestsrc wave=sine freq=220 volume=0.08 samplesperbuffer=2205 num-buffers=" +
        QByteArray::number(seconds * 10 + 1) +
        " ! audioconvert ! audioresample ! audio/x-raw,rate=22050,channels=1 ! lamemp3enc "
        "bitrate=32 ! filesink name=sink";
    const QByteArray bytes = demoEncodeMedia(description, QStringLiteral("kalimat.mp3"), 20);
    // An empty result is not kept, so the next sentence of that length tries the encoder again.
    if (!bytes.isEmpty())
        made.insert(seconds, bytes);
    return bytes;
}

// A sentence's clip: its length from the text, an amplitude envelope at 25 frames a second and
// the audio inline.
Json deskClip(DeskWorld &world, const QString &text, const std::string &character)
{
    // 62 ms per UTF-16 unit plus 350, held between 0.7 and 9 seconds. A text of 20 units gives
    // 1590 ms, which rounds up to 2 seconds of audio and a durationMs of 2000. Empty text still
    // gets 700 ms, hence a 1-second clip.
    const int ms = std::clamp(62 * int(text.size()) + 350, 700, 9000);
    const int seconds = (ms + 999) / 1000;
    QByteArray envelope;
    // One byte per 40 ms, which is what the fps of 25 below states; 1590 ms gives 39 bytes. Four
    // loud frames between 150 and 239 alternate with two quiet ones at 20: 150, 187, 224, 171, 20,
    // 20. Change the step and the fps together.
    for (int i = 0; i < ms / 40; ++i)
        envelope.append(char(i % 6 < 4 ? 150 + (i * 37) % 90 : 20));
    const std::string id = "clip-" + std::to_string(++world.clips);
    Json clip{{"id", id},
              {"url", "/v1/assistant/clips/" + id + ".mp3"},
              {"durationMs", seconds * 1000},
              {"envelope", {{"fps", 25}, {"data", envelope.toBase64().toStdString()}}},
              {"pitch", character == "bramu" || character == "ozen" ? 0.9 : 1.05},
              {"rate", 1.0}};
    const QByteArray audio = deskClipAudio(seconds);
    // Without audio the clip still carries its duration and envelope, and the data key is left out
    // instead of being sent empty.
    if (!audio.isEmpty())
        clip["data"] = audio.toBase64().toStdString();
    return clip;
}

// Built anew for each request, so a default character or prefs saved through the profile route
// appear the next time the desk is loaded. Each greeting is given twice, in the character's entry
// and in the welcome map keyed by id.
Json deskDocument(const DeskWorld &world)
{
    Json characters = Json::array();
    Json welcome = Json::object();
    for (const DeskCharacter &c : deskCharacters()) {
        Json suggestions = Json::array();
        for (const char *s : c.suggestions)
            suggestions.push_back(s);
        characters.push_back(
            {{"id", c.id},
             {"tagline", c.tagline},
             {"greeting", c.greeting},
             {"sample", c.sample},
             {"suggestions", suggestions},
             {"fillers",
              {"Sebentar, saya cek dulu.", "Baik, saya carikan.", "Hmm, coba saya lihat."}}});
        welcome[c.id] = c.greeting;
    }
    return Json{{"firstName", world.firstName},
                {"defaultCharacter", world.defaultCharacter},
                {"prefs", world.prefs},
                {"welcome", welcome},
                {"quick",
                 {{{"label", "VelDrive"}, {"route", "/drive"}, {"icon", "cloud"}},
                  {{"label", "Velto AI"}, {"route", "/ai"}, {"icon", "auto_awesome"}},
                  {{"label", "Briefing"}, {"route", "/briefing"}, {"icon", "wb_twilight"}},
                  {{"label", "Pengumuman"}, {"route", "/announcements"}, {"icon", "campaign"}}}},
                {"characters", characters},
                {"tts", {{"enabled", true}}},
                {"stt", {{"enabled", false}}},
                {"lines",
                 {{"declined", "Baik, tidak apa-apa. Ada lagi yang bisa saya bantu?"},
                  {"repeat", "Maaf, saya kurang menangkap. Bisa diulang?"}}}};
}

// Splits an answer into sentences at ".", "?" and "!".
QStringList deskSentences(const QString &text)
{
    // The lookbehind leaves the mark on its sentence, and whitespace must follow it, so "2.5" is
    // not cut. "Itu urusan tim IT. Saya panggilkan Bramu." gives two sentences.
    static const QRegularExpression end(u"(?<=[.?!])\\s+"_s);
    return text.split(end, Qt::SkipEmptyParts);
}

// The turn's answer, its sentences and their clips, then what the question asks for.
void deskAnswer(DeskWorld &world, std::vector<QByteArray> &pieces, const std::string &character,
                const QString &answer, int &index)
{
    // The added space separates this answer from a second one in the same turn, as in a handoff.
    world.said += answer + u' ';
    // Each sentence yields delta, sentence and audio in that order, the last two tied by the same
    // index. The split dropped the whitespace, so delta puts a space back for the joined text. The
    // index is the caller's own and runs on through the turn: in the handoff the first speaker
    // takes 0 and 1, Bramu 2 to 4.
    for (const QString &chunk : deskSentences(answer)) {
        pieces.push_back(deskSse("delta", {{"text", (chunk + u' ').toStdString()}}));
        pieces.push_back(deskSse("sentence", {{"index", index},
                                              {"text", chunk.toStdString()},
                                              {"character", character},
                                              {"emotion", "senang"}}));
        Json audio = deskClip(world, chunk, character);
        audio["index"] = index;
        pieces.push_back(deskSse("audio", audio));
        ++index;
    }
}

// When something happened, as the server stamps it: ISO 8601 in UTC, `minutes` ago.
std::string deskStamp(int minutes)
{
    // The 64-bit factor keeps the multiplication from overflowing an int. Seconds are the finest
    // unit in the result, and UTC gives it a trailing Z.
    return QDateTime::currentDateTimeUtc()
        .addSecs(-60LL * minutes)
        .toString(Qt::ISODate)
        .toStdString();
}

// The saved conversation's messages, as the AI service hands them out.
void deskServeThread(test::FakeBackend &backend, const std::shared_ptr<DeskWorld> &world,
                     const std::string &id)
{
    // The id is part of the path, so each thread needs its own route. The messages are looked up
    // when the request comes, so one registration also covers turns added later.
    backend.on("GET", u"/ai/threads/"_s + QString::fromStdString(id),
               [world, id](const RecordedRequest &, Responder r) {
                   r.json(200, {{"id", id}, {"messages", world->messages[id]}});
               });
}

// Composes a turn, saves it, then starts the stream. The branches are tried in order and the first
// match wins: IT keywords, the demo records, a plea for help, then a fallback that points to Velto
// AI. `opened` is called once the new thread is in the list.
void deskChat(DeskWorld &world, const DemoWorld &shared, const RecordedRequest &req, Responder r,
              const std::function<void(const std::string &)> &opened)
{
    const Json body = req.json();
    const QString message = QString::fromStdString(body.value("message", std::string()));
    const QString lower = message.toLower();
    std::string character = body.value("character", std::string("tirsa"));
    // The type is tested because value() would throw on a null threadId. Missing or null, it
    // starts a new thread, the first being "asst-1".
    std::string threadId = body.contains("threadId") && body["threadId"].is_string()
                               ? body["threadId"].get<std::string>()
                               : "asst-" + std::to_string(++world.turns);
    auto pieces = std::make_shared<std::vector<QByteArray>>();
    world.said.clear();
    pieces->push_back(deskSse("thread", {{"threadId", threadId}}));
    pieces->push_back(
        deskSse("step", {{"status", "running"}, {"label", "Mencari menu yang tepat"}}));
    pieces->push_back(deskSse("step", {{"status", "done"}}));
    int index = 0;
    Json done = Json::object();
    // Plain substring tests on the lowercased message, made before the records are asked: "Reset
    // kata sandi email" matches through "sandi" and never reaches demoDeskReply.
    if (lower.contains(u"wifi"_s) || lower.contains(u"laptop"_s) || lower.contains(u"sandi"_s)) {
        deskAnswer(world, *pieces, character, u"Itu urusan tim IT. Saya panggilkan Bramu."_s,
                   index);
        // Sent between the two answers, so sentences before it carry the old speaker and those
        // after it carry "bramu". `character` itself stays as it was, and a new thread is filed
        // under it.
        pieces->push_back(deskSse("handoff", {{"from", character},
                                              {"to", "bramu"},
                                              {"reason", "masalah jaringan"},
                                              {"takeover", true}}));
        deskAnswer(world, *pieces, "bramu",
                   u"Halo, Bramu di sini. Coba sambungkan ulang ke jaringan VELTO-Staf. Bila "
                   "masih putus, saya buatkan tiket."_s,
                   index);
        done["handoffTo"] = "bramu";
    } else if (const DemoDeskReply reply = demoDeskReply(shared, message.toStdString());
               !reply.text.empty()) {
        // What the records say, with the screen it concerns.
        deskAnswer(world, *pieces, character, QString::fromStdString(reply.text), index);
        if (!reply.navigate.is_null())
            pieces->push_back(deskSse("navigate", reply.navigate));
        if (!reply.file.is_null())
            pieces->push_back(deskSse("file", reply.file));
        if (!reply.approval.is_null()) {
            // `reply` is const, so the id and the pending status are added to a copy.
            Json approval = reply.approval;
            approval["id"] = "asst-approval-" + std::to_string(world.turns);
            approval["status"] = "pending";
            pieces->push_back(deskSse("approval", approval));
        }
    } else if (lower.contains(u"bantu"_s) || lower.contains(u"tolong"_s)) {
        // Reached only when the records gave an empty text, so a "tolong" they can answer gets
        // that answer instead of these choices.
        deskAnswer(world, *pieces, character, u"Tentu. Maksud Anda yang mana?"_s, index);
        pieces->push_back(deskSse(
            "clarify", {{"choices",
                         {{{"label", "Cuti"}, {"message", "Saya mau mengajukan cuti"}},
                          {{"label", "Rapat"}, {"message", "Jadwalkan rapat tim"}},
                          {{"label", "Dokumen"}, {"message", "Cari dokumen SOP di drive"}}}}}));
    } else {
        // The question is quoted inside the answer, so its own punctuation splits too: "Halo"
        // gives three sentences, "Halo. Apa kabar" four.
        deskAnswer(world, *pieces, character,
                   u"Baik, saya catat pertanyaan Anda: "_s + message +
                       u". Untuk hal seperti ini Velto AI bisa menjawab lebih rinci. Mau saya "
                       "bukakan?"_s,
                   index);
        pieces->push_back(deskSse("navigate", {{"label", "Velto AI"},
                                               {"route", "/ai"},
                                               {"icon", "auto_awesome"},
                                               {"reason", "jawaban rinci dari dokumen kantor"}}));
    }
    // The stage times are fixed figures, not measurements. Only the path depends on the request.
    pieces->push_back(
        deskSse("timing", {{"path", body.value("speculative", false) ? "spekulatif" : "langsung"},
                           {"model", "velto-desk-1"},
                           {"stages", {{"first_token", 120}, {"first_audio", 260}}}}));
    // Closes the event list. Its object is empty except after a handoff, where it names the new
    // speaker.
    pieces->push_back(deskSse("done", done));
    // The conversation is kept for the history.
    const bool known = std::any_of(world.threads.begin(), world.threads.end(),
                                   [&](const Json &t) { return t["id"] == threadId; });
    // An id sent by the client but absent from the list counts as new as well. The title is the
    // first 40 UTF-16 units of the opening message and is not changed by later turns.
    if (!known) {
        world.threads.insert(world.threads.begin(), Json{{"id", threadId},
                                                         {"title", message.left(40).toStdString()},
                                                         {"character", character},
                                                         {"updatedAt", deskStamp(0)}});
        opened(threadId);
    } else {
        for (Json &t : world.threads) {
            if (t["id"] == threadId)
                t["updatedAt"] = deskStamp(0);
        }
    }
    // For a new thread operator[] creates a null entry, which the first push_back turns into an
    // array. Both messages are stored before streaming starts, so the history holds the whole turn
    // even if the client leaves midway.
    world.messages[threadId].push_back({{"role", "user"}, {"content", message.toStdString()}});
    world.messages[threadId].push_back(
        {{"role", "assistant"}, {"content", world.said.trimmed().toStdString()}});
    r.startStream(200);
    deskPace(r, pieces);
}

// Everyone but the first character speaks in turn, then the first one sums up. With "lenai" and
// "tirsa", Tirsa's sentence has index 0 and Lenai's conclusion follows from 1. A cast of one goes
// straight to the conclusion.
void deskPanel(DeskWorld &world, const RecordedRequest &req, Responder r)
{
    const Json body = req.json();
    const QString question = QString::fromStdString(body.value("question", std::string()));
    std::vector<std::string> cast;
    for (const Json &c : body.value("characters", Json::array()))
        if (c.is_string())
            cast.push_back(c.get<std::string>());
    // cast.front() below needs at least one entry, and a missing list or one without strings
    // leaves none.
    if (cast.empty())
        cast.push_back("tirsa");
    auto pieces = std::make_shared<std::vector<QByteArray>>();
    pieces->push_back(deskSse("panel", {{"characters", cast}}));
    int index = 0;
    for (std::size_t i = 1; i < cast.size(); ++i) {
        const QString turn = u"Dari sisi saya, mulailah dari yang paling sering dipakai."_s;
        // These turns bypass deskAnswer: the text travels in panel_turn instead of delta, and the
        // sentence event has no emotion.
        pieces->push_back(
            deskSse("panel_turn", {{"character", cast[i]}, {"text", turn.toStdString()}}));
        pieces->push_back(deskSse(
            "sentence", {{"index", index}, {"text", turn.toStdString()}, {"character", cast[i]}}));
        Json audio = deskClip(world, turn, cast[i]);
        audio["index"] = index++;
        pieces->push_back(deskSse("audio", audio));
    }
    deskAnswer(world, *pieces, cast.front(),
               u"Kesimpulan panel untuk \""_s + question +
                   u"\": mulai kecil, ukur hasilnya, lalu perluas."_s,
               index);
    pieces->push_back(deskSse("done", Json::object()));
    r.startStream(200);
    deskPace(r, pieces);
}

} // namespace

// Seeds two past conversations, then registers the routes. The seeds' time stamps are fixed at
// this moment and do not move during the run.
void installDemoAssistant(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared)
{
    auto world = std::make_shared<DeskWorld>();
    world->firstName = shared->me.firstName();
    world->threads.push_back({{"id", "asst-saved-1"},
                              {"title", "Tanya SOP perjalanan dinas"},
                              {"character", "tirsa"},
                              {"updatedAt", deskStamp(26 * 60)}});
    world->threads.push_back({{"id", "asst-saved-2"},
                              {"title", "Diskusi digitalisasi arsip"},
                              {"character", "lenai"},
                              {"updatedAt", deskStamp(3 * 24 * 60 + 90)},
                              {"panel", {"lenai", "tirsa"}}});
    // The stored answer comes from the same lookup as live replies, cut to its first sentence:
    // section() takes what precedes the first ". " and the full stop is put back, so "A. B."
    // becomes "A.".
    world->messages["asst-saved-1"] = Json::array(
        {{{"role", "user"}, {"content", "Di mana SOP perjalanan dinas?"}},
         {{"role", "assistant"},
          {"content",
           QString::fromStdString(demoDeskReply(*shared, "Di mana SOP perjalanan dinas?").text)
                   .section(u". "_s, 0, 0)
                   .toStdString() +
               "."}}});
    world->messages["asst-saved-2"] = Json::array(
        {{{"role", "user"}, {"content", "Bagaimana memulai digitalisasi arsip?"}},
         {{"role", "assistant"}, {"content", "Mulai dari arsip aktif, lalu pindai bertahap."}}});
    backend.on("GET", u"/assistant/desk"_s, [world](const RecordedRequest &, Responder r) {
        r.json(200, deskDocument(*world));
    });
    // The chat handler registers thread routes while the server is running, so it needs the
    // backend itself. It holds a plain pointer, which means the backend must outlive its handlers.
    test::FakeBackend *server = &backend;
    backend.on("POST", u"/assistant/chat/stream"_s,
               [world, shared, server](const RecordedRequest &req, Responder r) {
                   deskChat(*world, *shared, req, r, [world, server](const std::string &id) {
                       deskServeThread(*server, world, id);
                   });
               });
    backend.on("POST", u"/assistant/panel/stream"_s,
               [world](const RecordedRequest &req, Responder r) { deskPanel(*world, req, r); });
    // Speaks a single text outside any turn. The clip takes the next number from the shared
    // counter but has no index, and nothing is added to the history.
    backend.on("POST", u"/assistant/tts"_s, [world](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        const QString text = QString::fromStdString(body.value("text", std::string()));
        r.json(200, deskClip(*world, text, body.value("character", std::string("tirsa"))));
    });
    // Refuses in line with the desk document, which reports stt as not enabled. Switching one on
    // calls for changing the other.
    backend.on("POST", u"/assistant/stt"_s, [](const RecordedRequest &, Responder r) {
        r.json(503, {{"code", "stt_unavailable"}, {"message", "Pengenalan server tidak aktif."}});
    });
    backend.on("POST", u"/assistant/stt/correct"_s,
               [world](const RecordedRequest &req, Responder r) {
                   world->corrections.push_back(req.json());
                   r.json(200, {{"ok", true}});
               });
    // A field that is missing or of the wrong type leaves the stored value alone. Prefs are
    // replaced whole, not merged: saving {"a":1} and then {"b":2} leaves only b. The reply shows
    // the state after the update.
    backend.on("PUT", u"/assistant/profile"_s, [world](const RecordedRequest &req, Responder r) {
        const Json body = req.json();
        if (body.contains("defaultCharacter") && body["defaultCharacter"].is_string())
            world->defaultCharacter = body["defaultCharacter"].get<std::string>();
        if (body.contains("prefs") && body["prefs"].is_object())
            world->prefs = body["prefs"];
        r.json(200, {{"defaultCharacter", world->defaultCharacter}, {"prefs", world->prefs}});
    });
    backend.on("GET", u"/assistant/threads"_s, [world](const RecordedRequest &, Responder r) {
        r.json(200, {{"threads", world->threads}});
    });
    // The seeded threads are already in the list, so deskChat never calls `opened` for them, and
    // their routes have to be registered here.
    for (const char *id : {"asst-saved-1", "asst-saved-2"})
        deskServeThread(backend, world, id);
}

} // namespace velto::demo
