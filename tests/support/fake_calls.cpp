/*
 * Plays the server side of one-to-one calls on a FakeBackend: HTTP routes create and change call
 * records, and WebSocket pushes tell the parties about them. A POST stores a ringing record and
 * notifies the target; PATCH actions move it on, and call-signal frames pass between the two
 * sockets. The routes, the socket handlers and the test-facing setters share the same maps of
 * tokens, conversations, calls and sockets. Users and conversations have to be added before a
 * client uses them, or requests end in 401 or 404. The handlers capture this object, so it must
 * outlive any request the backend still dispatches to them.
 */
#include "tests/support/fake_calls.h"

#include "tests/support/fake_backend.h"

#include <QWebSocket>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::test {

using core::Json;

namespace {

const QString kCalls = u"/chat/api/calls"_s;

// Gives an empty string when the key is absent, when its value is not a string, or when map is not
// an object at all, so callers can compare the result without checking first.
QString text(const Json &map, const char *key)
{
    const auto it = map.find(key);
    return it != map.end() && it->is_string() ? QString::fromStdString(it->get<std::string>())
                                              : QString();
}

std::string utf8(const QString &s)
{
    return s.toStdString();
}

} // namespace

FakeCalls::FakeCalls(FakeBackend &backend, QObject *parent) : QObject(parent), m_backend(backend)
{
    backend.on("POST", u"/chat/ws-ticket"_s, [this](const RecordedRequest &request, Responder r) {
        const QString user = m_userByToken.value(request.header("authorization"));
        if (user.isEmpty())
            return r.json(401, {{"error", "unauthorized"}});
        QString url = m_backend.address(u"/v1/chat/ws/"_s + user);
        url.replace(u"http:"_s, u"ws:"_s);
        r.json(200, {{"url", utf8(url)}, {"enabled", true}});
    });
    backend.on("GET", u"/chat/api/me"_s, [this](const RecordedRequest &request, Responder r) {
        const QString user = m_userByToken.value(request.header("authorization"));
        if (user.isEmpty())
            return r.json(401, {{"error", "unauthorized"}});
        r.json(200, {{"user", {{"id", utf8(user)}, {"name", utf8(m_names.value(user))}}}});
    });
    backend.on("GET", kCalls + u"/config"_s, [this](const RecordedRequest &, Responder r) {
        Json config = Json::object();
        // While no servers are set the key is left out rather than sent as null, so the client
        // gets an empty object.
        if (!m_iceServers.is_null())
            config["iceServers"] = m_iceServers;
        r.json(200, config);
    });
    backend.on("POST", kCalls, [this](const RecordedRequest &request, Responder r) {
        const QString caller = m_userByToken.value(request.header("authorization"));
        const Json body = request.json();
        const QString conversation = text(body, "conversationId");
        if (caller.isEmpty())
            return r.json(401, {{"error", "unauthorized"}});
        if (!m_conversations.contains(conversation))
            return r.json(404, {{"error", "Percakapan tidak ditemukan"}});
        const auto [a, b] = m_conversations.value(conversation);
        // The target is the other member of the pair: in {u1, u2}, a call by u2 goes to u1 and a
        // call by u1 goes to u2.
        const QString target = a == caller ? b : a;
        // Unique in the process: the call coordinator remembers accepted ids for its lifetime.
        static int next = 1;
        const QString id = u"call-"_s + QString::number(next++);
        Call call;
        // Any type other than "video", a missing one included, becomes an audio call.
        call.record = {{"id", utf8(id)},
                       {"conversationId", utf8(conversation)},
                       {"type", text(body, "type") == u"video"_s ? "video" : "audio"},
                       {"status", "ringing"},
                       {"callerId", utf8(caller)},
                       {"targetId", utf8(target)},
                       {"callerName", utf8(m_names.value(caller))},
                       {"targetName", utf8(m_names.value(target))}};
        // Stored before the push, so a target that reacts by fetching the call finds it. Only the
        // target is notified; the caller learns the id from the 201 answer.
        m_calls[id] = call;
        push(target, {{"event", "incoming-call"}, {"call", call.record}});
        r.json(201, {{"call", call.record}});
    });
    // The id is what follows the slash: "/chat/api/calls/call-3" gives "call-3". The config path
    // also starts with this prefix, but exact routes are tried first, so it is not taken for an
    // id.
    backend.onPrefix("GET", kCalls + u"/"_s, [this](const RecordedRequest &request, Responder r) {
        const auto it = m_calls.find(request.path.mid(kCalls.size() + 1));
        if (it == m_calls.end())
            return r.json(404, {{"error", "Panggilan tidak ditemukan"}});
        r.json(200, {{"call", it->second.record}});
    });
    backend.onPrefix("PATCH", kCalls + u"/"_s, [this](const RecordedRequest &request, Responder r) {
        const QString user = m_userByToken.value(request.header("authorization"));
        const auto it = m_calls.find(request.path.mid(kCalls.size() + 1));
        if (it == m_calls.end())
            return r.json(404, {{"error", "Panggilan tidak ditemukan"}});
        Call &call = it->second;
        const Json body = request.json();
        const QString action = text(body, "action");
        // Noted before any check, so actions() also lists the refused and unknown ones.
        call.actions.push_back(action);
        // A copy of the status before this request; the branches below still compare against it
        // after they change the record.
        const QString status = text(call.record, "status");
        const bool open = status == u"ringing"_s || status == u"answered"_s;
        const bool caller = text(call.record, "callerId") == user;
        const auto description = body.find("description");
        if (action == u"offer"_s || action == u"answer"_s) {
            if (!open)
                return r.json(409, {{"error", "Panggilan sudah berakhir"}});
            if (description == body.end() || !description->is_object())
                return r.json(400, {{"error", "description wajib diisi"}});
            // Kept under the key "offer" or "answer", replacing an earlier one. Nothing is pushed:
            // the other side sees it when it fetches the call or with the next status event.
            call.record[utf8(action)] = *description;
        } else if (action == u"accept"_s) {
            if (status != u"ringing"_s || caller)
                return r.json(409, {{"error", "Panggilan sudah dijawab"}});
            call.record["status"] = "answered";
            broadcastStatus(call);
        } else if (action == u"decline"_s || action == u"end"_s) {
            // Ending a finished call changes nothing and still answers 200, so both sides can hang
            // up at nearly the same time and only the first one causes a broadcast.
            if (open) {
                // A decline always gives "declined". An end gives "cancelled" while the call is
                // ringing and "ended" once it was answered.
                call.record["status"] = action == u"decline"_s   ? "declined"
                                        : status == u"ringing"_s ? "cancelled"
                                                                 : "ended";
                broadcastStatus(call);
            }
        } else if (action == u"upgrade"_s) {
            call.record["type"] = "video";
        } else {
            return r.json(400, {{"error", "aksi tidak dikenal"}});
        }
        r.json(200, {{"call", call.record}});
    });
}

FakeCalls::~FakeCalls() = default;

void FakeCalls::addUser(const QString &accessToken, const QString &userId, const QString &name)
{
    // The key is the whole Authorization header value, so the routes look the header up without
    // splitting it.
    m_userByToken.insert("Bearer " + accessToken.toUtf8(), userId);
    m_names.insert(userId, name);
    m_backend.onWebSocket(u"/chat/ws/"_s + userId, [this, userId](QWebSocket *socket) {
        // A user may have several connections, each with its own entry. Entries are not removed
        // here when a socket closes, so readers check that a socket is still valid.
        m_sockets.emplace(userId, socket);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, userId](const QString &frame) { onFrame(userId, frame); });
    });
}

void FakeCalls::addConversation(const QString &conversationId, const QString &userA,
                                const QString &userB)
{
    m_conversations.insert(conversationId, {userA, userB});
}

// Changes the stored record in place without telling the clients. The edit must keep "id" and
// "status", which broadcastStatus reads. For an unknown id, edit is not called.
void FakeCalls::editRecord(const QString &callId, const std::function<void(Json &)> &edit)
{
    const auto it = m_calls.find(callId);
    if (it != m_calls.end())
        edit(it->second.record);
}

Json FakeCalls::record(const QString &callId) const
{
    const auto it = m_calls.find(callId);
    return it == m_calls.end() ? Json() : it->second.record;
}

std::vector<QString> FakeCalls::actions(const QString &callId) const
{
    const auto it = m_calls.find(callId);
    return it == m_calls.end() ? std::vector<QString>() : it->second.actions;
}

// Sets the status without the checks a PATCH goes through. With announce false, clients find out
// only by fetching the call.
void FakeCalls::setStatus(const QString &callId, const QString &status, bool announce)
{
    const auto it = m_calls.find(callId);
    if (it == m_calls.end())
        return;
    it->second.record["status"] = utf8(status);
    if (announce)
        broadcastStatus(it->second);
}

// Sends to every open socket of the user. Nothing is queued: without an open socket the event is
// lost.
void FakeCalls::push(const QString &userId, const Json &event)
{
    const QString frame = QString::fromStdString(event.dump());
    const auto [first, last] = m_sockets.equal_range(userId);
    for (auto it = first; it != last; ++it) {
        if (it->second && it->second->isValid())
            it->second->sendTextMessage(frame);
    }
}

int FakeCalls::socketCount(const QString &userId) const
{
    int count = 0;
    const auto [first, last] = m_sockets.equal_range(userId);
    for (auto it = first; it != last; ++it)
        count += it->second && it->second->isValid() ? 1 : 0;
    return count;
}

void FakeCalls::onFrame(const QString &userId, const QString &data)
{
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // and so is dropped by the next check. That check also has to precede value(), which throws on
    // anything but an object.
    const Json frame = Json::parse(data.toStdString(), nullptr, false);
    if (!frame.is_object() || frame.value("type", std::string()) != "call-signal")
        return;
    const QString callId = text(frame, "callId");
    const auto it = m_calls.find(callId);
    if (it == m_calls.end() || !m_relaying)
        return;
    const Json &record = it->second.record;
    const QString caller = text(record, "callerId");
    const QString target = text(record, "targetId");
    if (userId != caller && userId != target)
        return; // only the two parties may signal in a call
    const auto signal = frame.find("signal");
    if (signal == frame.end() || !signal->is_object())
        return;
    // Logged before delivery, so a signal counts as relayed even if the other party has no open
    // socket. Frames dropped above, including those sent while relaying is off, are not logged.
    m_relayed.push_back({{"from", utf8(userId)}, {"callId", utf8(callId)}, {"signal", *signal}});
    push(userId == caller ? target : caller,
         {{"event", "call-signal"}, {"callId", utf8(callId)}, {"signal", *signal}});
}

void FakeCalls::broadcastStatus(const Call &call)
{
    // Carries the whole record as it is now, so callers must change it first. Both parties get the
    // event, including the one whose request caused it.
    const Json event = {{"event", "call-status"},
                        {"callId", call.record["id"]},
                        {"status", call.record["status"]},
                        {"call", call.record}};
    push(text(call.record, "callerId"), event);
    push(text(call.record, "targetId"), event);
}

} // namespace velto::test

#include "moc_fake_calls.cpp"
