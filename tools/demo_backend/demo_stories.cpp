/*
 * Answers the chat's story requests from memory, so that what one request changes the next one
 * sees. installDemoStories fills one StoryWorld from a JSON file and hands it by shared pointer to
 * the handlers, which keep it alive. Stories are stored as plain records, while who saw them is
 * kept apart under the story's id; storyForMe joins the two for the signed-in user. Requests about
 * one story take its id from the path and look it up before they act. Replies and socket events
 * leave through hooks in DemoWorld, each skipped when not set.
 */
#include "tools/demo_backend/demo_stories.h"

#include "core/clock.h"
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_dates.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_world.h"

#include <QDir>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {
namespace {

using core::Json;

struct StoryWorld
{
    std::shared_ptr<DemoWorld> shared;
    // The signed-in user as the chat knows her: her id and name.
    std::string me = "usr_demo";
    std::string meName = "Dewi Contoh";
    Json stories = Json::array();
    // Per story id: who saw it, in order, with their reaction.
    std::map<std::string, Json> viewers;
    // Only goes up, so a new story never gets the id, and with it the viewers, of a deleted one.
    int counter = 0;
};

std::string storyAgo(int minutes)
{
    return core::Clock::instance()
        .now()
        .toUTC()
        .addSecs(-60LL * minutes)
        .toString(Qt::ISODateWithMs)
        .toStdString();
}

// The id in a path "/chat/api/stories/<id>[/<what>]", decoded.
std::string storyIdOf(const QString &path)
{
    // The path is split before it is decoded, so an encoded slash does not cut the id:
    // "st%2F1/viewers" gives "st/1".
    const QString rest = path.mid(QStringLiteral("/chat/api/stories/").size());
    return QUrl::fromPercentEncoding(rest.section(u'/', 0, 0).toUtf8()).toStdString();
}

QString storyWhatOf(const QString &path)
{
    return path.mid(QStringLiteral("/chat/api/stories/").size()).section(u'/', 1, 1);
}

// The pointer leads into the stories array, so it must not be used after a story is added or
// erased. Null when no story has the id.
Json *findStory(StoryWorld &world, const std::string &id)
{
    for (Json &story : world.stories) {
        if (story.value("id", "") == id)
            return &story;
    }
    return nullptr;
}

void seedStories(StoryWorld &world, const Json &seed)
{
    // Minutes ago for each seeded story, in file order, so that they stay within the 24 hours.
    int minutes = 20;
    for (Json story : seed.value("stories", Json::array())) {
        // The step counts even for a story with its own minutesAgo. Without one, the first story
        // is 55 minutes old and the second 90; the fortieth, at 1420, is the last inside a day's
        // 1440.
        minutes += 35;
        story["createdAt"] = storyAgo(story.value("minutesAgo", minutes));
        story.erase("minutesAgo");
        world.stories.push_back(story);
    }
    world.viewers["st_mine_1"] = Json::parse(R"([
        {"id": "usr_ayu", "name": "Ayu Lestari", "emoji": "❤️"},
        {"id": "usr_budi", "name": "Budi Santoso", "emoji": "🔥"},
        {"id": "usr_citra", "name": "Citra Maharani", "emoji": "❤️"},
        {"id": "usr_dimas", "name": "Dimas Pratama"}
    ])");
    int ago = 5;
    for (Json &viewer : world.viewers["st_mine_1"])
        viewer["viewedAt"] = storyAgo(ago += 7);
    // VELTO_DEMO_OWN_STORIES=n starts the user with n active stories of their own (a walk that
    // reaches the limit of 15): text stories newer than the seeded one, so it still leads.
    const int wanted = qEnvironmentVariableIntValue("VELTO_DEMO_OWN_STORIES");
    int mine = 0;
    for (const Json &story : world.stories)
        mine += story.value("userId", "") == world.me ? 1 : 0;
    // Own stories from the seed count towards n: with one seeded and n = 15 this adds 14, from 57
    // minutes ago down to 18. An unset variable reads as 0 and adds nothing.
    for (int n = 1; mine < wanted && n <= 15; ++n, ++mine)
        world.stories.push_back({{"id", "st_mine_extra_" + std::to_string(n)},
                                 {"userId", world.me},
                                 {"name", world.meName},
                                 {"type", "text"},
                                 {"body", "Catatan " + std::to_string(n)},
                                 {"background", "#1B744C"},
                                 {"createdAt", storyAgo(60 - 3 * n)}});
}

// The user's view of a story: "viewed" and "viewCount" as this user sees them.
Json storyForMe(const StoryWorld &world, const Json &story)
{
    Json out = story;
    const std::string id = story.value("id", "");
    const auto seen = world.viewers.find(id);
    // A named empty list, so the reference below has something to refer to when the story has no
    // viewers entry.
    const Json none = Json::array();
    const Json &list = seen == world.viewers.end() ? none : seen->second;
    // The author gets the count, and the story is marked as viewed. For others the stored flag is
    // the start, and an entry among the viewers turns it on and brings the reaction.
    if (story.value("userId", "") == world.me) {
        out["viewCount"] = list.size();
        out["viewed"] = true;
    } else {
        bool viewed = story.value("viewed", false);
        for (const Json &viewer : list) {
            if (viewer.value("id", "") == world.me) {
                viewed = true;
                if (viewer.contains("emoji"))
                    out["reaction"] = viewer["emoji"];
            }
        }
        out["viewed"] = viewed;
    }
    return out;
}

// Finds or adds the user's entry, so viewing a story twice leaves one entry with the first time.
// The reference holds only until the list grows again.
Json &viewerEntry(StoryWorld &world, const std::string &id)
{
    Json &list = world.viewers[id];
    // A new id starts as a null value in the map; it becomes an array here.
    if (!list.is_array())
        list = Json::array();
    for (Json &viewer : list) {
        if (viewer.value("id", "") == world.me)
            return viewer;
    }
    list.push_back({{"id", world.me}, {"name", world.meName}, {"viewedAt", demoNow()}});
    return list.back();
}

void storyAction(StoryWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    const std::string id = storyIdOf(request.path);
    Json *story = findStory(world, id);
    if (!story)
        return r.json(404, {{"error", "Story tidak ditemukan"}});
    const QString what = storyWhatOf(request.path);
    if (what == u"view"_s) {
        // The author's own view is not recorded, so it does not raise viewCount.
        if (story->value("userId", "") != world.me)
            viewerEntry(world, id);
        return r.json(200, {{"ok", true}});
    }
    if (what == u"reaction"_s) {
        // Reacting also counts as viewing, since viewerEntry adds a missing entry. A second
        // reaction replaces the first.
        viewerEntry(world, id)["emoji"] = request.json().value("emoji", "");
        return r.json(200, {{"ok", true}});
    }
    // The conversation's id is "k_" and the author's id without its first four characters, so a
    // reply to usr_ayu goes to k_ayu.
    if (what == u"reply"_s) {
        const std::string body = request.json().value("body", "");
        if (body.empty())
            return r.json(400, {{"error", "Balasan kosong"}});
        // The reply lands in the direct conversation with the author.
        const std::string conversation = "k_" + story->value("userId", "").substr(4);
        if (world.shared->chatDeliver)
            world.shared->chatDeliver(conversation, {{"senderId", world.me},
                                                     {"type", "text"},
                                                     {"body", body},
                                                     {"metadata", {{"storyId", id}}}});
        return r.json(200, {{"ok", true}});
    }
    r.json(404, {{"error", "Tidak ditemukan"}});
}

} // namespace

void installDemoStories(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                        const QString &dataDir)
{
    auto world = std::make_shared<StoryWorld>();
    world->shared = shared;
    world->me = shared->me.chatId;
    world->meName = shared->me.name;
    // The user's id and name must be set before this, as seeding counts and signs her own stories
    // with them.
    seedStories(*world, readJsonFile(QDir(dataDir).filePath(u"chat_stories.json"_s)));

    backend.on("GET", u"/chat/api/stories"_s,
               [world](const test::RecordedRequest &, test::Responder r) {
                   Json list = Json::array();
                   for (const Json &story : world->stories)
                       list.push_back(storyForMe(*world, story));
                   r.json(200, {{"stories", list}});
               });
    backend.on("POST", u"/chat/api/stories"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   Json story = request.json();
                   // Every later lookup calls value() on the stored stories, which throws on
                   // anything but an object, so nothing else may enter the list.
                   if (!story.is_object())
                       return r.json(400, {{"error", "Story tidak valid"}});
                   int mine = 0;
                   for (const Json &s : world->stories)
                       mine += s.value("userId", "") == world->me ? 1 : 0;
                   if (mine >= 15)
                       return r.json(409, {{"error", "Maksimal 15 story aktif."}});
                   // The id, author, name and time replace whatever the request sent under these
                   // keys; its other fields are kept.
                   story["id"] = "st_new_" + std::to_string(++world->counter);
                   story["userId"] = world->me;
                   story["name"] = world->meName;
                   story["createdAt"] = demoNow();
                   world->stories.push_back(story);
                   // Sent once the story is stored, so a client that reloads on the event finds
                   // it. The event carries the plain record, the reply the user's view of it.
                   if (world->shared->chatBroadcast)
                       world->shared->chatBroadcast({{"event", "story"}, {"story", story}});
                   r.json(200, {{"story", storyForMe(*world, story)}});
               });
    backend.onPrefix("POST", u"/chat/api/stories/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         storyAction(*world, request, std::move(r));
                     });
    backend.onPrefix(
        "GET", u"/chat/api/stories/"_s,
        [world](const test::RecordedRequest &request, test::Responder r) {
            const std::string id = storyIdOf(request.path);
            if (!findStory(*world, id) || storyWhatOf(request.path) != u"viewers"_s)
                return r.json(404, {{"error", "Story tidak ditemukan"}});
            const auto seen = world->viewers.find(id);
            r.json(200, {{"viewers", seen == world->viewers.end() ? Json::array() : seen->second}});
        });
    backend.onPrefix(
        "DELETE", u"/chat/api/stories/"_s,
        [world](const test::RecordedRequest &request, test::Responder r) {
            const std::string id = storyIdOf(request.path);
            Json *story = findStory(*world, id);
            // Someone else's story gets the same 404 as an unknown one.
            if (!story || story->value("userId", "") != world->me)
                return r.json(404, {{"error", "Story tidak ditemukan"}});
            Json &list = world->stories;
            for (auto it = list.begin(); it != list.end(); ++it) {
                if (it->value("id", "") == id) {
                    list.erase(it);
                    // The erase makes the iterator and the story pointer invalid, so the loop must
                    // end here.
                    break;
                }
            }
            if (world->shared->chatBroadcast)
                world->shared->chatBroadcast({{"event", "story-delete"}, {"storyId", id}});
            r.json(200, {{"ok", true}});
        });
}

} // namespace velto::demo
