#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace velto::core {
class ClockTimer;
} // namespace velto::core

namespace velto::home {

// The today card's count-down to the scheduled clock-out, redrawn on every change of minute.
class ClockOutCountdown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The clock-out as minutes after midnight (1 to 1439).
    Q_PROPERTY(int target READ target WRITE setTarget NOTIFY changed)
    // "pulang 17:00 · 45 mnt lagi", "pulang 17:00 · sekarang" or "jam pulang 17:00 sudah lewat ·
    // 1 j 5 mnt".
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // The clock-out time has come (the line turns to the warning colour and the bell).
    Q_PROPERTY(bool past READ past NOTIFY changed)
    // The line is on screen (set by the view). Hidden, it keeps no timer: a text changed in a
    // hidden item still makes the window render a frame.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

public:
    explicit ClockOutCountdown(QObject *parent = nullptr);
    ~ClockOutCountdown() override;

    [[nodiscard]] int target() const { return m_target; }
    void setTarget(int target);
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool past() const;
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);

Q_SIGNALS:
    void changed();
    void shownChanged();

private:
    [[nodiscard]] int nowMinutes() const;
    void scheduleNextMinute();
    void tick();

    int m_target = 0;
    std::unique_ptr<core::ClockTimer> m_timer;
    bool m_everyMinute = false;
    bool m_shown = true;
};

} // namespace velto::home
