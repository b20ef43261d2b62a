#pragma once

#include "core/json.h"

#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace velto::core {
class ClockTimer;
}

namespace velto::chat {

class ChatApi;
class ChatRealtime;

// Finds incoming calls for the signed-in user (the chat socket's "incoming-call" event, a pushed
// "call" notification, and a 5-second poll of the call history while the socket is down and the
// window is in the foreground) and raises each call once, through the callback the router
// installs.
class IncomingCallWatcher final : public QObject
{
    Q_OBJECT
public:
    // Opens the call screen: conversation id, call id, call type ("audio" or "video").
    using OpenCallback = std::function<void(const QString &conversationId, const QString &callId,
                                            const QString &type)>;

    static constexpr std::chrono::seconds kPollInterval{5};
    // A ringing call older than this is no longer raised from the history.
    static constexpr qint64 kRingingSeconds = 45;

    IncomingCallWatcher(ChatApi &api, ChatRealtime &realtime);
    ~IncomingCallWatcher() override;

    static IncomingCallWatcher &instance();

    [[nodiscard]] bool isStarted() const { return m_bound; }
    void setOnIncoming(OpenCallback callback) { m_onIncoming = std::move(callback); }

    // Starts watching (sign-in); a second start changes nothing.
    void start();
    // Stops watching (sign-out); calls seen before stay handled.
    void stop();
    // Remembers the call so that it is not raised again.
    void markHandled(const QString &callId) { m_handled.insert(callId); }
    // A pushed notification's data: type "call" with a "callId" raises the call.
    void raiseFromPush(const core::Json &payload);
    // One run of the history poll; failures end it silently.
    QCoro::Task<> check();
    [[nodiscard]] bool isPolling() const;

private:
    void raise(const QString &conversationId, const QString &callId, const QString &type);
    void onEvent(const core::Json &event);
    void syncTimer();
    // Raises the calls that rang during another call, if they still ring now that it is over.
    QCoro::Task<> raiseWaiting();

    ChatApi &m_api;
    ChatRealtime &m_realtime;
    OpenCallback m_onIncoming;
    QMetaObject::Connection m_events;
    QMetaObject::Connection m_foreground;
    QMetaObject::Connection m_socket;
    QMetaObject::Connection m_coordinator;
    std::unique_ptr<core::ClockTimer> m_timer;
    bool m_bound = false;
    QSet<QString> m_handled; // never emptied while the process runs
    struct Waiting
    {
        QString callId;
        QString conversationId;
        QString type;
    };
    std::vector<Waiting> m_waiting; // rang while another call was on screen, oldest first
};

} // namespace velto::chat
