/*
 * Answers the demo storage's AI requests: listing, reading and deleting conversations, asking a
 * question, and generating a document. No model runs: a question is matched against the file
 * records by plain text search, and the answer is put together from the summaries of the files
 * found. Conversations live in one object shared by the session and chat handlers, so a chat shows
 * up in the next session listing. Generated documents go into the shared DriveStore instead, where
 * later questions can find them.
 */
#include "tools/demo_backend/demo_drive_store.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"

#include <QStringList>
#include <QUrl>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

using core::Json;

namespace {

// The storage AI's conversations: questions and answers, newest conversation first.
struct DriveAiSessions
{
    Json sessions = Json::array(); // {id, title, messages, updatedAt}
    // Number for the next "ai-new-N" id. It only goes up, so the id of a deleted conversation is
    // not handed out again, and the prefix keeps it apart from the seeded "ai-1".
    int next = 1;
};

// A missing key and a value that is not a string both read as an empty string, so callers test for
// empty instead of checking types.
std::string aiText(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Copies a fixed set of fields, so anything else in the record, such as its tags or provider,
// stays out of the reply. A field the record lacks is left out, not sent as null.
Json aiPublicFile(const Json &file, const DriveStore &store)
{
    Json out = Json::object();
    for (const char *key : {"id", "name", "mime", "folder", "visibility", "ownerId", "ownerName",
                            "createdAt", "updatedAt", "category", "status", "summary"})
        if (file.contains(key))
            out[key] = file[key];
    // The size is counted from the stored bytes, not read from the record; a file without an entry
    // there reports 0.
    out["size"] = store.bytes.value(QString::fromStdString(aiText(file, "id"))).size();
    return out;
}

// The files a question is about: those asked for, else those whose name, summary or tags share a
// word of four letters or more with it.
std::vector<const Json *> aiSourcesFor(const DriveStore &store, const QString &question,
                                       const Json &fileIds)
{
    // These point into store.files, so they hold only until that array is changed; use them before
    // adding or removing files.
    std::vector<const Json *> found;
    QStringList words;
    for (const QString &w : question.toLower().split(u' ', Qt::SkipEmptyParts))
        if (w.size() >= 4)
            words << w;
    for (const Json &f : store.files) {
        // Checked before the requested ids, so a trashed or private file is not used even when the
        // question names it.
        if (f.value("trashed", false) || f.value("private", false))
            continue;
        if (fileIds.is_array() && !fileIds.empty()) {
            if (std::find(fileIds.begin(), fileIds.end(), f.value("id", Json())) != fileIds.end())
                found.push_back(&f);
            // Skips both the word search and the limit of three below: every usable file that was
            // asked for is returned. An empty id list does not come here and falls back to the
            // word search.
            continue;
        }
        QString hay = QString::fromStdString(aiText(f, "name") + " " + aiText(f, "summary"));
        for (const Json &t : f.value("tags", Json::array()))
            if (t.is_string())
                hay += u' ' + QString::fromStdString(t.get<std::string>());
        hay = hay.toLower();
        // Only the first six characters of a word have to appear, which lets suffixed forms match:
        // "notulennya" is cut to "notule" and is found in "notulen rapat tim.txt".
        for (const QString &w : words)
            if (hay.contains(w.left(std::min<qsizetype>(w.size(), 6)))) {
                found.push_back(&f);
                // One matching word is enough; going on could add the same file twice.
                break;
            }
        // The first three matches in storage order win; there is no ranking by how well a file
        // fits.
        if (found.size() == 3)
            break;
    }
    return found;
}

// The result points into the sessions array, so inserting or erasing a conversation makes it
// stale. An unknown id gives nullptr.
Json *aiSession(DriveAiSessions &ai, const std::string &id)
{
    for (Json &s : ai.sessions)
        if (aiText(s, "id") == id)
            return &s;
    return nullptr;
}

// Reads its keys without checking, so each stored conversation must have all four. Questions and
// answers count separately: one exchange gives a messageCount of 2.
Json aiSessionOut(const Json &s)
{
    return {{"id", s["id"]},
            {"title", s["title"]},
            {"messageCount", s["messages"].size()},
            {"updatedAt", s["updatedAt"]}};
}

} // namespace

// The handlers hold the conversations through shared pointers, which keeps them alive after this
// function returns. Each call starts a new set holding just the seeded conversation.
void installDemoDriveAi(test::FakeBackend &backend, const std::shared_ptr<DriveStore> &store)
{
    auto ai = std::make_shared<DriveAiSessions>();
    ai->sessions.push_back(
        {{"id", "ai-1"},
         {"title", "Apa isi notulen rapat tim?"},
         {"updatedAt", demoNow()},
         {"messages",
          Json::array({{{"role", "user"}, {"content", "Apa isi notulen rapat tim?"}},
                       {{"role", "assistant"},
                        {"content", "## Notulen Rapat Tim\n- Target **kuartal** dibahas\n- Tindak "
                                    "lanjut: jadwal gudang"},
                        {"sources", Json::array({{{"id", "f-35"},
                                                  {"name", "Notulen Rapat Tim.txt"},
                                                  {"mime", "text/plain"}}})}}})}});

    backend.on("GET", u"/drive/api/ai/sessions"_s, [ai](const auto &, test::Responder r) {
        Json list = Json::array();
        for (const Json &s : ai->sessions)
            list.push_back(aiSessionOut(s));
        r.json(200, {{"sessions", list}});
    });
    backend.onPrefix("GET", u"/drive/api/ai/sessions/"_s,
                     [ai](const test::RecordedRequest &req, test::Responder r) {
                         // The leading slash makes field 0 empty, so in
                         // "/drive/api/ai/sessions/ai-1" the id is field 5. Decoding comes after
                         // the split, so an escaped slash inside an id does not cut it short.
                         const QString id =
                             QUrl::fromPercentEncoding(req.path.section(u'/', 5, 5).toUtf8());
                         const Json *s = aiSession(*ai, id.toStdString());
                         if (!s) {
                             r.json(404, {{"error", "Percakapan tidak ditemukan"}});
                             return;
                         }
                         r.json(200, {{"messages", (*s)["messages"]}});
                     });
    backend.onPrefix(
        "DELETE", u"/drive/api/ai/sessions/"_s,
        [ai](const test::RecordedRequest &req, test::Responder r) {
            const std::string id =
                QUrl::fromPercentEncoding(req.path.section(u'/', 5, 5).toUtf8()).toStdString();
            auto &list = ai->sessions;
            // An id that matches nothing removes nothing and still gets the ok reply, so a
            // repeated delete succeeds.
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const Json &s) { return aiText(s, "id") == id; }),
                       list.end());
            r.json(200, {{"ok", true}});
        });
    backend.on("POST", u"/drive/api/ai/chat"_s,
               [store, ai](const test::RecordedRequest &req, test::Responder r) {
                   const Json body = req.json();
                   const std::string message = aiText(body, "message");
                   const auto sources = aiSourcesFor(*store, QString::fromStdString(message),
                                                     body.value("fileIds", Json::array()));
                   std::string answer;
                   Json cited = Json::array();
                   if (sources.empty()) {
                       answer =
                           "Saya tidak menemukan file yang cocok. Coba sebutkan nama file atau "
                           "batasi ke file tertentu.";
                   } else {
                       answer = "## Jawaban\nBerdasarkan " + std::to_string(sources.size()) +
                                " file di VelDrive:\n";
                       for (const Json *f : sources) {
                           const std::string summary = aiText(*f, "summary");
                           answer += "- **" + aiText(*f, "name") + "**: " +
                                     (summary.empty() ? "isi file sudah dibaca." : summary) + "\n";
                           cited.push_back(aiPublicFile(*f, *store));
                       }
                   }
                   std::string id = aiText(body, "sessionId");
                   Json *session = id.empty() ? nullptr : aiSession(*ai, id);
                   // A missing, unknown or deleted sessionId starts a new conversation under a new
                   // id. The reply carries the id actually used, which the client needs for its
                   // next question.
                   if (!session) {
                       id = "ai-new-" + std::to_string(ai->next++);
                       Json fresh = {{"id", id},
                                     {"title", message.substr(0, 60)},
                                     {"messages", Json::array()}};
                       // New conversations go to the front. A further question in an existing one
                       // changes its updatedAt but not its place.
                       ai->sessions.insert(ai->sessions.begin(), std::move(fresh));
                       // Taken after the insert, because inserting shifts the elements of the
                       // array.
                       session = &ai->sessions.front();
                   }
                   (*session)["updatedAt"] = demoNow();
                   (*session)["messages"].push_back({{"role", "user"}, {"content", message}});
                   (*session)["messages"].push_back(
                       {{"role", "assistant"}, {"content", answer}, {"sources", cited}});
                   r.json(200, {{"sessionId", id}, {"answer", answer}, {"sources", cited}});
               });
    // Writing a document takes the service a while; the result is stored like an upload.
    backend.on(
        "POST", u"/drive/api/ai/generate-document"_s,
        [store](const test::RecordedRequest &req, test::Responder r) {
            const Json body = req.json();
            // Anything other than exactly "pptx", including no type at all, gives a docx.
            const std::string type = aiText(body, "type") == "pptx" ? "pptx" : "docx";
            std::string name = aiText(body, "filename");
            // Uses the counter before the id below advances it, so both share a number: at 7 the
            // file is "Dokumen AI 7.docx" with id "f-ai-7".
            if (name.empty())
                name = "Dokumen AI " + std::to_string(store->next);
            name += "." + type;
            const std::string id = "f-ai-" + std::to_string(store->next++);
            const std::string now = demoNow();
            Json file = {{"id", id},
                         {"name", name},
                         {"mime", type == "pptx" ? "application/vnd.openxmlformats-officedocument."
                                                   "presentationml.presentation"
                                                 : "application/vnd.openxmlformats-officedocument."
                                                   "wordprocessingml.document"},
                         {"folder", nullptr},
                         {"visibility", "workspace"},
                         {"ownerId", aiText(store->me, "id")},
                         {"ownerName", aiText(store->me, "name")},
                         {"createdAt", now},
                         {"updatedAt", now},
                         {"tags", Json::array({"ai"})},
                         {"category", type == "pptx" ? "presentation" : "document"},
                         {"status", "indexed"},
                         {"summary", aiText(body, "instruction").substr(0, 200)},
                         {"provider", "local"},
                         {"storageStatus", "ready"},
                         {"source", "ai"}};
            store->files.push_back(file);
            // The content is the instruction text itself, not a real office file. It must be
            // stored before the reply is built, since aiPublicFile takes the size from these
            // bytes.
            store->bytes.insert(QString::fromStdString(id),
                                QByteArray::fromStdString(aiText(body, "instruction")));
            Json reply = {{"file", aiPublicFile(file, *store)}, {"provider", "Velto AI"}};
            // The reply has a "research" key only when web research was asked for. The second
            // entry has no title, so a client also meets a source with just a url.
            if (body.value("webResearch", false))
                reply["research"] =
                    Json::array({{{"title", "Panduan penyusunan proposal"},
                                  {"url", "https://contoh.demo.invalid/panduan-proposal"}},
                                 {{"url", "https://contoh.demo.invalid/statistik-industri"}}});
            // Only the reply waits four seconds; the file is already in the store, and a chat in
            // the meantime can cite it. The reply is captured by value because the handler's
            // locals are gone by then.
            r.after(std::chrono::milliseconds(4000),
                    [reply](test::Responder late) { late.json(200, reply); });
        });
}

} // namespace velto::demo
