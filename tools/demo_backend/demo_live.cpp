// The live notification stream of the demo: the notification centre's unread count when the
// program connects, and a push for every notification the world gains while it listens (a
// colleague's message, a new task), so that the bell and the desktop's toasts follow the same
// records the notification centre lists.
#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_world.h"

#include <QTimer>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// Often enough that a colleague's message shows as a toast moments after it lands.
constexpr int kLiveWatchMs = 1500;
// Well inside the program's silence limit, so that an idle stream is not taken for a dead one.
constexpr int kLivePingMs = 10000;

struct LiveWorld
{
    std::vector<test::Responder> streams;
    std::set<std::string> known; // the notifications already announced (or there at start)
    bool primed = false;
};

QByteArray liveEvent(const char *name, const Json &data)
{
    return "event: " + QByteArray(name) + "\ndata: " + QByteArray::fromStdString(data.dump()) +
           "\n\n";
}

void liveWriteAll(LiveWorld &live, const QByteArray &bytes)
{
    std::erase_if(live.streams, [](const test::Responder &r) { return !r.isOpen(); });
    for (test::Responder &stream : live.streams)
        stream.write(bytes);
}

std::set<std::string> liveIdsOf(const Json &notifications)
{
    std::set<std::string> ids;
    for (const Json &n : notifications)
        ids.insert(n.value("id", ""));
    return ids;
}

} // namespace

Json demoPushOf(const DemoWorld &world, const Json &notification)
{
    const std::string kind = notification.value("kind", "general");
    const Json data = notification.value("data", Json::object());
    Json push = {{"type", kind},
                 {"id", notification.value("id", "")},
                 {"title", notification.value("title", "")},
                 {"body", notification.value("body", "")}};
    if (data.is_object() && data.contains("route"))
        push["route"] = data["route"];
    if (kind != "chat" || !data.is_object())
        return push;
    // A chat message as the server pushes one: the conversation and its newest message.
    const std::string id = data.value("conversationId", "");
    push["conversationId"] = id;
    const Json conversations = world.conversations ? world.conversations() : Json::array();
    for (const Json &c : conversations) {
        if (c.value("id", "") != id)
            continue;
        push["conversationName"] = c.value("name", "");
        push["isGroup"] = c.value("type", "") == "group";
    }
    if (world.messages) {
        const Json &messages = world.messages();
        if (messages.contains(id) && messages[id].is_array() && !messages[id].empty()) {
            const Json &last = messages[id].back();
            push["senderId"] = last.value("senderId", "");
            push["senderName"] = last.value("senderName", "");
            push["body"] = last.value("body", "");
        }
    }
    return push;
}

void installDemoLive(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &world)
{
    auto live = std::make_shared<LiveWorld>();
    backend.on("GET", u"/notifications/stream"_s,
               [world, live](const test::RecordedRequest &, test::Responder r) {
                   // What was there before the program first listened is not news to it.
                   if (!live->primed) {
                       live->known = liveIdsOf(world->notifications);
                       live->primed = true;
                   }
                   r.startStream(200);
                   r.write(liveEvent("hello", {{"unread", world->unreadNotifications()}}));
                   live->streams.push_back(r);
               });

    // The screen walk's hand on the desktop: a push that opens the location given, as a tapped
    // notification would, without adding a record to the notification centre (whose counts the
    // other walks compare).
    backend.on("POST", u"/demo/walk/open"_s,
               [live](const test::RecordedRequest &request, test::Responder r) {
                   Json body;
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                       r.json(400, {{"error", "body is not JSON"}});
                       return;
                   }
                   const std::string route = body.value("route", "");
                   if (route.empty() || route.front() != '/') {
                       r.json(400, {{"error", "route must be an in-app location"}});
                       return;
                   }
                   static int opened = 0;
                   const std::string id = "walk-" + std::to_string(++opened);
                   const Json push = {{"type", "general"},
                                      {"id", id},
                                      {"title", body.value("title", id)},
                                      {"body", route},
                                      {"route", route}};
                   liveWriteAll(*live, liveEvent("push", push));
                   r.json(200, {{"id", id}, {"listeners", live->streams.size()}});
               });

    auto *watch = new QTimer(&backend);
    QObject::connect(watch, &QTimer::timeout, watch, [world, live] {
        if (!live->primed)
            return;
        for (const Json &n : world->notifications) {
            const std::string id = n.value("id", "");
            if (!live->known.insert(id).second || n.value("read", false))
                continue;
            const Json push = demoPushOf(*world, n);
            liveWriteAll(*live, liveEvent("push", push));
            std::fprintf(stderr, "push %s\n", push.value("type", "").c_str());
        }
    });
    watch->start(kLiveWatchMs);

    auto *ping = new QTimer(&backend);
    QObject::connect(ping, &QTimer::timeout, ping, [live] { liveWriteAll(*live, ": ping\n\n"); });
    ping->start(kLivePingMs);
}

} // namespace velto::demo
