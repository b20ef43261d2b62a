/*
 * Turns key presses and button taps on the unlock screen into calls on AppLock, and publishes the
 * outcome through the change signals. The invokable methods return without waiting; the coroutines
 * they start do the waiting and write the result into the members afterwards. This object may be
 * destroyed during such a wait, so a coroutine that touches members after a co_await first tests a
 * QPointer to itself. The setters signal only a real change.
 */
#include "widgets/lock_screen_state.h"

#include "core/lock/app_lock.h"
#include "core/logging.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {
namespace {} // namespace

LockScreenState::LockScreenState(QObject *parent) : QObject(parent) {}

void LockScreenState::start()
{
    checkStuck();
    if (AppLock::instance().canUseBiometrics())
        promptQuietly();
}

void LockScreenState::press(int digit)
{
    // Six digits mean check() is still waiting, so the entry never grows past kPinLength and no
    // second check starts beside the first.
    if (m_entry.size() >= kPinLength || digit < 0 || digit > 9)
        return;
    setEntry(m_entry + QString::number(digit));
    // Must come before check(): the coroutine starts running inside the call and may set its own
    // message, which clearing afterwards would wipe.
    setMessage({});
    if (m_entry.size() == kPinLength)
        check();
}

void LockScreenState::deleteLast()
{
    // A full entry belongs to the running check; cutting it to five digits would let the next
    // press start another one.
    if (m_entry.isEmpty() || m_entry.size() >= kPinLength)
        return;
    setEntry(m_entry.chopped(1));
}

void LockScreenState::biometricKey()
{
    if (AppLock::instance().canUseBiometrics())
        promptQuietly();
}

void LockScreenState::bioUnlock()
{
    runBioUnlock();
}

void LockScreenState::openSecuritySettings()
{
    runOpenSettings();
}

void LockScreenState::retry()
{
    setStuck(false);
    runBioUnlock();
}

void LockScreenState::signOut()
{
    if (!m_confirmingSignOut) {
        setConfirmingSignOut(true);
        return;
    }
    if (!m_signingOut)
        runSignOut();
}

void LockScreenState::cancelSignOut()
{
    // Takes back only the question; a sign-out that is already running goes on.
    setConfirmingSignOut(false);
}

bool LockScreenState::isWide(qreal width, qreal height)
{
    return width > height;
}

bool LockScreenState::isCompact(qreal width, qreal height)
{
    return height < 560 || isWide(width, height);
}

qreal LockScreenState::keySize(qreal width, qreal height)
{
    const bool wide = isWide(width, height);
    const qreal w = wide ? width / 2 : width;
    const qreal h = wide ? height : 0.6 * height;
    // The tighter direction decides the size. For 640 × 360 (wide) w is 320 and h is 360, giving
    // min(77.8, 74.8, 76) = 74.8. For 320 × 480 h is 288, giving 59.1. Below 40 the lower bound
    // wins, even if the keys then need more room than there is.
    return std::clamp(std::min({(w - 32) / 3.7, (h - 16) / 4.6, 76.0}), 40.0, 76.0);
}

QCoro::Task<> LockScreenState::check()
{
    const QPointer<LockScreenState> self(this);
    std::optional<QString> result;
    try {
        // m_entry keeps its value during the wait, because press() and deleteLast() both ignore a
        // full entry.
        result = co_await AppLock::instance().checkPin(m_entry);
    } catch (const std::exception &e) {
        // The PIN could not be checked: the lock stays, and the user may type it again.
        qCWarning(lcLock) << "checking the PIN failed:" << e.what();
    }
    if (!self)
        co_return;
    setMessage(result.value_or(QString()));
    // Emptied on every outcome, a failed check included; until then the keys stay dead.
    setEntry({});
}

QCoro::Task<> LockScreenState::checkStuck()
{
    auto &lock = AppLock::instance();
    if (lock.hasPin())
        co_return;
    const QPointer<LockScreenState> self(this);
    const bool can = co_await lock.deviceCanAuthenticate();
    // Only ever turns the recovery view on; retry() is what turns it off.
    if (self && !can)
        setStuck(true);
}

QCoro::Task<> LockScreenState::runBioUnlock()
{
    const QPointer<LockScreenState> self(this);
    const bool unlocked = co_await AppLock::instance().unlock();
    if (unlocked || !self)
        co_return;
    setMessage(u"Belum terbuka. Coba lagi dengan sidik jari / wajah atau PIN perangkat."_s);
    // Brings the recovery view back after retry() hid it, if the device still cannot authenticate.
    co_await checkStuck();
}

QCoro::Task<> LockScreenState::runOpenSettings()
{
    const QPointer<LockScreenState> self(this);
    const bool opened = co_await AppLock::instance().openSecuritySettings();
    if (self && !opened)
        setMessage(u"Buka Setelan → Keamanan secara manual."_s);
}

QCoro::Task<> LockScreenState::runSignOut()
{
    const QPointer<LockScreenState> self(this);
    // Set before the first suspension, so that another press in signOut() already finds it true.
    setSigningOut(true);
    try {
        co_await AppLock::instance().signOutFromLock();
    } catch (const std::exception &e) {
        qCWarning(lcLock) << "signing out from the lock screen failed:" << e.what();
    }
    if (self)
        setSigningOut(false);
}

QCoro::Task<> LockScreenState::promptQuietly()
{
    co_await AppLock::instance().unlock();
}

void LockScreenState::setEntry(QString entry)
{
    if (entry == m_entry)
        return;
    m_entry = std::move(entry);
    Q_EMIT enteredCountChanged();
}

void LockScreenState::setMessage(const QString &message)
{
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

void LockScreenState::setStuck(bool on)
{
    if (on == m_stuck)
        return;
    m_stuck = on;
    Q_EMIT stuckChanged();
}

void LockScreenState::setConfirmingSignOut(bool on)
{
    if (on == m_confirmingSignOut)
        return;
    m_confirmingSignOut = on;
    Q_EMIT confirmingSignOutChanged();
}

void LockScreenState::setSigningOut(bool on)
{
    if (on == m_signingOut)
        return;
    m_signingOut = on;
    Q_EMIT signingOutChanged();
}

} // namespace velto::core

#include "moc_lock_screen_state.cpp"
