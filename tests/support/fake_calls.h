#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <vector>

class QWebSocket;

namespace velto::test {

class FakeBackend;

// The back-end's one-to-one call records and the chat socket that relays call signals between
// the two parties. Users are told apart by their bearer token; each gets a socket of its own
// through the ticket route. Statuses change as the server would: "accept" answers a ringing
// call (a second accept gets 409), "decline", "end" close it, and each change is pushed to both
// parties as a "call-status" event.
class FakeCalls final : public QObject
{
    Q_OBJECT
public:
    explicit FakeCalls(FakeBackend &backend, QObject *parent = nullptr);
    ~FakeCalls() override;

    // The user behind a bearer token ("Bearer " + token) and that user's display name.
    void addUser(const QString &accessToken, const QString &userId, const QString &name);
    // The other user of a direct conversation, for placing a call in it.
    void addConversation(const QString &conversationId, const QString &userA, const QString &userB);
    // The "iceServers" value of the call configuration (absent when null).
    void setIceServers(core::Json servers) { m_iceServers = std::move(servers); }

    // The record of a call (null when unknown).
    [[nodiscard]] core::Json record(const QString &callId) const;
    // Rewrites a call's record in place (fields the server may send in another form).
    void editRecord(const QString &callId, const std::function<void(core::Json &)> &edit);
    // Actions received for a call, in order ("offer", "accept", ...).
    [[nodiscard]] std::vector<QString> actions(const QString &callId) const;
    // Every call signal frame relayed so far: {"from", "callId", "signal"}.
    [[nodiscard]] const std::vector<core::Json> &relayed() const { return m_relayed; }
    // Whether signals are relayed (false: frames are dropped as by a closed socket).
    void setRelaying(bool on) { m_relaying = on; }
    // Changes a call's status as the server would on its own ("missed") and, when announce is
    // set, tells both parties.
    void setStatus(const QString &callId, const QString &status, bool announce = true);
    // Sends an event to every socket of a user.
    void push(const QString &userId, const core::Json &event);
    [[nodiscard]] int socketCount(const QString &userId) const;

private:
    struct Call
    {
        core::Json record;
        std::vector<QString> actions;
    };

    void onFrame(const QString &userId, const QString &text);
    void broadcastStatus(const Call &call);

    FakeBackend &m_backend;
    QHash<QByteArray, QString> m_userByToken; // "Bearer <token>" -> user id
    QHash<QString, QString> m_names;
    QHash<QString, std::pair<QString, QString>> m_conversations;
    std::map<QString, Call> m_calls;
    std::multimap<QString, QPointer<QWebSocket>> m_sockets;
    std::vector<core::Json> m_relayed;
    core::Json m_iceServers;
    bool m_relaying = true;
};

} // namespace velto::test
