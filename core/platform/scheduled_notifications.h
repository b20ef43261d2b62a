#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace velto::core {

class Clock;
class ClockTimer;
class LocalNotifications;
class Prefs;

// Notifications shown at a set time. The desktop has no system scheduler the program can hand
// them to, so the program keeps them itself: pending ones are stored, shown through the local
// notification facility when their time comes while the program runs, and those whose time
// passed while it was closed are shown at the next start.
class ScheduledNotifications final : public QObject
{
    Q_OBJECT
public:
    struct Pending
    {
        int id = 0;
        QString title;
        QString body;
        QDateTime at;
        QString payload;
        friend bool operator==(const Pending &, const Pending &) = default;
    };

    ScheduledNotifications(LocalNotifications &facility, Prefs &prefs, Clock &clock,
                           QObject *parent = nullptr);
    ~ScheduledNotifications() override;

    static ScheduledNotifications &instance();
    // Replaces the process scheduler (tests); nullptr restores the default.
    static void setInstance(ScheduledNotifications *scheduler);

    // Schedules a one-off notification; an id already pending is replaced.
    void schedule(const Pending &notification);
    // Schedules several at once (stored once); ids already pending are replaced.
    void schedule(const std::vector<Pending> &notifications);
    // Drops the pending notification with this id and removes it from the screen.
    void cancel(int id);
    // Drops several at once (stored once) and removes them from the screen.
    void cancel(const std::vector<int> &ids);
    // Drops every pending notification (the user's session ended).
    void clear();
    // Shows those already due, then waits for the next. Called once at start.
    void start();

    [[nodiscard]] const std::vector<Pending> &pending() const { return m_pending; }

    // The preference key under which pending notifications survive a restart.
    static constexpr char16_t kPrefKey[] = u"platform:scheduled_notifications";

private:
    void load();
    void save();
    void fireDue();
    void arm();

    LocalNotifications &m_facility;
    Prefs &m_prefs;
    Clock &m_clock;
    std::unique_ptr<ClockTimer> m_timer;
    std::vector<Pending> m_pending;
    bool m_started = false;
};

} // namespace velto::core
