#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::absensi {

// The one way into clocking, shared by every screen that offers a clock button. It asks the
// server about today's window first and, when clocking makes no sense now (a leave day, already
// clocked out, too early to leave), asks its screen to explain that instead of opening the clock.
// It keeps nothing between calls: each press asks again.
class ClockGuard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The window request is in flight (the button shows it and ignores presses).
    Q_PROPERTY(bool checking READ isChecking NOTIFY checkingChanged)
    // Whether the calling screen is still the one shown; an answer arriving after it was left
    // opens nothing.
    Q_PROPERTY(bool shown READ isShown WRITE setShown NOTIFY shownChanged)

public:
    explicit ClockGuard(QObject *parent = nullptr);
    ~ClockGuard() override;

    [[nodiscard]] bool isChecking() const { return m_checking; }
    [[nodiscard]] bool isShown() const { return m_shown; }
    void setShown(bool shown);

    // Asks "/absensi/window" and then explains or opens the clock screen. A press while the
    // previous one is still asking is ignored.
    Q_INVOKABLE void openClock();
    // The day dialog's "Pulang lebih awal": the clock screen with the clock-out intent.
    Q_INVOKABLE void leaveEarly();

Q_SIGNALS:
    void checkingChanged();
    void shownChanged();
    // Today is recorded as a permit, sick or leave day.
    void leaveDialogRequested();
    // The current phase is done: the day-complete dialog or the too-early one. endOfDay is
    // already "HH:mm" ("—" when unknown).
    void dayDialogRequested(bool clockedOut, const QString &endOfDay, bool earlyLeaveAllowed);
    // A location was opened on the router (also emitted with no router mounted, for tests).
    void navigated(const QString &location);

private:
    QCoro::Task<> run();
    void go(const QString &location);

    bool m_checking = false;
    bool m_shown = true;
};

} // namespace velto::absensi
