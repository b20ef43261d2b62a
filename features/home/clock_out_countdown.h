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

public:
    explicit ClockOutCountdown(QObject *parent = nullptr);
    ~ClockOutCountdown() override;

    [[nodiscard]] int target() const { return m_target; }
    void setTarget(int target);
    [[nodiscard]] QString text() const;
    [[nodiscard]] bool past() const;

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] int nowMinutes() const;
    void tick();

    int m_target = 0;
    std::unique_ptr<core::ClockTimer> m_timer;
    bool m_everyMinute = false;
};

} // namespace velto::home
