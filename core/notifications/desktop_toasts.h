#pragma once

#include "core/json.h"
#include "core/platform/local_notifications.h"

#include <QString>

#include <functional>
#include <optional>

namespace velto::core {

// One notification ready for the facility.
struct Toast
{
    int id = 0;
    QString title;
    QString body;
    ToastDetails details;
    QString payload;
};

// What every notification of the program looks like and carries: the plain toast, the chat
// toast with its last lines, reply box and buttons, and the incoming-call toast; the arguments
// its buttons bring back and what the call buttons do.
class DesktopToasts final
{
public:
    using HistoryRead = std::function<Json(const QString &conversationId)>;
    using HistorySave = std::function<void(const QString &conversationId, const Json &lines)>;
    using AcceptCall = std::function<void(const QString &conversationId, const QString &callId,
                                          const QString &callType)>;
    using DeclineCall = std::function<void(const Json &payload)>;

    DesktopToasts() = delete;

    // Brings the main window to the front; set by start-up.
    static inline std::function<void()> bringToFront;

    // How the program registers with the notification facility.
    [[nodiscard]] static NotificationSettings initSettings();

    // A plain notification: title, body, sound and scenario from the message; payload tagged nid.
    [[nodiscard]] static Toast simple(const Json &message, int id, const QString &nid);
    // The one notification of a conversation with its last lines; adds a line to the history
    // (append, or one built from the message) through saveHistory.
    [[nodiscard]] static Toast chat(const Json &message, const Json *append,
                                    const HistoryRead &history, const HistorySave &saveHistory);
    // The ringing notification of a call; nothing without "callId" or for a call that started
    // more than 40 s ago. Brings the window to the front first.
    [[nodiscard]] static std::optional<Toast> incomingCall(const Json &message, int id);
    // Removes the notification with this id; failures are ignored.
    static void endCall(LocalNotifications &facility, int id);
    // What the call notification's buttons do: "answer" brings the window forward and accepts,
    // anything else declines.
    static void onCallAction(const QString &action, const Json &payload,
                             const AcceptCall &acceptCall, const DeclineCall &declineCall);

    // The text carried back by a click on the notification: every key of message as text, then
    // "nid".
    [[nodiscard]] static QString payload(const Json &message, const QString &nid);
    // The text carried back by a button: "a" and the few keys that identify the conversation
    // or call (never the message body).
    [[nodiscard]] static QString args(const QString &action, const Json &message);
};

} // namespace velto::core
