// The home summary, the announcements, global search and the chat's message search of the demo,
// answered from the records the other areas keep, so that Home counts what the chat list, the
// attendance hub and the announcements show.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_me.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Shared by the handlers below for as long as the backend holds them. The announcements are kept
// newest first as they are posted, and their confirmations live apart in acks, so counts are
// worked out on each read and not stored.
struct SummaryWorld
{
    Json announcements = Json::array();
    Json acks = Json::object();       // who confirmed reading each announcement, by its id
    std::string me;                   // the signed-in user's id, among those who confirmed or not
    Json homeExtras = Json::object(); // the blocks of the home summary no area keeps
    Json letters = Json::array();     // what search finds beside chat and people
    Json files = Json::array();
};

// The announcements as the user reads them: "acks" the number of confirmations their list holds,
// "acked" whether hers is among them.
Json announcementsOf(const SummaryWorld &world)
{
    // Works on a copy, and overwrites any "acks" and "acked" the records carry, so the
    // confirmation lists alone decide. Three readers with the user among them give acks 3 and
    // acked true; an announcement without a list gives 0 and false.
    Json list = world.announcements;
    for (Json &a : list) {
        const Json readers = world.acks.value(a.value("id", ""), Json::array());
        a["acks"] = readers.size();
        a["acked"] = std::any_of(readers.begin(), readers.end(), [&world](const Json &reader) {
            // value() throws on anything but an object, hence the check before it.
            return reader.is_object() && reader.value("sub", "") == world.me;
        });
    }
    return list;
}

// Counts from the same view the list is answered with, so the number agrees with the flags shown.
// Announcements that ask for no confirmation do not count.
int pendingAcks(const SummaryWorld &world)
{
    int pending = 0;
    for (const Json &a : announcementsOf(world))
        pending += a.value("require_ack", false) && !a.value("acked", false) ? 1 : 0;
    return pending;
}

// The total covers every conversation, while top names at most three of those with unread
// messages. Counts of 2, 0, 5, 1 and 1 give a total of 9, and three of the four unread ones are
// listed.
Json chatBlock(const DemoWorld &world)
{
    // Without the hook the chat block is still sent, with zero unread and an empty list.
    const Json list = world.conversations ? world.conversations() : Json::array();
    std::vector<Json> unread;
    int total = 0;
    for (const Json &c : list) {
        const int count = c.value("unread", 0);
        total += count;
        if (count > 0)
            unread.push_back(c);
    }
    // Times are compared as text, which puts ISO times of one form in order. Equal times keep the
    // order of the chat list, and a conversation without a time comes last.
    std::stable_sort(unread.begin(), unread.end(), [](const Json &a, const Json &b) {
        return a.value("lastMessageAt", "") > b.value("lastMessageAt", "");
    });
    Json top = Json::array();
    for (const Json &c : unread) {
        if (top.size() == 3)
            break;
        top.push_back({{"id", c.value("id", "")},
                       {"name", c.value("name", "")},
                       {"lastMessage", c.value("lastMessage", "")},
                       {"unread", c.value("unread", 0)}});
    }
    DemoWorld::logCount("home-chat", total);
    return {{"enabled", true}, {"unread", total}, {"top", top}};
}

// [[start, end]] of the first place the query occurs in text, or none.
Json highlight(const QString &text, const QString &query)
{
    // Positions count QString's UTF-16 units, not UTF-8 bytes. "les" in "Ayu Lestari" gives [[4,
    // 7]], the end being one past the match. An empty query would match at 0, so both search
    // handlers turn it away first.
    const qsizetype at = text.indexOf(query, 0, Qt::CaseInsensitive);
    return at < 0 ? Json::array() : Json::array({Json::array({at, at + query.size()})});
}

// Ignores case just as highlight does, so a text that matches here also gets a range there.
bool matches(const std::string &text, const QString &query)
{
    return QString::fromStdString(text).contains(query, Qt::CaseInsensitive);
}

Json group(const char *type, const char *label, Json items, size_t limit)
{
    // Cuts from the end, so the items must already be in order of worth. Without the size check
    // the iterator would pass the end of a short list.
    if (items.size() > limit)
        items.erase(items.begin() + std::ptrdiff_t(limit), items.end());
    return {{"type", type}, {"label", label}, {"status", "ok"}, {"items", std::move(items)}};
}

// Messages first from conversations whose name matches, then any message that says it; newest
// first within each.
Json chatHits(const DemoWorld &world, const QString &query)
{
    const Json conversations = world.conversations ? world.conversations() : Json::array();
    // The result is a temporary that lives as long as this reference, so the lists taken from it
    // below stay valid to the end of the function. It maps a conversation's id to its messages.
    const Json &messages = world.messages ? world.messages() : Json::object();
    std::vector<std::pair<int, Json>> hits;
    for (const Json &c : conversations) {
        const std::string id = c.value("id", "");
        const std::string name = c.value("name", "");
        const bool named = matches(name, query);
        // Indexing a const object with a missing key is undefined, so the key is checked first.
        if (!messages.contains(id))
            continue;
        const Json &list = messages[id];
        // Read from the back, so the single hit of a conversation found by name is its last
        // message that is neither deleted nor empty. If it has none, the conversation gives no
        // hit.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const Json &m = *it;
            const std::string body = m.value("body", "");
            if (m.contains("deletedAt") || body.empty() || !(named || matches(body, query)))
                continue;
            const std::string sender = m.value("senderName", "");
            // Only the sender's first name goes in front: "Ayu Lestari" writing "Rapat jam 9"
            // becomes "Ayu: Rapat jam 9". The highlight is taken on this finished text, so "rapat"
            // gives [[5, 10]] with the prefix counted.
            const QString snippet = QString::fromStdString(
                (sender.empty() ? "" : sender.substr(0, sender.find(' ')) + ": ") + body);
            Json hit = {{"id", m.value("id", "")},
                        {"type", "chat"},
                        {"title", name},
                        {"subtitle", c.value("type", "") == "group" ? "Grup" : "Pesan langsung"},
                        {"snippet", snippet.toStdString()},
                        {"titleHl", highlight(QString::fromStdString(name), query)},
                        {"snippetHl", highlight(snippet, query)},
                        {"route", "/chat/" + id + "?focus=" + m.value("id", "")},
                        {"at", m.value("createdAt", "")}};
            hits.emplace_back(named ? 0 : 1, std::move(hit));
            if (named)
                break; // one hit stands for the conversation itself
        }
    }
    // Rank 0, a match by name, goes before rank 1 whatever the time; within a rank the later time
    // wins.
    std::stable_sort(hits.begin(), hits.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first
                                  : a.second.value("at", "") > b.second.value("at", "");
    });
    Json items = Json::array();
    for (auto &[rank, hit] : hits) {
        // The time was there for sorting only and is not sent.
        hit.erase("at");
        items.push_back(std::move(hit));
    }
    return items;
}

// The chat's own message search: every message that says the query, newest first.
Json messageHits(const DemoWorld &world, const QString &query)
{
    const Json conversations = world.conversations ? world.conversations() : Json::array();
    const Json &messages = world.messages ? world.messages() : Json::object();
    std::vector<Json> hits;
    for (const Json &c : conversations) {
        const std::string id = c.value("id", "");
        if (!messages.contains(id))
            continue;
        // Unlike chatHits, a match in the conversation's name does not count here, and one
        // conversation may give many hits.
        for (const Json &m : messages[id]) {
            const std::string body = m.value("body", "");
            if (m.contains("deletedAt") || body.empty() || !matches(body, query))
                continue;
            hits.push_back({{"conversationId", id},
                            {"conversationName", c.value("name", "")},
                            {"id", m.value("id", "")},
                            {"senderName", m.value("senderName", "")},
                            {"body", body},
                            {"createdAt", m.value("createdAt", "")}});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Json &a, const Json &b) {
        return a.value("createdAt", "") > b.value("createdAt", "");
    });
    constexpr size_t kMaxMessageHits = 50;
    // Cut only after sorting, so the 50 newest of all conversations remain, not the first 50
    // found.
    if (hits.size() > kMaxMessageHits)
        hits.resize(kMaxMessageHits);
    return Json(hits);
}

Json peopleHits(const DemoWorld &world, const QString &query)
{
    Json items = Json::array();
    for (const Json &p : world.people) {
        const std::string name = p.value("name", "");
        const std::string title = p.value("title", "");
        const std::string department = p.value("department", "");
        // A hit by title or department alone is kept, but its titleHl is then empty, as only the
        // name is searched for the range.
        if (!matches(name, query) && !matches(title, query) && !matches(department, query))
            continue;
        const std::string id = p.value("id", "");
        items.push_back({{"id", id},
                         {"type", "people"},
                         {"title", name},
                         {"subtitle", title.empty() ? department : title + " · " + department},
                         {"titleHl", highlight(QString::fromStdString(name), query)},
                         {"route", "/people/" + id},
                         {"meta", Json::object()}});
    }
    return items;
}

Json recordHits(const Json &records, const char *type, const QString &query)
{
    Json items = Json::array();
    // Each record is copied, so the added fields go into the answer and the source stays as it
    // was. Its other fields pass through unchanged.
    for (Json record : records) {
        const std::string title = record.value("title", "");
        if (!matches(title, query) && !matches(record.value("subtitle", ""), query))
            continue;
        record["type"] = type;
        record["titleHl"] = highlight(QString::fromStdString(title), query);
        items.push_back(std::move(record));
    }
    return items;
}

} // namespace

void installDemoSummary(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                        const QString &dataDir)
{
    const QDir dir(dataDir);
    auto world = std::make_shared<SummaryWorld>();
    world->announcements =
        readJsonFile(dir.filePath(u"announcements.json"_s)).value("announcements", Json::array());
    world->acks =
        readJsonFile(dir.filePath(u"announcement_acks.json"_s)).value("acks", Json::object());
    // The key may be there with another kind of value, and the lookups by id below need an object.
    if (!world->acks.is_object())
        world->acks = Json::object();
    // Kept whole and copied for each request to /home, so the live blocks never alter it.
    world->homeExtras = readJsonFile(dir.filePath(u"home.json"_s));
    const Json search = readJsonFile(dir.filePath(u"search.json"_s));
    world->letters = search.value("letters", Json::array());
    world->files = search.value("files", Json::array());

    backend.on("GET", u"/home"_s, [world, shared](const auto &, test::Responder r) {
        Json home = world->homeExtras;
        // Each block set from here on replaces one of the same name from home.json. Where a hook
        // is missing, the file's own block, if it has one, stays.
        if (shared->attendanceToday) {
            Json today = shared->attendanceToday();
            // Clock times that are not there are sent as null, so the keys are present before the
            // user has checked in or out.
            home["attendance"] = {{"enabled", true},
                                  {"data",
                                   {{"today",
                                     {{"jam_masuk", today.value("jam_masuk", Json())},
                                      {"jam_pulang", today.value("jam_pulang", Json())}}},
                                    {"pegawai",
                                     {{"proyek", today.value("proyek", "")},
                                      {"jadwal", today.value("jadwal", Json::object())}}}}}};
        }
        home["chat"] = chatBlock(*shared);
        if (shared->driveRecent)
            home["drive"] = {{"enabled", true}, {"recent", shared->driveRecent()}};
        Json latest = Json::array();
        // Takes the first two in list order, and new announcements are put at the front. The
        // pending count still covers the whole list.
        for (const Json &a : announcementsOf(*world))
            if (latest.size() < 2)
                latest.push_back({{"title", a.value("title", "")},
                                  {"created_at", a.value("created_at", "")},
                                  {"acked", a.value("acked", false)},
                                  {"require_ack", a.value("require_ack", false)}});
        home["announcements"] = {{"pending", pendingAcks(*world)}, {"latest", latest}};
        r.json(200, home);
    });

    backend.on("GET", u"/announcements"_s, [world](const auto &, test::Responder r) {
        r.json(200, {{"announcements", announcementsOf(*world)},
                     {"canManage", true},
                     {"pending", pendingAcks(*world)}});
    });
    backend.on("POST", u"/announcements"_s, [world](const auto &request, test::Responder r) {
        Json body = Json::object();
        // A body that cannot be parsed leaves the empty object in place, so it gets the same 422
        // as a missing title.
        try {
            body = request.json();
        } catch (const std::exception &) {
        }
        if (!body.is_object() || body.value("title", "").empty())
            return r.json(422, {{"message", "Judul wajib diisi"}});
        Json a = {{"id", "demo-ann-" + std::to_string(world->announcements.size() + 1)},
                  {"title", body.value("title", "")},
                  {"body", body.value("body", "")},
                  {"author_name", "Dewi Contoh"},
                  {"created_at", demoNow()},
                  {"audience", body.value("audience", "all")},
                  {"require_ack", body.value("require_ack", false)},
                  {"acked", false}};
        // Goes in front so that it leads the list and the home summary. The "acks" added
        // afterwards is for this reply alone, since later reads count it anew.
        world->announcements.insert(world->announcements.begin(), a);
        a["acks"] = 0;
        r.json(200, {{"ok", true}, {"announcement", a}});
    });
    const DemoMe me = loadDemoMe(dataDir);
    // Set after the handlers above are registered, which works because they read it through the
    // shared world when a request comes. It must be the same id that confirmations are stored
    // under, or acked would stay false.
    world->me = me.sub;
    backend.onPrefix(
        "POST", u"/announcements/"_s, [world, me](const auto &request, test::Responder r) {
            // "/announcements/demo-ann-3/ack" splits into three parts, and the middle one is
            // decoded. A path of another shape gives an empty id, so every announcement needs an
            // id of its own for the 404 below to stop it.
            const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
            const std::string id =
                parts.size() == 3 ? QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString() : "";
            auto &list = world->announcements;
            const auto it = std::find_if(list.begin(), list.end(),
                                         [&](const Json &a) { return a.value("id", "") == id; });
            // This must come before parts[2] is read, as a shorter path has no such part.
            if (it == list.end())
                return r.json(404, {{"message", "Pengumuman tidak ditemukan"}});
            // Adds an entry for an announcement nobody has confirmed yet, null at first and made
            // an array below.
            Json &readers = world->acks[id];
            if (!readers.is_array())
                readers = Json::array();
            const bool acked =
                std::any_of(readers.begin(), readers.end(), [&me](const Json &reader) {
                    return reader.is_object() && reader.value("sub", "") == me.sub;
                });
            // A second confirmation adds no reader and is still answered with ok, so the count
            // does not grow when a request is repeated.
            if (parts[2] == u"ack"_s && !acked) {
                readers.push_back({{"name", me.name}, {"sub", me.sub}, {"at", demoNow()}});
            } else if (parts[2] == u"archive"_s) {
                // The iterator is invalid from here on. The confirmations are kept apart, so the
                // readers reference is not touched.
                list.erase(it);
            }
            r.json(200, {{"ok", true}});
        });

    backend.onPrefix("GET", u"/announcements/"_s, [world](const auto &request, test::Responder r) {
        const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
        const std::string id =
            parts.size() == 3 ? QUrl::fromPercentEncoding(parts[1].toUtf8()).toStdString() : "";
        const bool known = std::any_of(world->announcements.begin(), world->announcements.end(),
                                       [&](const Json &a) { return a.value("id", "") == id; });
        // The order of the two tests matters: parts[2] exists only when the id was found.
        if (!known || parts[2] != u"acks"_s)
            return r.json(404, {{"message", "Pengumuman tidak ditemukan"}});
        // An announcement without confirmations answers with an empty list, not an error.
        r.json(200, {{"acks", world->acks.value(id, Json::array())}});
    });

    // Global search: each source filtered by the query, `types` narrowing the sources.
    backend.on("GET", u"/search"_s, [world, shared](const auto &request, test::Responder r) {
        // The program encodes the query once more than the query string needs.
        const QString query = QUrl::fromPercentEncoding(
                                  request.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).toUtf8())
                                  .trimmed();
        // Every text contains the empty string, so an empty query would return everything.
        if (query.isEmpty())
            return r.json(200, {{"groups", Json::array()}});
        // A missing or non-numeric limit reads as 0 and becomes 1, and 500 becomes 50. It holds
        // for each group, not for the whole answer.
        const size_t limit =
            size_t(std::clamp(request.query.queryItemValue(u"limit"_s).toInt(), 1, 50));
        const QStringList types =
            QUrl::fromPercentEncoding(
                request.query.queryItemValue(u"types"_s, QUrl::FullyDecoded).toUtf8())
                .split(u',', Qt::SkipEmptyParts);
        // Without types every source is wanted; "chat,people" leaves out files and letters.
        const auto wanted = [&](const char *type) {
            return types.isEmpty() || types.contains(QString::fromLatin1(type));
        };
        Json groups = Json::array();
        // The hits are worked out before this is called, so types narrows the answer but not the
        // work. Groups without hits are left out, and the calls below set the order of the rest.
        const auto add = [&](const char *type, const char *label, Json items) {
            if (wanted(type) && !items.empty())
                groups.push_back(group(type, label, std::move(items), limit));
        };
        add("chat", "Pesan", chatHits(*shared, query));
        add("people", "Karyawan", peopleHits(*shared, query));
        // The drive's live files are searched when it offers them, and those of search.json
        // otherwise.
        add("files", "File",
            recordHits(shared->driveFiles ? shared->driveFiles() : world->files, "files", query));
        add("letters", "Surat", recordHits(world->letters, "letters", query));
        r.json(200, {{"groups", groups}});
    });
    backend.on(
        "GET", u"/chat/api/messages/search"_s, [shared](const auto &request, test::Responder r) {
            // Decoded once, where /search decodes twice. A query of spaces alone is trimmed to
            // nothing and gets an empty result list.
            const QString query =
                request.query.queryItemValue(u"q"_s, QUrl::FullyDecoded).trimmed();
            r.json(200,
                   {{"results", query.isEmpty() ? Json::array() : messageHits(*shared, query)}});
        });
}

} // namespace velto::demo
