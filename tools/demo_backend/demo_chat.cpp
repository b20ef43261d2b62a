/*
 * Plays the chat server for the demo, answering from one ChatWorld that is loaded from JSON files
 * and kept alive by the handlers, timers and socket callbacks that share it. A sent message is
 * stored, moves its conversation to the top, is answered and is then broadcast to the open
 * sockets. Colleagues' lines, scripted or in reply, go through speak, which shows typing first and
 * stores the line later. The script and the incoming call wait for a chat socket to connect. On
 * start, histories must be loaded and stamped before the list's rows, their order and the first
 * notifications are derived from them.
 */
#include "tools/demo_backend/demo_chat.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_call_peer.h"
#include "tools/demo_backend/demo_chat_messages.h"
#include "tools/demo_backend/demo_routes.h"
#include "tools/demo_backend/demo_stickers.h"
#include "tools/demo_backend/demo_voice.h"
#include "tools/demo_backend/demo_world.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::demo {
namespace {

// The state of one run, held in memory: edits are not written back to the data files. Pointers
// from findMessage and findConversation lead into these arrays and hold until the array in
// question is added to, erased from or reordered.
struct ChatWorld
{
    Json conversations = Json::array();
    // The colleagues' scripted lines, played once each in order at a calm pace, at most
    // "perConversation" of them in one conversation; then the colleagues only answer the user.
    Json script = Json::object();
    // Index of the next line to try; it also moves past lines that are skipped.
    size_t nextLine = 0;
    bool scriptStarted = false;
    std::map<std::string, int> scripted; // lines played per conversation
    std::map<std::string, int> replies;  // answers given per conversation
    Json online = Json::array();         // chat user ids online now
    // The state the chat shares with the demo's other areas, such as notifications and people. The
    // helpers check it for null before use, while installDemoChat needs it set.
    std::shared_ptr<DemoWorld> shared;
    // One counter serves messages, uploads, calls and new conversations, so a number is not used
    // twice in a run: "demo_7" may be followed by "call_8".
    int counter = 0;
    // An entry turns null when its socket is destroyed and stays in the list; broadcast passes
    // over it.
    QList<QPointer<QWebSocket>> sockets;
    // The signed-in user's chat profile, as edited in this run, and the photo uploaded for it.
    Json me = Json::object();
    // Empty until a photo is uploaded, and while it is, the avatar path answers 404.
    QByteArray photo;
    // Each conversation's history, oldest first, as sent and edited in this run.
    Json messages = Json::object();
    // The members of the groups made in this run, by conversation id, as the profile lists them.
    std::map<std::string, Json> members;
    // Call records of this run by id. The user's own calls ring until someone ends them; the
    // demo's incoming call has a caller of its own that offers and takes the answer.
    Json calls = Json::object();
    // The call that peer belongs to. Signals and offers for another call are compared with it and
    // ignored.
    std::string peerCall;
    // Set while the demo's own caller is on a call, and dropped when the user declines or ends it.
    std::unique_ptr<DemoCallPeer> peer;
    // The live notification streams that are open; the demo pushes its incoming call there.
    std::vector<test::Responder> streams;
    // Calls from before this run, newest first, listed after the run's own in the history.
    Json pastCalls = Json::array();
    // Set on the first connection that plans the call, so a reconnecting socket does not bring a
    // second one.
    bool incomingPlaced = false;
    // Files uploaded in this run by attachment id: the bytes, their type and their name.
    struct Upload
    {
        QByteArray bytes;
        QByteArray type;
        QByteArray name;
    };
    // Filled by the upload path and read twice: when a message names the attachment, and when the
    // file is fetched.
    std::map<std::string, Upload> uploads;
};

// A request's JSON object; an empty one when the body is none.
Json bodyOf(const test::RecordedRequest &request)
{
    // A body that fails to parse and one that is valid JSON but no object end the same way.
    // Callers can then use value() without a type check, which throws on anything but an object.
    try {
        const Json body = request.json();
        return body.is_object() ? body : Json::object();
    } catch (const std::exception &) {
        return Json::object();
    }
}

// The event is turned into text once and sent to each live socket, including that of the program
// whose request caused it, so a sender sees its own change come back.
void broadcast(ChatWorld &world, const Json &event)
{
    const QString text = QString::fromStdString(event.dump());
    // as_const keeps the loop from detaching, and so copying, the shared QList.
    for (const auto &socket : std::as_const(world.sockets)) {
        if (socket)
            socket->sendTextMessage(text);
    }
}

// Searches the histories of all conversations, because the message paths carry a message id and no
// conversation. The pointer leads into the stored history, so a change made through it is kept.
Json *findMessage(ChatWorld &world, const std::string &id)
{
    for (auto &[conversation, list] : world.messages.items()) {
        for (Json &message : list) {
            if (message.value("id", "") == id)
                return &message;
        }
    }
    return nullptr;
}

// The conversation id in a path "/chat/api/conversations/<id>/<action>".
std::string conversationOf(const QString &path)
{
    // The parts are "chat", "api", "conversations" and then the id, which is percent-decoded. A
    // path that ends before the id gives an empty text, which callers treat like an unknown
    // conversation.
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts.size() >= 4 ? QUrl::fromPercentEncoding(parts[3].toUtf8()).toStdString()
                             : std::string();
}

// The pointer is to the row itself. touchConversation takes rows out and puts them back in front,
// so look the row up again after calling it.
Json *findConversation(ChatWorld &world, const std::string &id)
{
    for (Json &conversation : world.conversations) {
        if (conversation.value("id", "") == id)
            return &conversation;
    }
    return nullptr;
}

// The notification of a conversation's unread messages: one per conversation, brought up to date
// while it stays unread.
void notifyChat(DemoWorld &shared, const Json &conversation, const Json &message)
{
    const std::string id = conversation.value("id", "");
    const bool group = conversation.value("type", "") == "group";
    const std::string sender = message.value("senderName", "");
    Json *open = nullptr;
    // A notification already read does not match, so the next message after reading opens a new
    // one instead of changing the old.
    for (Json &n : shared.notifications)
        if (!n.value("read", false) && n.value("kind", "") == "chat" &&
            n.value("data", Json::object()).value("conversationId", "") == id)
            open = &n;
    // Built whole rather than patched, so title, text, time and id all belong to the newest
    // message. In a group the title is the group's name and the sender moves into the text.
    Json fresh = {
        {"id", "n-chat-" + id + "-" + message.value("id", "")},
        {"kind", "chat"},
        {"title", group ? conversation.value("name", "") : "Pesan dari " + sender},
        {"body", group ? sender + ": " + message.value("body", "") : message.value("body", "")},
        {"created_at", message.value("createdAt", demoNow())},
        {"read", false},
        {"data", {{"conversationId", id}}}};
    // Replacing keeps the notification's place in the list; a new one goes to the front.
    if (open)
        *open = std::move(fresh);
    else
        shared.notifications.insert(shared.notifications.begin(), std::move(fresh));
}

// An edited or withdrawn last message changes the line the list shows for its conversation, in
// place: the list keeps its order.
void lastLineFollows(ChatWorld &world, const std::string &conversationId,
                     const std::string &messageId, const Json &line)
{
    // The line changes just when the message is the conversation's last one, so editing an older
    // message leaves the list alone. A row without a last message compares as null and does not
    // match.
    for (Json &conversation : world.conversations) {
        if (conversation.value("id", "") == conversationId &&
            conversation.value("lastMessageId", Json()) == Json(messageId))
            conversation["lastMessage"] = line;
    }
}

// The conversation's line in the list follows its newest message and moves to the top, as the
// server orders the list by the last message; only another's message counts as unread (and is
// told to the notification centre unless the conversation is muted).
void touchConversation(ChatWorld &world, const std::string &id, const Json &message, bool unread)
{
    // Finds the row, updates a copy and puts that copy in front. An unknown id changes nothing, so
    // callers that need the conversation to exist check beforehand.
    for (size_t i = 0; i < world.conversations.size(); ++i) {
        // A copy, not a reference: the erase below destroys the row in the array.
        Json conversation = world.conversations[i];
        if (conversation.value("id", "") != id)
            continue;
        conversation["lastMessageId"] = message["id"];
        conversation["lastMessage"] = message.value("body", "");
        conversation["lastMessageType"] = message.value("type", "text");
        conversation["lastSenderId"] = message.value("senderId", "");
        conversation["lastMessageAt"] = message.value("createdAt", demoNow());
        // The user's own messages come with unread false and so neither raise the count nor reach
        // the notifications.
        if (unread)
            conversation["unread"] = conversation.value("unread", 0) + 1;
        world.conversations.erase(i);
        world.conversations.insert(world.conversations.begin(), conversation);
        // A conversation counts as muted while its row has "mutedUntil", which answerAction
        // removes when the mute is lifted. The unread count still goes up for a muted one.
        if (unread && world.shared && !conversation.contains("mutedUntil"))
            notifyChat(*world.shared, conversation, message);
        // Leaving here also matters for the loop, since the erase and insert have shifted the rows
        // under its index.
        return;
    }
}

// A message of the script lands in its conversation, which moves to the top of the list.
void applyMessage(ChatWorld &world, Json &event)
{
    // A reference into the event, so the id and time set here are also in what speak broadcasts
    // afterwards.
    Json &message = event["message"];
    message["id"] = "demo_" + std::to_string(++world.counter);
    message["createdAt"] = demoNow();
    const std::string id = event.value("conversationId", "");
    // The first message of a conversation creates its history here, as the index adds a missing
    // entry and push_back turns it into an array.
    world.messages[id].push_back(message);
    touchConversation(world, id, message, true);
}

void setOnline(ChatWorld &world, const std::string &userId, bool online)
{
    auto &list = world.online;
    const auto it = std::find(list.begin(), list.end(), Json(userId));
    // When the user is already in the wanted state nothing is changed or sent, so a colleague who
    // speaks twice is announced once.
    if ((it != list.end()) == online)
        return;
    if (online)
        list.push_back(userId);
    else
        list.erase(it);
    broadcast(world, {{"event", "presence"}, {"userId", userId}, {"online", online}});
}

// A colleague comes online if needed, types for a moment, then the line lands; `after` runs once
// it has.
void speak(const std::shared_ptr<ChatWorld> &world, Json line, std::function<void()> after = {})
{
    // Returns at once; the message exists only after the typing time has passed. A line needs the
    // conversation's id, the sender's id and name, and the body, and may carry "leaves".
    const std::string conversation = line.value("conversationId", "");
    const std::string sender = line.value("senderId", "");
    // The assistant is always there; it has no presence to show.
    if (sender != "usr_ai_velto")
        setOnline(*world, sender, true);
    broadcast(*world, {{"event", "typing"},
                       {"conversationId", conversation},
                       {"userId", sender},
                       {"name", line.value("senderName", "")},
                       {"active", true}});
    // The timer holds its own copies of the line and the callback and a share of the world,
    // because the caller's variables are gone when it fires.
    QTimer::singleShot(world->script.value("typingMs", 2500), [world, line, after] {
        Json event = {{"event", "message"},
                      {"conversationId", line.value("conversationId", "")},
                      {"message",
                       {{"conversationId", line.value("conversationId", "")},
                        {"senderId", line.value("senderId", "")},
                        {"senderName", line.value("senderName", "")},
                        {"type", "text"},
                        {"body", line.value("body", "")},
                        {"reactions", Json::array()}}}};
        // Must come before the broadcast: it fills in the id and time that the sockets are to
        // receive.
        applyMessage(*world, event);
        broadcast(*world, event);
        // The sender's client ends its typing notice as it sends, as the program does.
        broadcast(*world, {{"event", "typing"},
                           {"conversationId", line.value("conversationId", "")},
                           {"userId", line.value("senderId", "")},
                           {"name", line.value("senderName", "")},
                           {"active", false}});
        // A line marked "leaves" takes its sender offline fifteen seconds after it lands.
        if (line.value("leaves", false)) {
            const std::string sender = line.value("senderId", "");
            QTimer::singleShot(15000, [world, sender] { setOnline(*world, sender, false); });
        }
        // Called last, so a scripted pause is counted from the moment the line has landed, not
        // from the start of typing.
        if (after)
            after();
    });
}

// The next scripted line after a pause that differs from line to line.
void scheduleLine(const std::shared_ptr<ChatWorld> &world, int delayMs)
{
    // One firing plays at most one line, and the next timer is started from speak's callback, so
    // scripted lines do not overlap. The chain ends by itself when no playable line is left.
    QTimer::singleShot(delayMs, [world] {
        const Json lines = world->script.value("lines", Json::array());
        const int cap = world->script.value("perConversation", 3);
        // Lines that cannot be played are passed over within the same firing, without a pause for
        // them.
        while (world->nextLine < lines.size()) {
            // The index moves before the line is checked, so a skipped line is not tried again.
            const Json line = lines[world->nextLine++];
            int &played = world->scripted[line.value("conversationId", "")];
            // Left out when the conversation has had its share, or is no longer in the list, as
            // after the user has left the group.
            if (played >= cap || !findConversation(*world, line.value("conversationId", "")))
                continue;
            ++played;
            // The shortest and longest pause in milliseconds; anything but a list of two falls
            // back to 25 and 70 seconds.
            const Json pause = world->script.value("pauseMs", Json::array({25000, 70000}));
            const int low = pause.is_array() && pause.size() == 2 ? pause[0].get<int>() : 25000;
            const int high = pause.is_array() && pause.size() == 2 ? pause[1].get<int>() : 70000;
            // Varies the pause without chance, so runs repeat. With 25000 and 70000, the first
            // line gives 7919 % 45000 = 7919 and a pause of 32919 ms, the second 15838 and 40838
            // ms. The max keeps the divisor from being zero when both limits are equal.
            const int next = low + int((world->nextLine * 7919) % size_t(std::max(1, high - low)));
            speak(world, line, [world, next] { scheduleLine(world, next); });
            return;
        }
    });
}

// Picks the action by the end of the path. A branch applies only if the conversation was found; an
// unknown conversation or action changes nothing and still gets the plain ok at the end.
void answerAction(ChatWorld &world, const test::RecordedRequest &request, test::Responder r)
{
    Json *conversation = findConversation(world, conversationOf(request.path));
    if (conversation && request.path.endsWith(u"/read"_s)) {
        (*conversation)["unread"] = 0;
        // The notifications about this conversation are marked along with its row, so the
        // notification centre and the chat list agree.
        if (world.shared)
            world.shared->readNotificationsOf("conversationId", conversation->value("id", ""));
    } else if (conversation && request.path.endsWith(u"/pin"_s)) {
        // A pin is told by "pinnedAt" being there, so unpinning removes the key rather than
        // storing an empty value.
        if (request.json().value("pinned", false))
            (*conversation)["pinnedAt"] = "2026-03-02T00:00:00Z";
        else
            conversation->erase("pinnedAt");
    } else if (conversation && request.path.endsWith(u"/notifications"_s)) {
        // Eight hours store the UTC time 28800 seconds from now; zero or no value lifts the mute
        // by removing the key.
        const int hours = request.json().value("muteHours", 0);
        if (hours > 0)
            (*conversation)["mutedUntil"] = QDateTime::currentDateTimeUtc()
                                                .addSecs(hours * 3600LL)
                                                .toString(Qt::ISODate)
                                                .toStdString();
        else
            conversation->erase("mutedUntil");
        // The push and email choices are changed just when the body names them.
        const Json body = bodyOf(request);
        if (body.contains("push"))
            (*conversation)["notifyPush"] = body.value("push", true);
        if (body.contains("email"))
            (*conversation)["notifyEmail"] = body.value("email", false);
    } else if (conversation && request.path.endsWith(u"/group"_s)) {
        // A new name or description, which the list and the other members see.
        const Json body = bodyOf(request);
        // A value that is not text is ignored, so a malformed edit cannot put a number or null in
        // place of the name.
        for (const char *key : {"name", "bio"})
            if (body.contains(key) && body[key].is_string())
                (*conversation)[key] = body[key];
        // The event carries just the id; what changed has to be read from the conversation itself.
        broadcast(world,
                  {{"event", "conversation"}, {"conversationId", conversation->value("id", "")}});
    } else if (conversation && request.path.endsWith(u"/leave"_s)) {
        // Copied first, because the erase below destroys the row that conversation points to,
        // while the id is still needed for the members and the event.
        const std::string id = conversation->value("id", "");
        for (size_t i = 0; i < world.conversations.size(); ++i)
            if (world.conversations[i].value("id", "") == id) {
                world.conversations.erase(i);
                break;
            }
        // Does nothing for a group from the data files, which has no entry here.
        world.members.erase(id);
        broadcast(world, {{"event", "conversation-removed"}, {"conversationId", id}});
    } else if (conversation && world.members.contains(conversation->value("id", ""))) {
        // The members of a group made in this run: added, changed and removed.
        const std::string id = conversation->value("id", "");
        // The stored list itself, so the changes below show in the next profile answer.
        Json &members = world.members[id];
        const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
        const Json body = bodyOf(request);
        if (request.method == "POST" && request.path.endsWith(u"/members"_s)) {
            for (const Json &userId : body.value("userIds", Json::array())) {
                const std::string uid = userId.is_string() ? userId.get<std::string>() : "";
                const Json *person = world.shared ? world.shared->person(uid) : nullptr;
                // Starts as true for someone who cannot be found, so such an id is passed over and
                // person is not read while null. A colleague already in the group is passed over
                // too, so adding twice leaves one entry.
                bool known = !person;
                for (const Json &m : members)
                    known = known || m.value("id", "") == uid;
                if (!known)
                    members.push_back({{"id", uid},
                                       {"name", person->value("name", uid)},
                                       {"position", person->value("title", "")},
                                       {"role", "member"},
                                       {"canSend", true},
                                       {"internal", person->value("internal", false)}});
            }
        } else if (parts.size() == 6 && parts[4] == u"members"_s) {
            // The path is "/chat/api/conversations/<id>/members/<user>", six parts with the user
            // last.
            const std::string uid = QUrl::fromPercentEncoding(parts[5].toUtf8()).toStdString();
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i].value("id", "") != uid)
                    continue;
                if (request.method == "DELETE") {
                    // Erasing shifts the later members down, which is harmless because the loop
                    // ends right after the match.
                    members.erase(i);
                } else {
                    // The role and the right to send are changed independently; one that is
                    // missing or of the wrong type stays as it was.
                    if (body.contains("role") && body["role"].is_string())
                        members[i]["role"] = body["role"];
                    if (body.contains("canSend") && body["canSend"].is_boolean())
                        members[i]["canSend"] = body["canSend"];
                }
                break;
            }
        }
        (*conversation)["memberCount"] = members.size();
        broadcast(world, {{"event", "conversation"}, {"conversationId", id}});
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
                   // The fields an edit may change; other keys in the request, such as an id, are
                   // ignored.
                   for (const char *key : {"name", "currentStatus", "bio"}) {
                       if (fields.contains(key) && fields[key].is_string())
                           user[key] = fields[key];
                   }
                   r.json(200, {{"user", user}});
               });
    backend.on("POST", u"/chat/api/me/avatar"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   // Looks for the form part named "file"; a request without it leaves the earlier
                   // photo in place.
                   for (const auto &part : request.multipart()) {
                       if (part.name == "file")
                           world->photo = part.data;
                   }
                   Json &user = world->me["user"];
                   // Points at the avatar path below, for example "/chat/api/avatars/usr_demo" for
                   // that user id.
                   user["avatarUrl"] = "/chat/api/avatars/" + user.value("id", std::string());
                   r.json(200, {{"user", user}});
               });
    backend.onPrefix("GET", u"/chat/api/avatars/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         const std::string id = request.path.section(u'/', -1).toStdString();
                         // The demo keeps a single photo, the user's own, so another person's id
                         // gets a 404 even when a photo is stored.
                         if (world->photo.isEmpty() ||
                             id != world->me["user"].value("id", std::string())) {
                             r.json(404, {{"error", "Foto tidak ditemukan"}});
                             return;
                         }
                         r.bytes(200, world->photo, "image/png");
                     });
}

// A message sent in the demo: stored, echoed on the socket like the server does, and answered
// by the other side a moment later so that something arrives live.
void demoSend(ChatWorld &world, const std::shared_ptr<ChatWorld> &shared,
              const std::string &conversationId, const test::RecordedRequest &request,
              test::Responder r)
{
    // world and shared are the same object: the reference serves the work done now, and the shared
    // pointer goes on to speak, whose timer has to keep the world alive.
    const Json body = request.json();
    Json message = Json::object();
    message["id"] = "demo_" + std::to_string(++world.counter);
    message["conversationId"] = conversationId;
    message["senderId"] = world.me["user"].value("id", std::string("usr_demo"));
    message["senderName"] = world.me["user"].value("name", std::string("Dewi Contoh"));
    message["type"] = body.value("type", "text");
    message["body"] = body.value("body", "");
    message["createdAt"] = demoNow();
    message["metadata"] = body.value("metadata", Json::object());
    // Metadata of another kind, such as a list or a text, is replaced, since the client id written
    // next needs an object.
    if (!message["metadata"].is_object())
        message["metadata"] = Json::object();
    // The sender's own id for the message goes back in both the answer and the echo, so the two
    // can be recognised as one message.
    message["metadata"]["clientId"] = body.value("clientId", "");
    message["attachmentId"] = body.value("attachmentId", Json());
    // Name, type and size come from the upload made earlier in this run; for an unknown attachment
    // id the message goes out without them.
    if (const auto upload = world.uploads.find(body.value("attachmentId", std::string()));
        upload != world.uploads.end()) {
        message["attachmentName"] = upload->second.name.toStdString();
        message["attachmentMime"] = upload->second.type.toStdString();
        message["attachmentSize"] = upload->second.bytes.size();
    }
    message["recipientCount"] = 1;
    message["deliveredCount"] = 0;
    message["readCount"] = 0;
    message["reactions"] = Json::array();
    // The quoted message is copied as it stands now, so editing it later does not change the
    // quote. An unknown id leaves the message without one. This comes before the push below, which
    // may move the stored messages.
    if (body.contains("replyTo"))
        if (const Json *target = findMessage(world, body.value("replyTo", "")))
            message["reply"] = *target;
    world.messages[conversationId].push_back(message);
    touchConversation(world, conversationId, message, false);
    // The sender gets its answer before the echo goes out on the sockets.
    r.json(200, {{"message", message}});
    broadcast(world,
              {{"event", "message"}, {"conversationId", conversationId}, {"message", message}});
    // The other side answers a moment later, each time in other words.
    const Json *conversation = findConversation(world, conversationId);
    // Looked up only now because touchConversation has moved the rows. A message to an unlisted
    // conversation has been stored and echoed, but nobody answers it.
    if (!conversation)
        return;
    std::string sender = conversation->value("otherUserId", "");
    // In a direct chat the other user answers. A chat with the assistant gets no answer here, as
    // its replies come from the "/chat/api/ai/chat" path; what is left must be a group.
    if (sender.empty() || sender == "usr_ai_velto") {
        if (conversation->value("type", "") != "group")
            return;
        sender = conversation->value("lastSenderId", "usr_budi");
        if (sender == world.me["user"].value("id", std::string("usr_demo")))
            sender = "usr_budi";
    }
    const Json *person = world.shared ? world.shared->person(sender) : nullptr;
    const Json answers =
        world.script.value("replies", Json::object()).value("default", Json::array());
    // Without prepared answers the conversation stays silent; the check also keeps the remainder
    // below from dividing by zero.
    if (answers.empty())
        return;
    // Counts per conversation and wraps around: with three answers the turns 0, 1, 2, 3 take
    // answers 0, 1, 2 and then 0 again.
    const int turn = world.replies[conversationId]++;
    speak(shared, {{"conversationId", conversationId},
                   {"senderId", sender},
                   {"senderName", person ? person->value("name", sender) : sender},
                   {"body", answers[size_t(turn) % answers.size()]}});
}

void installDemoMessages(test::FakeBackend &backend, const std::shared_ptr<ChatWorld> &world)
{
    test::FakeBackend *server = &backend;
    backend.onPrefix(
        "GET", u"/chat/api/conversations/"_s,
        [world, server](const test::RecordedRequest &request, test::Responder r) {
            const std::string id = conversationOf(request.path);
            // An unknown conversation reads as an empty history, and the check keeps the index
            // from adding an entry for it. Because one branch is a temporary, the list is a copy
            // that the reference keeps alive, not the stored history.
            const Json &list = world->messages.contains(id) ? world->messages[id] : Json::array();
            if (request.path.endsWith(u"/messages"_s)) {
                // "before" lets a client ask for older messages; the sticker addresses are then
                // rewritten in the page, not in the stored history.
                Json page = demoPage(list, request.query.queryItemValue(u"before"_s));
                // The history's stickers point at the demo's own pictures.
                for (Json &m : page["messages"])
                    if (m.contains("metadata") && m["metadata"].is_object() &&
                        m["metadata"].contains("stickerUrl") &&
                        m["metadata"]["stickerUrl"].is_string())
                        m["metadata"]["stickerUrl"] =
                            demoStickerAddress(*server,
                                               QString::fromStdString(
                                                   m["metadata"]["stickerUrl"].get<std::string>()))
                                .toStdString();
                r.json(200, page);
            } else if (request.path.endsWith(u"/message-states"_s)) {
                // Takes a list such as "ids=demo_1,demo_2" and returns the full messages in
                // history order; ids that are not in this conversation are left out.
                const QStringList ids = request.query.queryItemValue(u"ids"_s).split(u',');
                Json states = Json::array();
                for (const Json &m : list) {
                    if (ids.contains(QString::fromStdString(m.value("id", ""))))
                        states.push_back(m);
                }
                r.json(200, {{"states", states}});
            } else if (request.path.endsWith(u"/profile"_s)) {
                const Json *c = findConversation(*world, id);
                // Only groups made in this run have an entry. The user made them and so is their
                // admin; elsewhere the user is a member and the member list is empty.
                const auto made = world->members.find(id);
                r.json(200,
                       {{"conversation", c ? *c : Json::object()},
                        {"myRole", made != world->members.end() ? "admin" : "member"},
                        {"members", made != world->members.end() ? made->second : Json::array()}});
            } else {
                r.json(404, {{"error", "Tidak ditemukan"}});
            }
        });
    // One handler for the three methods under a message's path. The order of its branches matters:
    // moving a live place is also a PATCH and must be tested before the plain edit, which would
    // otherwise overwrite the body.
    const auto onMessage = [world](const test::RecordedRequest &request, test::Responder r) {
        const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
        const std::string id =
            parts.size() >= 4 ? QUrl::fromPercentEncoding(parts[3].toUtf8()).toStdString() : "";
        Json *message = findMessage(*world, id);
        if (!message)
            return r.json(404, {{"error", "Pesan tidak ditemukan"}});
        const std::string conversationId = message->value("conversationId", "");
        if (request.method == "PATCH" && request.path.endsWith(u"/location"_s)) {
            // A live place's new position, or its end.
            const Json update = request.json();
            Json &meta = (*message)["metadata"];
            // A message that was not shared as a live place has no position to move.
            if (!meta.is_object() || !meta.contains("live"))
                return r.json(409, {{"error", "Bukan lokasi terkini"}});
            // Stopping keeps the last position and its time; it just marks the sharing as ended.
            if (update.value("stop", false)) {
                meta["live"]["stopped"] = true;
            } else {
                // A coordinate missing from the update keeps its earlier value, so a partial
                // update does not send the place to 0.
                meta["lat"] = update.value("lat", meta.value("lat", 0.0));
                meta["lng"] = update.value("lng", meta.value("lng", 0.0));
                meta["live"]["updatedAt"] = demoNow();
            }
        } else if (request.path.endsWith(u"/vote"_s)) {
            // A refusal holds the reason the vote was not taken and ends the request; otherwise
            // the message goes on to the update event like an edit.
            if (const auto refusal = demoVote(*message, world->me["user"].value("id", "usr_demo"),
                                              request.json().value("optionIndex", Json())))
                return r.json(422, {{"error", *refusal}});
        } else if (request.method == "PATCH") {
            (*message)["body"] = request.json().value("body", "");
            (*message)["editedAt"] = demoNow();
            // The list shows this text too if the message is the newest one there.
            lastLineFollows(*world, conversationId, id, (*message)["body"]);
        } else if (request.method == "DELETE") {
            (*message)["deletedAt"] = demoNow();
            // The stored message keeps its body and gains a deletion time, while the list's line
            // is replaced by a notice.
            lastLineFollows(*world, conversationId, id, "Pesan ditarik");
        } else if (request.path.endsWith(u"/reactions"_s)) {
            const std::string emoji = request.json().value("emoji", "");
            const std::string me = world->me["user"].value("id", std::string("usr_demo"));
            // A user has at most one reaction on a message. Own reactions are dropped while the
            // list is rebuilt, and the new one is added unless it was already there: the same
            // emoji twice takes it away, another one replaces it.
            Json kept = Json::array();
            bool removed = false;
            for (const Json &reaction : (*message)["reactions"]) {
                const bool mine = reaction.value("userId", "") == me;
                removed = removed || (mine && reaction.value("emoji", "") == emoji);
                if (!mine)
                    kept.push_back(reaction);
            }
            if (!removed)
                kept.push_back({{"emoji", emoji}, {"userId", me}});
            (*message)["reactions"] = kept;
            // Reactions have an event of their own, so the handler returns below without the
            // general message update.
            broadcast(*world, {{"event", "reaction"},
                               {"conversationId", conversationId},
                               {"messageId", id},
                               {"userId", me},
                               {"emoji", emoji},
                               {"removed", removed}});
            return r.json(200, {{"ok", true}});
        }
        // Reached after an edit, a withdrawal, a vote or a moved place; the event carries the
        // whole message as it now stands.
        broadcast(*world, {{"event", "message-update"},
                           {"conversationId", conversationId},
                           {"message", *message}});
        r.json(200, {{"ok", true}});
    };
    // A route is tied to one method, so the handler is registered once for each.
    for (const QByteArray &method : {QByteArray("PATCH"), QByteArray("DELETE"), QByteArray("POST")})
        backend.onPrefix(method, u"/chat/api/messages/"_s, onMessage);
    backend.on("POST", u"/chat/api/uploads"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const std::string id = "att_demo_" + std::to_string(++world->counter);
                   for (const auto &part : request.multipart()) {
                       // Parts without a file name are plain form fields. With several files in
                       // one request the last one is kept, since they share the id.
                       if (!part.filename.isEmpty())
                           world->uploads[id] = {part.data, part.contentType, part.filename};
                   }
                   r.json(200, {{"attachment", {{"id", id}}}});
               });
    // A direct chat opens the one the user already has with that colleague, or a new one; a
    // group is made with its name and members, the user as its admin. Either new one leads the
    // list and is told to the sockets, as the server does.
    backend.on("POST", u"/chat/api/conversations/direct"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   const std::string userId = bodyOf(request).value("userId", "");
                   // Opening the same colleague's chat twice leads to the same conversation, and
                   // the reused one is not announced to the sockets.
                   for (const Json &c : world->conversations)
                       if (c.value("type", "") != "group" && c.value("otherUserId", "") == userId)
                           return r.json(200, {{"conversationId", c.value("id", "")}});
                   const Json *person = world->shared ? world->shared->person(userId) : nullptr;
                   if (!person)
                       return r.json(404, {{"error", "Pengguna tidak ditemukan"}});
                   const std::string id = "k_demo_" + std::to_string(++world->counter);
                   // Put in front to match the order of the list, where the newest activity comes
                   // first; there is no history until the first message.
                   world->conversations.insert(world->conversations.begin(),
                                               Json{{"id", id},
                                                    {"type", "direct"},
                                                    {"name", person->value("name", userId)},
                                                    {"otherUserId", userId},
                                                    {"unread", 0}});
                   r.json(200, {{"conversationId", id}});
                   broadcast(*world, {{"event", "conversation"}, {"conversationId", id}});
               });
    backend.on(
        "POST", u"/chat/api/conversations/groups"_s,
        [world](const test::RecordedRequest &request, test::Responder r) {
            const Json body = bodyOf(request);
            const std::string name = body.value("name", "");
            const Json ids = body.value("userIds", Json::array());
            // At least two others besides the user. The name's length is counted in bytes, so a
            // letter outside ASCII counts as more than one.
            if (name.size() < 3 || !ids.is_array() || ids.size() < 2)
                return r.json(422, {{"error", "Nama grup dan minimal 2 anggota wajib diisi."}});
            const Json &me = world->me["user"];
            // The user goes first and is not expected among the ids in the request.
            Json members = Json::array({{{"id", me.value("id", std::string("usr_demo"))},
                                         {"name", me.value("name", std::string("Dewi Contoh"))},
                                         {"role", "admin"},
                                         {"canSend", true},
                                         {"internal", true}}});
            for (const Json &userId : ids) {
                const std::string uid = userId.is_string() ? userId.get<std::string>() : "";
                const Json *person = world->shared ? world->shared->person(uid) : nullptr;
                // One unknown id refuses the whole group. Nothing has been stored by then, so no
                // half-made group is left behind.
                if (!person)
                    return r.json(404, {{"error", "Pengguna tidak ditemukan"}});
                members.push_back({{"id", uid},
                                   {"name", person->value("name", uid)},
                                   {"position", person->value("title", "")},
                                   {"role", "member"},
                                   {"canSend", true},
                                   {"internal", person->value("internal", false)}});
            }
            const std::string id = "g_demo_" + std::to_string(++world->counter);
            // This entry is what makes the group one of this run: answerAction then allows changes
            // to its members, and the profile reports the user as admin.
            world->members[id] = members;
            world->conversations.insert(world->conversations.begin(),
                                        Json{{"id", id},
                                             {"type", "group"},
                                             {"name", name},
                                             {"memberCount", members.size()},
                                             {"unread", 0}});
            r.json(200, {{"conversationId", id}});
            broadcast(*world, {{"event", "conversation"}, {"conversationId", id}});
        });
    // A question to the assistant: kept in its conversation as the user's message with the
    // question's client id, as the server keeps it, and answered a moment later by the assistant,
    // who types first.
    backend.on("POST", u"/chat/api/ai/chat"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   Json body = Json::object();
                   // A body that cannot be parsed leaves the empty object, which names no
                   // conversation and so ends in the 404 below.
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   const std::string conversationId = body.value("conversationId", "");
                   if (!findConversation(*world, conversationId)) {
                       r.json(404, {{"message", "Percakapan tidak ditemukan"}});
                       return;
                   }
                   // Unlike a message to a colleague, the question starts out as delivered and
                   // read.
                   Json question = {
                       {"id", "demo_" + std::to_string(++world->counter)},
                       {"conversationId", conversationId},
                       {"senderId", world->me["user"].value("id", std::string("usr_demo"))},
                       {"senderName", world->me["user"].value("name", std::string("Dewi Contoh"))},
                       {"type", "text"},
                       {"body", body.value("question", "")},
                       {"createdAt", demoNow()},
                       {"metadata", {{"clientId", body.value("clientId", "")}}},
                       {"recipientCount", 1},
                       {"deliveredCount", 1},
                       {"readCount", 1},
                       {"reactions", Json::array()}};
                   world->messages[conversationId].push_back(question);
                   touchConversation(*world, conversationId, question, false);
                   r.json(200, {{"ok", true}});
                   broadcast(*world, {{"event", "message"},
                                      {"conversationId", conversationId},
                                      {"message", question}});
                   const Json answers = world->script.value("aiReplies", Json::array());
                   // Without prepared answers the question stays in the history unanswered.
                   if (answers.empty())
                       return;
                   const int turn = world->replies[conversationId]++;
                   // The line takes the same way as a colleague's, so it also counts as unread,
                   // but speak shows no presence for this sender.
                   speak(world, {{"conversationId", conversationId},
                                 {"senderId", "usr_ai_velto"},
                                 {"senderName", "Velto AI"},
                                 {"body", answers[size_t(turn) % answers.size()]}});
               });
}

// Call records as the server keeps them: placing creates one that rings, the actions "decline"
// and "end" close it, and each change is told to the sockets.
void installDemoCalls(test::FakeBackend &backend, const std::shared_ptr<ChatWorld> &world)
{
    backend.on("GET", u"/chat/api/calls/config"_s,
               [](const test::RecordedRequest &, test::Responder r) {
                   // With no STUN or TURN servers listed, WebRTC offers just the addresses of the
                   // machine itself, which is enough for a call on the same machine or network.
                   r.json(200, {{"iceServers", Json::array()}});
               });
    backend.on("POST", u"/chat/api/calls"_s,
               [world](const test::RecordedRequest &request, test::Responder r) {
                   Json body = Json::object();
                   try {
                       body = request.json();
                   } catch (const std::exception &) {
                   }
                   const std::string conversation = body.value("conversationId", "");
                   // Points into the list of conversations, which nothing changes before the
                   // record below is built.
                   const Json *peer = nullptr;
                   for (const Json &c : world->conversations) {
                       if (c.value("id", "") == conversation)
                           peer = &c;
                   }
                   if (!peer) {
                       r.json(404, {{"message", "Percakapan tidak ditemukan"}});
                       return;
                   }
                   const std::string id = "call_" + std::to_string(++world->counter);
                   // Any type other than "video" becomes "audio". The conversation's other user is
                   // the target, and the call rings until a PATCH changes its status.
                   Json call = {
                       {"id", id},
                       {"conversationId", conversation},
                       {"type", body.value("type", "audio") == "video" ? "video" : "audio"},
                       {"status", "ringing"},
                       {"callerId", world->me["user"].value("id", "")},
                       {"callerName", world->me["user"].value("name", "")},
                       {"targetId", peer->value("otherUserId", "")},
                       {"targetName", peer->value("name", "")},
                       {"createdAt", demoNow()}};
                   world->calls[id] = call;
                   r.json(201, {{"call", call}});
               });
    // A GET returns the record as it is; a PATCH changes it first and then returns it, so both end
    // in the same answer.
    const auto onCall = [world](const test::RecordedRequest &request, test::Responder r) {
        const std::string id =
            request.path.mid(QStringLiteral("/chat/api/calls/").size()).toStdString();
        if (!world->calls.contains(id)) {
            r.json(404, {{"message", "Panggilan tidak ditemukan"}});
            return;
        }
        Json &call = world->calls[id];
        if (request.method == "PATCH") {
            Json body = Json::object();
            try {
                body = request.json();
            } catch (const std::exception &) {
            }
            const std::string action = body.value("action", "");
            // Offer and answer are kept in the record without touching the status; "accept",
            // "decline" and "end" set it. An unknown action, or an unreadable body, changes
            // nothing but is still broadcast.
            if (action == "offer" && body.contains("description"))
                call["offer"] = body["description"];
            else if (action == "answer" && body.contains("description"))
                call["answer"] = body["description"];
            else if (action == "decline")
                call["status"] = "declined";
            else if (action == "end")
                call["status"] = "ended";
            else if (action == "accept")
                call["status"] = "answered";
            // If this is the demo's own incoming call, its caller has to hear of it: the answer is
            // passed on, and a declined or ended call drops the caller.
            if (world->peer && world->peerCall == id) {
                if (action == "answer" && body.contains("description"))
                    world->peer->setAnswer(body["description"]);
                else if (action == "decline" || action == "end")
                    world->peer.reset();
            }
            broadcast(*world, {{"event", "call-status"}, {"call", call}});
        }
        r.json(200, {{"call", call}});
    };
    // The history: this run's calls, newest first, then the ones from before.
    backend.on("GET", u"/chat/api/calls/history"_s,
               [world](const test::RecordedRequest &, test::Responder r) {
                   // Paired with its number because the records are ordered by id as text, where
                   // "call_10" comes before "call_9".
                   std::vector<std::pair<int, Json>> run;
                   // Skips the five characters of "call_", so "call_12" sorts as 12.
                   for (const auto &[id, call] : world->calls.items())
                       run.emplace_back(std::atoi(id.c_str() + 5), call); // "call_<n>"
                   std::sort(run.begin(), run.end(),
                             [](const auto &a, const auto &b) { return a.first > b.first; });
                   Json list = Json::array();
                   for (auto &[n, call] : run)
                       list.push_back(std::move(call));
                   for (const Json &call : world->pastCalls)
                       list.push_back(call);
                   r.json(200, {{"calls", list}});
               });
    backend.onPrefix("GET", u"/chat/api/calls/"_s, onCall);
    backend.onPrefix("PATCH", u"/chat/api/calls/"_s, onCall);
}

// Sends one server-sent event to the open streams: its name, one line of data and the blank line
// that ends it. dump() without indentation writes no line breaks, which would otherwise cut the
// data short.
void pushToStreams(ChatWorld &world, const Json &message)
{
    // Closed streams are dropped first, so nothing is written to them and the list does not grow
    // with old connections.
    std::erase_if(world.streams, [](const test::Responder &r) { return !r.isOpen(); });
    const QByteArray event =
        "event: push\ndata: " + QByteArray::fromStdString(message.dump()) + "\n\n";
    for (test::Responder &stream : world.streams)
        stream.write(event);
}

// The other side's call signals, as the user's program sends them over its chat socket: the
// demo's caller takes the answer and the candidates of its own call.
void onSocketFrame(ChatWorld &world, const QString &text)
{
    // Parsing without exceptions turns bad text into a discarded value, which is no object and so
    // is ignored by the next check.
    const Json frame = Json::parse(text.toStdString(), nullptr, false);
    // Until the demo's caller exists, and for signals of any other call, the frame is dropped.
    // Comparing as Json lets a missing or wrongly typed field simply differ.
    if (!frame.is_object() || frame.value("type", Json()) != "call-signal" || !world.peer ||
        frame.value("callId", Json()) != world.peerCall)
        return;
    const Json signal = frame.value("signal", Json::object());
    if (!signal.is_object())
        return;
    const Json type = signal.value("type", Json());
    // The answer may come this way or with the call's PATCH; both hand it to the same caller.
    if (type == "answer")
        world.peer->setAnswer(signal.value("description", Json()));
    else if (type == "ice")
        world.peer->addCandidate(signal.value("candidate", Json()));
}

// With VELTO_DEMO_INCOMING_CALL set (seconds), the first chat socket gets one incoming call from
// the first direct conversation that long after it connects.
void scheduleIncomingCall(const std::shared_ptr<ChatWorld> &world)
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("VELTO_DEMO_INCOMING_CALL", &ok);
    // ok is false when the variable is unset or not a number, and then no call is planned.
    if (!ok || world->incomingPlaced)
        return;
    // Set before the timer starts, so a second socket that connects during the wait does not plan
    // another call.
    world->incomingPlaced = true;
    // A value of 20 rings after 20000 ms; a negative one counts as zero.
    QTimer::singleShot(std::max(0, seconds) * 1000, [world] {
        // The list is read when the timer fires, so the caller is the first direct conversation at
        // that moment. Without one there is no call.
        for (const Json &c : world->conversations) {
            if (c.value("type", "") != "direct")
                continue;
            const std::string id = "call_" + std::to_string(++world->counter);
            Json call = {{"id", id},
                         {"conversationId", c.value("id", "")},
                         {"type", "audio"},
                         {"status", "ringing"},
                         {"callerId", c.value("otherUserId", "")},
                         {"callerName", c.value("name", "")},
                         {"targetId", world->me["user"].value("id", "")},
                         {"targetName", world->me["user"].value("name", "")},
                         {"createdAt", demoNow()},
                         {"startedAt", demoNow()}};
            // Stored before the caller starts, since its offer is written into this record.
            world->calls[id] = call;
            // The caller offers as soon as its candidates are known; the user's side reads the
            // offer from the record once it accepts.
            auto peer = std::make_unique<DemoCallPeer>();
            // The offer is accepted only once peerCall names this call, which happens below after
            // start has returned. The check also drops an offer that arrives for a call no longer
            // the current one.
            if (peer->start([world, id](const Json &offer) {
                    if (world->peerCall == id && world->calls.contains(id))
                        world->calls[id]["offer"] = offer;
                })) {
                // Kept only if it started; the call is announced and rings either way.
                world->peer = std::move(peer);
                world->peerCall = id;
            }
            // Announced on the chat sockets and on the notification streams, so a program
            // listening to either one learns of it.
            broadcast(*world, {{"event", "incoming-call"}, {"call", call}});
            pushToStreams(*world, {{"type", "call"},
                                   {"title", "Panggilan masuk"},
                                   {"body", c.value("name", "")},
                                   {"callId", id},
                                   {"conversationId", c.value("id", "")},
                                   {"callType", "audio"},
                                   {"callerName", c.value("name", "")},
                                   {"startedAt", demoNow()}});
            // One call is enough, so the search ends at the first match.
            return;
        }
    });
}

// The demo's live place was shared two minutes before the demo started and runs for an hour
// from then, its position updated now: its bubble's time, its update and its end come from the
// one clock, and the messages after it in its conversation stay after it.
void chatStampLivePlaces(Json &messages)
{
    // Read once, so the times set below all relate to the same moment.
    const QDateTime now = core::Clock::instance().now().toUTC();
    // A message without a readable time gives an invalid date, which the checks below treat as no
    // time at all.
    const auto stamp = [](const Json &message) {
        return QDateTime::fromString(QString::fromStdString(message.value("createdAt", "")),
                                     Qt::ISODate);
    };
    for (auto &[id, list] : messages.items())
        for (std::size_t k = 0; k < list.size(); ++k) {
            const auto found = list[k].find("metadata");
            if (found == list[k].end() || !found->is_object() || !found->contains("live") ||
                !(*found)["live"].is_object())
                continue;
            Json &meta = *found;
            // With the clock at 12:00:00 the place is shared at 11:58:00. If the message before it
            // came at 11:59:00, the start moves to 11:59:01 to stay behind it, but not past the
            // present.
            QDateTime start = now.addSecs(-120);
            if (const QDateTime before = k ? stamp(list[k - 1]) : QDateTime();
                before.isValid() && before >= start)
                start = std::min(before.addSecs(1), now);
            list[k]["createdAt"] = start.toString(Qt::ISODate).toStdString();
            // Counted from the start as finally chosen: a share from 11:58:00 ends at 12:58:00.
            meta["live"]["until"] = start.addSecs(3600).toString(Qt::ISODateWithMs).toStdString();
            meta["live"]["updatedAt"] = now.toString(Qt::ISODateWithMs).toStdString();
            // Later messages that are undated or older than the place follow it in steps of 20
            // seconds, capped at now: after 11:58:00 come 11:58:20 and 11:58:40, and the seventh,
            // due at 12:00:20, gets 12:00:00. Those already later keep their times.
            for (std::size_t j = k + 1; j < list.size(); ++j)
                if (const QDateTime at = stamp(list[j]); !at.isValid() || at < start)
                    list[j]["createdAt"] = std::min(start.addSecs(20 * qint64(j - k)), now)
                                               .toString(Qt::ISODate)
                                               .toStdString();
        }
}

} // namespace

// Loads the data, derives the list from it and registers the paths. shared is used without a check
// and must be set; people and notifications are added to it here, and its chat callbacks are
// filled in.
void installDemoChat(test::FakeBackend &backend, const std::shared_ptr<DemoWorld> &shared,
                     const QString &dataDir)
{
    const QDir dir(dataDir);
    auto world = std::make_shared<ChatWorld>();
    world->shared = shared;
    world->conversations = readJsonFile(dir.filePath(u"chat_conversations.json"_s))
                               .value("conversations", Json::array());
    world->script = readJsonFile(dir.filePath(u"chat_socket.json"_s));
    world->online =
        readJsonFile(dir.filePath(u"chat_presence.json"_s)).value("online", Json::array());
    world->me = readJsonFile(dir.filePath(u"chat_me.json"_s));
    // The community area posts shared posts into conversations through these.
    shared->chatBroadcast = [world](const Json &event) { broadcast(*world, event); };
    shared->chatDeliver = [world](const std::string &conversationId, Json message) {
        // An unknown conversation is reported with false, and nothing is stored or sent.
        if (!findConversation(*world, conversationId))
            return false;
        // The user's own message: it moves the conversation up without counting as unread.
        message["id"] = "demo_" + std::to_string(++world->counter);
        message["createdAt"] = demoNow();
        world->messages[conversationId].push_back(message);
        touchConversation(*world, conversationId, message, false);
        broadcast(*world,
                  {{"event", "message"}, {"conversationId", conversationId}, {"message", message}});
        return true;
    };
    world->messages =
        readJsonFile(dir.filePath(u"chat_messages.json"_s)).value("messages", Json::object());
    // The assistant is left out of the shared people, while the full list, with the assistant in
    // it, still answers "/chat/api/users".
    const Json users =
        readJsonFile(dir.filePath(u"chat_users.json"_s)).value("users", Json::array());
    for (const Json &user : users)
        if (user.value("id", "") != "usr_ai_velto")
            shared->people.push_back(user);
    // Has to run before the rows are filled and sorted below, because they take over the times it
    // changes.
    chatStampLivePlaces(world->messages);
    // A conversation's row tells the last message of its history.
    for (Json &conversation : world->conversations) {
        const std::string id = conversation.value("id", "");
        // Without a history the row keeps what its own data file says.
        if (!world->messages.contains(id) || world->messages[id].empty())
            continue;
        const Json &last = world->messages[id].back();
        conversation["lastMessageId"] = last.value("id", "");
        conversation["lastMessageAt"] = last.value("createdAt", "");
        conversation["lastSenderId"] = last.value("senderId", "");
        conversation["lastMessageType"] = last.value("type", "text");
        // For a photo, a file or another type the line from the data file stays.
        if (last.value("type", "text") == "text")
            conversation["lastMessage"] = last.value("body", "");
    }
    // The list stands newest first, as a message arriving puts its conversation on top.
    std::stable_sort(
        world->conversations.begin(), world->conversations.end(), [](const Json &a, const Json &b) {
            const auto at = [](const Json &c) {
                const auto it = c.find("lastMessageAt");
                // A row without a time compares as empty and sinks to the end.
                return it != c.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            // ISO times written in one form and one zone sort correctly as plain text, so they
            // need no parsing.
            return at(a) > at(b);
        });
    // The unread conversations each start with their notification.
    for (const Json &conversation : world->conversations)
        if (conversation.value("unread", 0) > 0 && !conversation.contains("mutedUntil") &&
            world->messages.contains(conversation.value("id", "")) &&
            !world->messages[conversation.value("id", "")].empty())
            notifyChat(*shared, conversation, world->messages[conversation.value("id", "")].back());
    // Hands out a copy of the list, so the receiver may change it freely.
    shared->conversations = [world] { return world->conversations; };
    // The return type is spelled out because the lambda would otherwise return a copy of the whole
    // history on each call.
    shared->messages = [world]() -> const Json & { return world->messages; };
    world->pastCalls =
        readJsonFile(dir.filePath(u"chat_call_history.json"_s)).value("calls", Json::array());
    installDemoProfile(backend, world);
    installDemoMessages(backend, world);
    installDemoStickers(backend, dataDir);
    // The stored attachments of the demo history (two photos, a video and a document); other
    // attachments are not kept.
    const std::array<std::array<QString, 3>, 4> stored{{
        {u"att_foto_rapat"_s, u"chat_photo.png"_s, u"image/png"_s},
        {u"att_denah"_s, u"chat_denah.jpg"_s, u"image/jpeg"_s},
        {u"att_video_proyektor"_s, u"chat_video.webm"_s, u"video/webm"_s},
        {u"att_rekap"_s, u"chat_rekap.pdf"_s, u"application/pdf"_s},
    }};
    for (const auto &[id, name, mime] : stored) {
        // The file is opened at each request, so one that is missing shows as a 404 for that
        // attachment and does not stop the demo from starting.
        backend.on("GET", u"/chat/api/attachments/"_s + id,
                   [path = dir.filePath(name), type = mime.toUtf8()](const test::RecordedRequest &,
                                                                     test::Responder r) {
                       QFile file(path);
                       if (!file.open(QIODevice::ReadOnly))
                           return r.json(404, {{"error", "Lampiran tidak ditemukan"}});
                       r.bytes(200, file.readAll(), type);
                   });
    }
    // Files sent in this run, and the history's voice notes ("att_suara_<seconds>_…").
    backend.onPrefix(
        "GET", u"/chat/api/attachments/"_s,
        [world](const test::RecordedRequest &request, test::Responder r) {
            const std::string id =
                QUrl::fromPercentEncoding(
                    request.path.mid(QStringLiteral("/chat/api/attachments/").size()).toUtf8())
                    .toStdString();
            // Uploads of this run are looked up first; one that came without a type is served as
            // plain bytes.
            if (const auto upload = world->uploads.find(id); upload != world->uploads.end())
                return r.bytes(200, upload->second.bytes,
                               upload->second.type.isEmpty()
                                   ? QByteArray("application/octet-stream")
                                   : upload->second.type);
            // The length is one or two digits, so at most 99 seconds: "att_suara_12_rapat" asks
            // for a note of 12. The expression is built once and reused.
            static const QRegularExpression voice(u"^att_suara_(\\d{1,2})_"_s);
            const auto match = voice.match(QString::fromStdString(id));
            // An id that does not match and a note that cannot be made both come out empty and
            // share the 404 below.
            const QByteArray note =
                match.hasMatch() ? demoVoiceNote(match.captured(1).toInt()) : QByteArray();
            if (note.isEmpty())
                return r.json(404, {{"error", "Lampiran tidak ditemukan"}});
            r.bytes(200, note, "audio/mp4");
        });
    installDemoCalls(backend, world);

    // One handler for two paths, so the chat and the notification centre cannot be given different
    // lists. The logged number is the sum of unread messages, not of rows.
    const test::Handler conversations = [world](const test::RecordedRequest &, test::Responder r) {
        int unread = 0;
        for (const Json &c : world->conversations)
            unread += c.value("unread", 0);
        DemoWorld::logCount("chat-rows", unread);
        r.json(200, {{"conversations", world->conversations}});
    };
    backend.on("GET", u"/chat/api/conversations"_s, conversations);
    // The notification centre checks its chat notifications against the same list.
    backend.on("GET", u"/chat/conversations"_s, conversations);
    // The night shift's group refuses the first message sent to it, so a failed send can be
    // seen (and retried) in the demo.
    auto shiftRefused = std::make_shared<bool>(false);
    // The three registrations copy one lambda, which is why the flag lives behind a shared
    // pointer: the copies have to see the same value.
    for (const QByteArray &method :
         {QByteArray("POST"), QByteArray("PATCH"), QByteArray("DELETE")}) {
        backend.onPrefix(
            method, u"/chat/api/conversations/"_s,
            [world, shiftRefused](const test::RecordedRequest &request, test::Responder r) {
                // A POST to "/messages" is a new message; everything else below a conversation is
                // an action on it.
                if (request.method == "POST" && request.path.endsWith(u"/messages"_s)) {
                    // Refused before demoSend, so the failed message is neither stored nor echoed,
                    // and sending it again does not leave it there twice.
                    if (conversationOf(request.path) == "g_shift" && !*shiftRefused) {
                        *shiftRefused = true;
                        r.json(503, {{"error", "Pesan gagal terkirim. Coba lagi sebentar."}});
                        return;
                    }
                    demoSend(*world, world, conversationOf(request.path), request, std::move(r));
                    return;
                }
                answerAction(*world, request, std::move(r));
            });
    }
    // A note sent to a chat posts to the plain conversations path ("/chat/conversations/<id>/
    // messages"); it lands in the same conversation as a typed message.
    backend.onPrefix("POST", u"/chat/conversations/"_s,
                     [world](const test::RecordedRequest &request, test::Responder r) {
                         const QStringList parts = request.path.split(u'/', Qt::SkipEmptyParts);
                         // This path has no "api" part, so the id stands third and conversationOf,
                         // which expects it fourth, cannot be used.
                         if (parts.size() != 4 || parts[3] != u"messages"_s)
                             return r.json(404, {{"error", "Tidak ditemukan"}});
                         const std::string id =
                             QUrl::fromPercentEncoding(parts[2].toUtf8()).toStdString();
                         // Checked here because demoSend itself would store a message for a
                         // conversation that is not listed.
                         if (!findConversation(*world, id))
                             return r.json(404, {{"error", "Percakapan tidak ditemukan"}});
                         demoSend(*world, world, id, request, std::move(r));
                     });
    QPointer<test::FakeBackend> server(&backend);
    backend.on("POST", u"/chat/ws-ticket"_s,
               [server](const test::RecordedRequest &, test::Responder r) {
                   // The address is asked for with each ticket rather than remembered.
                   QString url = server->address(u"/v1/chat/ws"_s);
                   url.replace(0, 4, u"ws"_s);
                   r.json(200, {{"url", url.toStdString()}, {"enabled", true}});
               });
    backend.onWebSocket(u"/chat/ws"_s, [world](QWebSocket *socket) {
        world->sockets.append(QPointer<QWebSocket>(socket));
        // The socket is also the context of the connection, so the handler goes away with it.
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                         [world](const QString &text) { onSocketFrame(*world, text); });
        scheduleIncomingCall(world);
        // The colleagues start talking once someone listens; with VELTO_DEMO_QUIET set they
        // only answer the user, so that a walk comparing counts meets no message of their own.
        if (!world->scriptStarted && !qEnvironmentVariableIsSet("VELTO_DEMO_QUIET")) {
            // Set at once, so a second or returning socket does not start the script again
            // alongside the first run.
            world->scriptStarted = true;
            scheduleLine(world, world->script.value("firstDelayMs", 8000));
        }
    });
    // Keeps its own copy of the users as loaded, so a profile edited in this run does not show
    // here.
    backend.on("GET", u"/chat/api/users"_s, [users](const auto &, test::Responder r) {
        r.json(200, {{"users", users}});
    });
    backend.on("GET", u"/chat/api/presence"_s, [world](const auto &, test::Responder r) {
        r.json(200, {{"online", world->online}});
    });
    // The live notification stream carries the demo's incoming call, pushed as a server pushes
    // a call; without a call to place the demo offers no stream, as before.
    if (qEnvironmentVariableIsSet("VELTO_DEMO_INCOMING_CALL")) {
        backend.on("GET", u"/notifications/stream"_s,
                   [world](const test::RecordedRequest &, test::Responder r) {
                       r.startStream(200);
                       // Sent at once, so the client sees an open stream before there is anything
                       // to tell.
                       r.write("event: hello\ndata: {}\n\n");
                       // Keeps the responder so that later events can be written to the same open
                       // answer.
                       world->streams.push_back(r);
                   });
        // Owned by the backend, so the timer stops when the backend is destroyed.
        auto *ping = new QTimer(&backend);
        QObject::connect(ping, &QTimer::timeout, ping, [world] {
            std::erase_if(world->streams, [](const test::Responder &r) { return !r.isOpen(); });
            // A line that starts with a colon is a comment in an event stream: clients ignore it,
            // and it shows the connection is still in use during quiet times.
            for (test::Responder &stream : world->streams)
                stream.write(": ping\n\n");
        });
        ping->start(10000);
    }
}

} // namespace velto::demo
