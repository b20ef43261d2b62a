#include "tools/demo_backend/demo_chat.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_routes.h"

#include <QDateTime>
#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

struct ChatWorld
{
    Json conversations = Json::array();
    Json events = Json::array();
    size_t next = 0;
    int counter = 0;
    QList<QPointer<QWebSocket>> sockets;
    // The signed-in user's chat profile, as edited in this run, and the photo uploaded for it.
    Json me = Json::object();
    QByteArray photo;
};

// The conversation id in a path "/chat/api/conversations/<id>/<action>".
std::string conversationOf(const QString &path)
{
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() >= 4 ? QUrl::fromPercentEncoding(parts[3].toUtf8()).toStdString()
                             : std::string();
}

Json *findConversation(ChatWorld &world, const std::string &id)
{
    for (Json &conversation : world.conversations) {
        if (conversation.value("id", "") == id)
            return &conversation;
    }
    return nullptr;
}

// A message of the script lands in its conversation, which moves to the top of the list.
void applyMessage(ChatWorld &world, Json &event)
{
    Json &message = event["message"];
    message["id"] = "demo_" + std::to_string(++world.counter);
    const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    message["createdAt"] = now;
    const std::string id = event.value("conversationId", "");
    for (size_t i = 0; i < world.conversations.size(); ++i) {
        Json conversation = world.conversations[i];
        if (conversation.value("id", "") != id)
            continue;
        conversation["lastMessageId"] = message["id"];
        conversation["lastMessage"] = message.value("body", "");
        conversation["lastMessageType"] = message.value("type", "text");
        conversation["lastSenderId"] = message.value("senderId", "");
        conversation["lastMessageAt"] = now;
        conversation["unread"] = conversation.value("unread", 0) + 1;
        world.conversations.erase(i);
        world.conversations.insert(world.conversations.begin(), conversation);
        return;
    }
}

void play(ChatWorld &world)
{
    if (world.events.empty())
        return;
    Json event = world.events[world.next++ % world.events.size()];
    if (event.value("event", "") == "message")
        applyMessage(world, event);
    const QString text = QString::fromStdString(event.dump());
    for (const auto &socket : std::as_const(world.sockets)) {
        if (socket)
            socket->sendTextMessage(text);
    }
}

void answerAction(ChatWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    Json *conversation = findConversation(world, conversationOf(request.path));
    if (conversation && request.path.endsWith(u"/read"_s)) {
        (*conversation)["unread"] = 0;
    } else if (conversation && request.path.endsWith(u"/pin"_s)) {
        if (request.json().value("pinned", false))
            (*conversation)["pinnedAt"] = "2026-03-02T00:00:00Z";
        else
            conversation->erase("pinnedAt");
    } else if (conversation && request.path.endsWith(u"/notifications"_s)) {
        const int hours = request.json().value("muteHours", 0);
        if (hours > 0)
            (*conversation)["mutedUntil"] = QDateTime::currentDateTimeUtc()
                                                .addSecs(hours * 3600LL)
                                                .toString(Qt::ISODate)
                                                .toStdString();
        else
            conversation->erase("mutedUntil");
    }
    r.json(200, {{"ok", true}});
}

// The own chat profile: the fields the profile screen edits, and a new photo.
void installDemoProfile(test::FakeBackend &backend, const std::shared_ptr<ChatWorld> &world)
{
    backend.on("GET", u"/chat/api/me"_s, [world](const test::RecordedRequest &, test::Responder r) {
        r.json(200, world->me);
    });
    backend.on("PATCH", u"/chat/api/me/profile"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const Json fields = request.json();
                   Json &user = world->me["user"];
                   for (const char *key : {"name", "currentStatus", "bio"}) {
                       if (fields.contains(key) && fields[key].is_string())
                           user[key] = fields[key];
                   }
                   r.json(200, {{"user", user}});
               });
    backend.on("POST", u"/chat/api/me/avatar"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   for (const auto &part : request.multipart()) {
                       if (part.name == "file")
                           world->photo = part.data;
                   }
                   Json &user = world->me["user"];
                   user["avatarUrl"] = "/chat/api/avatars/" + user.value("id", std::string());
                   r.json(200, {{"user", user}});
               });
    backend.onPrefix("GET", u"/chat/api/avatars/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id = request.path.section(u'/', -1).toStdString();
                         if (world->photo.isEmpty() ||
                             id != world->me["user"].value("id", std::string())) {
                             r.json(404, {{"error", "Foto tidak ditemukan"}});
                             return;
                         }
                         r.bytes(200, world->photo, "image/png");
                     });
}

} // namespace

void installDemoChat(test::FakeBackend &backend, const QString &dataDir)
{
    const QDir dir(dataDir);
    auto world = std::make_shared<ChatWorld>();
    world->conversations = readJsonFile(dir.filePath(u"chat_conversations.json"_s))
                               .value("conversations", Json::array());
    const Json script = readJsonFile(dir.filePath(u"chat_socket.json"_s));
    world->events = script.value("events", Json::array());
    world->me = readJsonFile(dir.filePath(u"chat_me.json"_s));
    installDemoProfile(backend, world);

    backend.on("GET", u"/chat/api/conversations"_s,
               [world](const test::RecordedRequest &, test::Responder r) {
                   r.json(200, {{"conversations", world->conversations}});
               });
    for (const QByteArray &method : {QByteArray("POST"), QByteArray("PATCH")}) {
        backend.onPrefix(method, u"/chat/api/conversations/"_s,
                         [world](const test::RecordedRequest &request, test::Responder r) {
                             answerAction(*world, request, std::move(r));
                         });
    }
    QPointer<test::FakeBackend> server(&backend);
    backend.on("POST", u"/chat/ws-ticket"_s,
               [server](const test::RecordedRequest &, test::Responder r) {
                   QString url = server->address(u"/v1/chat/ws"_s);
                   url.replace(0, 4, u"ws"_s);
                   r.json(200, {{"url", url.toStdString()}, {"enabled", true}});
               });
    backend.onWebSocket(u"/chat/ws"_s, [world](QWebSocket *socket) {
        world->sockets.append(QPointer<QWebSocket>(socket));
    });
    auto *timer = new QTimer(&backend);
    QObject::connect(timer, &QTimer::timeout, timer, [world] { play(*world); });
    timer->start(script.value("intervalMs", 7000));
}

} // namespace velto::demo
