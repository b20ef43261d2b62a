#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velto::core {

// How the program registers with the system's notification facility.
struct NotificationSettings
{
    QString appName;
    QString appUserModelId;
    QString activatorClassId;
    QString iconPath; // empty: no icon
};

// A sound of a notification, by its Windows sound event name.
struct ToastAudio
{
    QString src;
    bool loop = false;
    bool silent = false;
};

// A text box on a notification whose text comes back with a button.
struct ToastInput
{
    QString id;
    QString placeholder;
};

enum class ToastButtonStyle { Plain, Success, Critical };

// A button of a notification; arguments come back in place of the payload when it is used.
struct ToastButton
{
    QString content;
    QString arguments;
    QString inputId; // the text box the button sends, or empty
    ToastButtonStyle style = ToastButtonStyle::Plain;
    friend bool operator==(const ToastButton &, const ToastButton &) = default;
};

// Everything a notification shows besides its title and body.
struct ToastDetails
{
    QStringList extraLines; // text lines after the body
    std::optional<ToastInput> input;
    std::vector<ToastButton> buttons;
    ToastAudio audio;
    QString scenario; // "", "reminder" (stays until acted on) or "incomingCall" (stays and rings)
    std::optional<QDateTime> displayTime;
};

// What the user did on a notification: a click on its body (payload is the notification's
// payload) or a button (payload is the button's arguments, isAction set).
struct NotificationResponse
{
    std::optional<QString> payload;
    QHash<QString, QString> inputs;
    bool isAction = false;
    QString actionId;
};

// The system's local notifications: show by id (showing an id again replaces the one on screen),
// cancel, and report what the user did. Only notifications this program showed are reported.
class LocalNotifications : public QObject
{
    Q_OBJECT
public:
    using ResponseHandler = std::function<void(const NotificationResponse &)>;
    using QObject::QObject;

    // Registers with the facility; every later activation goes to onResponse.
    virtual void initialise(const NotificationSettings &settings, ResponseHandler onResponse) = 0;
    virtual void show(int id, const QString &title, const QString &body,
                      const ToastDetails &details, const QString &payload) = 0;
    // Removes the notification with this id; removing one that is gone succeeds.
    virtual QCoro::Task<> cancel(int id) = 0;
    virtual QCoro::Task<> cancelAll() = 0;
    // The payload of the notification whose activation started this process, if any.
    [[nodiscard]] virtual std::optional<QString> launchPayload() = 0;

    // The system's facility (the freedesktop notification service on Linux).
    static std::unique_ptr<LocalNotifications> createSystem();
    // The process facility, the system's unless a test installed another.
    static LocalNotifications &instance();
    // Replaces the process facility (tests); nullptr restores the system's.
    static void setInstance(LocalNotifications *facility);
};

// Test double: records what is shown and cancelled; respond() plays an activation.
class FakeLocalNotifications final : public LocalNotifications
{
    Q_OBJECT
public:
    struct Shown
    {
        int id;
        QString title;
        QString body;
        ToastDetails details;
        QString payload;
    };

    using LocalNotifications::LocalNotifications;
    void initialise(const NotificationSettings &settings, ResponseHandler onResponse) override;
    void show(int id, const QString &title, const QString &body, const ToastDetails &details,
              const QString &payload) override;
    QCoro::Task<> cancel(int id) override;
    QCoro::Task<> cancelAll() override;
    [[nodiscard]] std::optional<QString> launchPayload() override { return launch; }

    // Plays an activation as the facility would report it.
    void respond(const NotificationResponse &response);
    // The notification on screen under id, or null.
    [[nodiscard]] const Shown *onScreen(int id) const;

    std::optional<NotificationSettings> settings;
    std::vector<Shown> shown; // every show, in order
    std::vector<int> cancelled;
    int cancelAllCount = 0;
    std::optional<QString> launch;

private:
    ResponseHandler m_onResponse;
    std::vector<Shown> m_screen;
};

} // namespace velto::core
