#pragma once

#include "core/json.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace velto::chat {

// Finds incoming calls for the signed-in user (the chat socket's "incoming-call" event, a pushed
// "call" notification) and raises each call once, through the callback the router installs.
class IncomingCallWatcher final : public QObject
{
    Q_OBJECT
public:
    // Opens the call screen: conversation id, call id, call type ("audio" or "video").
    using OpenCallback = std::function<void(const QString &conversationId, const QString &callId,
                                            const QString &type)>;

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

private:
    void raise(const QString &conversationId, const QString &callId, const QString &type);
    void onEvent(const core::Json &event);

    OpenCallback m_onIncoming;
    QMetaObject::Connection m_events;
    bool m_bound = false;
    QSet<QString> m_handled; // never emptied while the process runs
};

} // namespace velto::chat
