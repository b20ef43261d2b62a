/*
 * Drives a confirmation sheet through one shared async path: the PIN keypad and the password field
 * both end in go(), which awaits the caller's action and turns its answer into a close, an error
 * text or a stored exception. m_busy lets one try run at a time, and m_closed makes the outcome
 * final, so later keys, tries and dismissals do nothing. The view follows changed(), and the owner
 * reads ok() and raised() once closed() arrives.
 */
#include "features/center/letters/reauth_sheet_state.h"

#include "core/async.h"
#include "features/center/letters/letters_common.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::letters {

namespace {
constexpr int kPinLength = 6;
}

ReauthSheetState::ReauthSheetState(bool hasPin, QString title, std::optional<QString> subtitle,
                                   Action action, QObject *parent)
    : QObject(parent), m_hasPin(hasPin), m_title(std::move(title)), m_subtitle(std::move(subtitle)),
      m_action(std::move(action)), m_pinMode(hasPin)
{}

QString ReauthSheetState::subtitle() const
{
    if (m_subtitle)
        return *m_subtitle;
    return m_pinMode ? u"Masukkan PIN tanda tangan 6 digit"_s
                     : u"Masukkan kata sandi akun Velto Center Anda"_s;
}

void ReauthSheetState::setReducedMotion(bool reduced)
{
    m_reduced = reduced;
    Q_EMIT changed();
}

void ReauthSheetState::key(const QString &k)
{
    if (m_busy || m_closed)
        return;
    Q_EMIT haptic(u"selection"_s);
    m_error.clear();
    if (k == u"<"_s) {
        m_pin.chop(1);
    } else if (k.size() == 1 && k.at(0).isDigit() && m_pin.size() < kPinLength) {
        m_pin += k;
    }
    Q_EMIT changed();
    // With five digits held, one more makes the size 6 and starts the try. go() receives its own
    // copy, so clearPin() during the request changes only what is displayed.
    if (m_pin.size() == kPinLength)
        core::detach(go(m_pin, std::nullopt), lcLetters(), "confirm with PIN");
}

void ReauthSheetState::clearPin()
{
    m_pin.clear();
    Q_EMIT changed();
}

void ReauthSheetState::usePassword()
{
    if (m_busy)
        return;
    // Digits typed so far stay in m_pin, so going back with usePin() shows the same count.
    m_pinMode = false;
    m_error.clear();
    Q_EMIT changed();
}

void ReauthSheetState::usePin()
{
    if (m_busy || !m_hasPin)
        return;
    m_pinMode = true;
    m_error.clear();
    Q_EMIT changed();
}

void ReauthSheetState::togglePasswordHidden()
{
    m_passwordHidden = !m_passwordHidden;
    Q_EMIT changed();
}

void ReauthSheetState::confirmPassword(const QString &password)
{
    if (m_busy || m_closed)
        return;
    if (password.isEmpty()) {
        m_error = u"Kata sandi wajib diisi"_s;
        Q_EMIT changed();
        return;
    }
    // Sent as typed: a password may begin or end with a blank.
    core::detach(go(std::nullopt, password), lcLetters(), "confirm with password");
}

void ReauthSheetState::submitPassword(const QString &password)
{
    if (!password.isEmpty())
        confirmPassword(password);
}

void ReauthSheetState::dismiss()
{
    if (!m_closed)
        close(false, nullptr);
}

void ReauthSheetState::close(bool ok, std::exception_ptr error)
{
    // The outcome is stored before the signal, since a listener may read ok() and raised() while
    // closed() is being emitted.
    m_closed = true;
    m_ok = ok;
    m_raised = std::move(error);
    Q_EMIT closed();
}

QCoro::Task<> ReauthSheetState::go(std::optional<QString> pin, std::optional<QString> password)
{
    if (m_busy || m_closed)
        co_return;
    QPointer<ReauthSheetState> self(this);
    m_busy = true;
    m_error.clear();
    Q_EMIT changed();
    std::optional<QString> wrong;
    std::exception_ptr raised;
    try {
        wrong = co_await m_action(std::move(pin), std::move(password));
    } catch (...) {
        raised = std::current_exception();
    }
    // The sheet may have been deleted or dismissed during the wait; self is tested first because
    // reading m_closed needs a living object. A late answer is dropped.
    if (!self || m_closed)
        co_return;
    m_busy = false;
    if (raised) {
        Q_EMIT changed();
        close(false, raised);
        co_return;
    }
    if (!wrong) {
        Q_EMIT haptic(u"medium"_s);
        Q_EMIT changed();
        close(true, nullptr);
        co_return;
    }
    Q_EMIT haptic(u"heavy"_s);
    if (!m_reduced)
        Q_EMIT shake();
    m_error = *wrong;
    // Emptying the PIN lets the next key start a new try from zero.
    m_pin.clear();
    Q_EMIT changed();
}

} // namespace velto::center::letters
