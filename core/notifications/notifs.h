#pragma once

#include "core/json.h"
#include "core/notifications/notif_channels.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velto::core {

class LocalNotifications;
class VovOda;
struct NotificationResponse;

// The program's local notifications: turns pushed messages into notifications, keeps the last
// lines of each conversation's chat notification, and acts on what the user does with a
// notification (open, reply, mark read, answer or decline a call).
class Notifs final : public QObject
{
    Q_OBJECT
public:
    // Opens the target of a notification (the router's notification links).
    using OpenHandler = std::function<void(const Json &payload)>;
    using AcceptCallHandler = std::function<void(const QString &conversationId,
                                                 const QString &callId, const QString &callType)>;
    // The id of the conversation open on screen, or empty.
    using ActiveConversation = std::function<QString()>;

    Notifs(LocalNotifications &facility, VovOda &api, QObject *parent = nullptr);
    ~Notifs() override;

    static Notifs &instance();

    // The notification id of a text: 31-bit FNV-1a over its UTF-16 code units, at least 10.
    [[nodiscard]] static int idFor(const QString &text);
    // The system descriptions of the channels the program owns, in table order.
    [[nodiscard]] static const std::vector<NotifSystemChannel> &channels();
    // The system description of channel; that of "general" for the call channels.
    [[nodiscard]] static const NotifSystemChannel &channelFor(const NotifChannelDef &channel);

    // Registers with the facility once per process.
    void init(bool background = false);
    [[nodiscard]] bool isInitialised() const { return m_initialised; }

    // Shows what a pushed message calls for; foreground: the main window is visible and focused.
    void handlePush(const Json &message, bool foreground);
    void showSimple(const Json &message);
    // The conversation's notification with one more line: append, or one built from message.
    void showChat(const Json &message, const Json *append = nullptr);
    void showIncomingCall(const Json &message);
    void endIncomingCall(const QString &callId);
    // Forgets the conversation's lines and removes its notification.
    void clearConversation(const QString &conversationId);
    // Forgets every conversation's lines and removes every notification. Never throws.
    QCoro::Task<> clearAll();
    // The payload of the notification that started the process, or null.
    [[nodiscard]] Json launchData();

    void setOnOpen(OpenHandler handler) { m_onOpen = std::move(handler); }
    void setOnAcceptCall(AcceptCallHandler handler) { m_onAcceptCall = std::move(handler); }
    void setActiveConversation(ActiveConversation provider) { m_active = std::move(provider); }

    // Phone facilities that this platform does not have.
    QCoro::Task<> requestPermissions() { co_return; }
    QCoro::Task<> adoptCallChannels() { co_return; }
    QCoro::Task<> resumeAcceptedCall() { co_return; }
    QCoro::Task<> registerCallBackground() { co_return; }
    [[nodiscard]] std::optional<bool> canUseFullScreenIntent() const { return std::nullopt; }
    [[nodiscard]] bool openFullScreenIntentSettings() const { return false; }
    [[nodiscard]] bool openSystemSettings(const QString & = {}) const { return false; }

Q_SIGNALS:
    // An action from a notification button (reply, mark read, decline) has finished.
    void actionDone();

private:
    void onResponse(const NotificationResponse &response);
    QCoro::Task<> handleAction(QString action, std::optional<QString> input, Json payload);
    QCoro::Task<> reply(QString conversationId, QString text, Json payload);
    QCoro::Task<> declineCall(Json payload);
    QCoro::Task<bool> ensureSignedIn();
    void openPayload(const Json &payload);
    [[nodiscard]] Json history(const QString &conversationId) const;
    void saveHistory(const QString &conversationId, const Json &lines);

    LocalNotifications &m_facility;
    VovOda &m_api;
    bool m_initialised = false;
    OpenHandler m_onOpen;
    AcceptCallHandler m_onAcceptCall;
    ActiveConversation m_active;
};

} // namespace velto::core
