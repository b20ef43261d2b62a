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

} // namespace

void installDemoChat(test::FakeBackend &backend, const QString &dataDir)
{
    const QDir dir(dataDir);
    auto world = std::make_shared<ChatWorld>();
    world->conversations = readJsonFile(dir.filePath(u"chat_conversations.json"_s))
                               .value("conversations", Json::array());
    const Json script = readJsonFile(dir.filePath(u"chat_socket.json"_s));
    world->events = script.value("events", Json::array());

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
