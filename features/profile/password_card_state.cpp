/*
 * Holds the password form and sends it as one change. submit() runs check() over the typed fields
 * and, if nothing is wrong, starts send(), which posts the change, empties the fields and awaits
 * the m_onChanged hook before reporting success. Outcomes reach the user through toast(), and
 * m_busy stays set from the request until the hook is done.
 */
#include "features/profile/password_card_state.h"

#include "core/async.h"
#include "core/format/friendly_error.h"
#include "core/json.h"
#include "features/profile/profile_api.h"
#include "features/profile/profile_log.h"

#include <QPointer>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::profile {
namespace {

constexpr int kMinLength = 10;

// A missing or non-numeric count reads as 0, which successText() leaves out of the message. Whole
// and fractional numbers are both accepted and the fraction is dropped, so 2.0 gives 2.
int revokedOf(const Json &answer)
{
    if (!answer.is_object())
        return 0;
    const auto found = answer.find("revokedDevices");
    if (found == answer.end() || !found->is_number())
        return 0;
    return int(std::trunc(found->get<double>()));
}

} // namespace

PasswordCardState::PasswordCardState(QObject *parent)
    : PasswordCardState(ProfileApi::instance(), parent)
{}

PasswordCardState::PasswordCardState(ProfileApi &api, QObject *parent) : QObject(parent), m_api(api)
{}

PasswordCardState::~PasswordCardState() = default;

void PasswordCardState::setHasPassword(bool on)
{
    if (m_hasPassword == on)
        return;
    m_hasPassword = on;
    Q_EMIT hasPasswordChanged();
}

void PasswordCardState::setCurrentPassword(const QString &text)
{
    if (m_current == text)
        return;
    m_current = text;
    Q_EMIT fieldsChanged();
}

void PasswordCardState::setNewPassword(const QString &text)
{
    if (m_new == text)
        return;
    m_new = text;
    Q_EMIT fieldsChanged();
}

void PasswordCardState::setRepeatPassword(const QString &text)
{
    if (m_repeat == text)
        return;
    m_repeat = text;
    Q_EMIT fieldsChanged();
}

void PasswordCardState::setLogoutOthers(bool on)
{
    if (m_logoutOthers == on)
        return;
    m_logoutOthers = on;
    Q_EMIT logoutOthersChanged();
}

void PasswordCardState::setShown(bool on)
{
    if (m_show == on)
        return;
    m_show = on;
    Q_EMIT shownChanged();
}

void PasswordCardState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

QString PasswordCardState::check() const
{
    if (m_hasPassword && m_current.isEmpty())
        return u"Isi kata sandi lama."_s;
    // size() counts UTF-16 units: nine letters fail and ten pass. The message spells out the 10,
    // so it has to change together with kMinLength.
    if (m_new.size() < kMinLength)
        return u"Kata sandi baru minimal 10 karakter."_s;
    if (m_repeat != m_new)
        return u"Konfirmasi kata sandi tidak sama."_s;
    return {};
}

QString PasswordCardState::successText(int revoked)
{
    // With 0 the text stops here; 2 gives "Kata sandi diperbarui · 2 perangkat lain dikeluarkan".
    QString text = u"Kata sandi diperbarui"_s;
    if (revoked >= 1)
        text += u" · %1 perangkat lain dikeluarkan"_s.arg(revoked);
    return text;
}

void PasswordCardState::submit()
{
    if (m_busy)
        return;
    if (const QString problem = check(); !problem.isEmpty()) {
        // The check's message only; never what was typed.
        qCDebug(lcProfile).noquote() << "password check:" << problem;
        Q_EMIT toast(problem, true);
        return;
    }
    // QCoro tasks run at once up to their first suspension, so m_busy is already set when this
    // call returns and a second click is ignored.
    core::detach(send(), lcProfile(), "password change");
}

QCoro::Task<> PasswordCardState::send()
{
    setBusy(true);
    QPointer<PasswordCardState> self(this);
    try {
        // Sent exactly as typed: spaces are part of a password.
        const Json answer = co_await m_api.changePassword(m_hasPassword ? m_current : QString(),
                                                          m_new, m_logoutOthers);
        if (!self)
            co_return;
        // Cleared only on success; when the request fails the typed text stays for another try.
        m_current.clear();
        m_new.clear();
        m_repeat.clear();
        Q_EMIT fieldsChanged();
        Q_EMIT changed();
        // The editor's reload updates hasPassword here, so an account that just created its first
        // password is asked for it next time.
        if (m_onChanged)
            co_await m_onChanged();
        if (self)
            Q_EMIT toast(successText(revokedOf(answer)), false);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    if (self)
        setBusy(false);
}

} // namespace velto::profile

#include "moc_password_card_state.cpp"
