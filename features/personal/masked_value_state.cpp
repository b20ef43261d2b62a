#include "features/personal/masked_value_state.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/lock/app_lock.h"
#include "core/session_scope.h"
#include "features/people/contact_actions.h"
#include "features/personal/personal_api.h"
#include "features/personal/personal_log.h"

#include <QCoroSignal>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace velto::personal {

namespace {

// Tells every masked value to hide at sign-out: the next user never sees the last one's values.
class SignOutNotice final : public QObject
{
    Q_OBJECT

public:
    static SignOutNotice &instance()
    {
        static SignOutNotice *notice = [] {
            auto *created = new SignOutNotice;
            core::SessionScope::instance().add(u"revealed personal values"_s,
                                               [created] { Q_EMIT created->signedOut(); });
            return created;
        }();
        return *notice;
    }

Q_SIGNALS:
    void signedOut();
};

} // namespace

MaskedValueState::MaskedValueState(QObject *parent) : QObject(parent)
{
    connect(&SignOutNotice::instance(), &SignOutNotice::signedOut, this, &MaskedValueState::mask);
    core::AppLock &lock = core::AppLock::instance();
    connect(&lock, &core::AppLock::lockedChanged, this, [this, &lock] {
        if (lock.isLocked())
            mask();
    });
}

MaskedValueState::~MaskedValueState() = default;

void MaskedValueState::setDisplay(const QString &display)
{
    if (display == m_display)
        return;
    m_display = display;
    forgetShown();
    Q_EMIT changed();
}

void MaskedValueState::setFieldKey(const QString &key)
{
    if (key == m_fieldKey)
        return;
    m_fieldKey = key;
    forgetShown();
    Q_EMIT changed();
}

void MaskedValueState::setVersionId(const QString &id)
{
    if (id == m_versionId)
        return;
    m_versionId = id;
    forgetShown();
    Q_EMIT changed();
}

void MaskedValueState::toggle()
{
    if (m_revealed) {
        mask();
        return;
    }
    if (m_busy || m_confirming)
        return;
    core::detach(reveal(), lcPersonal(), "reveal");
}

void MaskedValueState::answerConfirm(bool confirmed)
{
    Q_EMIT confirmAnswered(confirmed);
}

void MaskedValueState::answerReason(const QString &reason)
{
    Q_EMIT reasonAnswered(reason.trimmed());
}

void MaskedValueState::mask()
{
    if (m_timer)
        m_timer->stop();
    if (!m_revealed)
        return;
    m_revealed.reset();
    Q_EMIT changed();
}

void MaskedValueState::forgetShown()
{
    // A shown value belongs to the value it was revealed for: once the row shows another one (a
    // reload brought a new version, a reused row another field), it must not stand in its place,
    // and an answer still on its way is for the old one.
    ++m_generation;
    if (m_timer)
        m_timer->stop();
    m_revealed.reset();
}

QCoro::Task<std::optional<QString>> MaskedValueState::confirmReveal()
{
    const QPointer<MaskedValueState> self(this);
    core::AppLock &lock = core::AppLock::instance();
    bool canUse = false;
    try {
        canUse = co_await lock.canUse();
    } catch (...) {
        canUse = false;
    }
    if (!self)
        co_return std::nullopt;
    if (canUse) {
        // A refused or cancelled prompt ends the attempt: no second way is offered.
        const bool ok = co_await lock.unlock(u"Tampilkan data pribadi lengkap"_s);
        co_return ok ? std::optional<QString>(u"biometric"_s) : std::nullopt;
    }
    Q_EMIT confirmRequested();
    const bool confirmed = co_await qCoro(this, &MaskedValueState::confirmAnswered);
    co_return confirmed ? std::optional<QString>(u"confirm"_s) : std::nullopt;
}

QCoro::Task<QString> MaskedValueState::fetch(QString method)
{
    if (m_versionId.isEmpty())
        co_return co_await PersonalApi::instance().reveal(m_fieldKey, method);
    // HR states a reason for every reveal and always sends its own method.
    Q_EMIT reasonRequested();
    const QString reason = co_await qCoro(this, &MaskedValueState::reasonAnswered);
    // The dialog offers no shorter reason; none other reaches the audit trail either.
    if (reason.size() < kShortestReason)
        throw std::runtime_error("Dibatalkan");
    co_return co_await PersonalApi::instance().hrReveal(m_versionId, reason);
}

QCoro::Task<> MaskedValueState::reveal()
{
    const QPointer<MaskedValueState> self(this);
    const quint64 generation = m_generation;
    m_confirming = true;
    const std::optional<QString> method = co_await confirmReveal();
    if (!self)
        co_return;
    m_confirming = false;
    if (!method)
        co_return;
    m_busy = true;
    Q_EMIT changed();
    std::optional<QString> value;
    QString failure;
    try {
        value = co_await fetch(*method);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (generation != m_generation) {
        Q_EMIT changed();
        co_return;
    }
    if (value) {
        m_revealed = std::move(value);
        if (!m_timer) {
            m_timer = core::Clock::instance().createTimer();
            connect(m_timer.get(), &core::ClockTimer::timeout, this, &MaskedValueState::mask);
        }
        m_timer->start(std::chrono::milliseconds(kShownMs));
    } else {
        people::PeopleShell::instance().showToast(failure, true);
    }
    Q_EMIT changed();
}

} // namespace velto::personal

#include "masked_value_state.moc"
