/*
 * Drives one WhatsApp challenge from request to outcome. start() launches run(), which stores the
 * server's answer in m_challenge and creates two timers: tick() counts down to the deadline, and
 * pollOnce() asks whether the code has arrived. Verification, expiry or a final server error sets
 * m_done and destroys both timers, and a new start() begins again. The tasks run detached and may
 * outlive the panel, so after a co_await they check a QPointer before they touch a member. The
 * displayed texts are computed from m_challenge on demand, and changed() tells the view to read
 * them again.
 */
#include "features/auth/wa_verify_panel_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/logging.h"
#include "features/auth/whatsapp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Json;

namespace velto::auth {
namespace {

// Used when the answer carries no numeric "expiresIn".
constexpr int kDefaultLifetimeSeconds = 300;
constexpr int kMaxLifetimeSeconds = 24 * 60 * 60;

// The parameters of these coroutines are taken by value on purpose: the frame then owns them while
// the request is suspended, where a reference could dangle.
QCoro::Task<Json> waStart(core::VovOda *api, QString device)
{
    Json body = {{"device", device.toStdString()}};
    co_return co_await api->post(u"/auth/wa/start"_s, std::move(body));
}

QCoro::Task<Json> waPoll(core::VovOda *api, QString challengeId, QString pollToken, QString device,
                         QString platform)
{
    Json body = Json::object();
    body["challengeId"] = challengeId.toStdString();
    body["pollToken"] = pollToken.toStdString();
    body["device"] = device.toStdString();
    body["platform"] = platform.toStdString();
    co_return co_await api->post(u"/auth/wa/poll"_s, std::move(body));
}

QCoro::Task<> waCancel(core::VovOda *api, QString challengeId, QString pollToken)
{
    Json body = Json::object();
    body["challengeId"] = challengeId.toStdString();
    body["pollToken"] = pollToken.toStdString();
    co_await api->post(u"/auth/wa/cancel"_s, std::move(body));
}

} // namespace

// The client is captured as a pointer, so it must outlive the returned functions and the requests
// they start. The lambdas are not coroutines themselves: the task they return holds its own
// copies, so it can finish after the lambda is gone, as the cancel sent from the destructor must.
WaVerifyFunctions waSignInFunctions(core::VovOda &api, QString device, QString platform)
{
    core::VovOda *client = &api;
    WaVerifyFunctions functions;
    functions.start = [client, device] { return waStart(client, device); };
    functions.poll = [client, device, platform](QString id, QString token) {
        return waPoll(client, std::move(id), std::move(token), device, platform);
    };
    functions.cancel = [client](QString id, QString token) {
        return waCancel(client, std::move(id), std::move(token));
    };
    functions.launcher = [](QString link) { return launchWhatsApp(std::move(link)); };
    return functions;
}

WaVerifyPanelState::WaVerifyPanelState(WaVerifyFunctions functions, bool forLogin, QObject *parent)
    : QObject(parent), m_functions(std::move(functions)), m_forLogin(forLogin)
{
    // The cast gives null when the application has no GUI; then there is no poll on return to the
    // foreground and only the timer and checkNow() ask.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        resumed();
                });
    }
    // QCoro tasks start eagerly, so run() has reset the state and called m_functions.start before
    // the constructor returns.
    start();
}

// Sends a cancel only for a challenge that is still open. m_done is also true after verification,
// expiry or a final poll error, and then there is nothing left to cancel.
WaVerifyPanelState::~WaVerifyPanelState()
{
    stopTimers();
    if (m_challenge && !m_done && m_functions.cancel) {
        core::detach(m_functions.cancel(field("challengeId"), field("pollToken")), core::lcAuth(),
                     "WhatsApp challenge cancel");
    }
}

// Gives an empty string without a challenge, so the text getters can be called in every mode.
QString WaVerifyPanelState::field(const char *key) const
{
    return m_challenge ? core::memberText(*m_challenge, key, {}) : QString();
}

// An absent number comes out as a lone "+", so hasWaNumber() is the test for whether there is one.
QString WaVerifyPanelState::waNumberText() const
{
    return formatWaNumber(field("waNumber"));
}

QString WaVerifyPanelState::sendStepText() const
{
    const QString phone = field("phone");
    if (phone.isEmpty())
        return u"Tekan kirim di WhatsApp dari nomor yang terdaftar di akun Anda."_s;
    return u"Tekan kirim di WhatsApp dari nomor "_s + formatWaNumber(phone) + u"."_s;
}

QString WaVerifyPanelState::codeAccessibleName() const
{
    return u"Kode "_s + (m_forLogin ? u"masuk"_s : u"verifikasi"_s) + u" "_s + code();
}

QString WaVerifyPanelState::otherNumberNote() const
{
    const QString phone = field("phone");
    if (m_forLogin || phone.isEmpty())
        return {};
    return u"WhatsApp Anda memakai nomor lain? Kode hanya diterima dari "_s +
           formatWaNumber(phone) +
           u". Ketuk \"Ubah nomor\" lalu masukkan nomor yang terpasang di WhatsApp Anda."_s;
}

// Seconds are padded to two digits and minutes are not split into hours: 65 gives "1:05", 3600
// gives "60:00".
QString WaVerifyPanelState::waitingText() const
{
    return u"Menunggu · %1:%2"_s.arg(m_secondsLeft / 60)
        .arg(m_secondsLeft % 60, 2, 10, QChar(u'0'));
}

// Derived from the challenge, the error and m_starting, never stored. A verified challenge has no
// error and therefore still reads Waiting; isDone() tells the two apart.
WaVerifyPanelState::Mode WaVerifyPanelState::mode() const
{
    // A retry clears the error as it starts, so a start that is running is never "failed".
    if (!hasChallenge())
        return m_error && !m_starting ? Mode::StartFailed : Mode::Starting;
    return m_error ? Mode::Ended : Mode::Waiting;
}

void WaVerifyPanelState::start()
{
    core::detach(run(), core::lcAuth(), "WhatsApp challenge start");
}

QCoro::Task<> WaVerifyPanelState::run()
{
    // The timers go first, so that no tick or poll of the previous challenge fires while its data
    // is cleared. The state of the manual section, the QR and the not-found notice is kept across
    // a restart.
    stopTimers();
    m_starting = true;
    m_error.reset();
    m_challenge.reset();
    m_expiresAt.reset();
    m_done = false;
    Q_EMIT changed();

    QPointer<WaVerifyPanelState> self(this);
    // The catch blocks fill only this local. An exception can also arrive after the panel was
    // deleted, so m_error is written after the check of self below.
    std::optional<QString> failure;
    try {
        Json answer = co_await m_functions.start();
        if (!self)
            co_return;
        // A number is truncated and clamped: 90.7 gives 90, -5 gives 0, 200000 gives 86400. Text
        // such as "300" is not a number and leaves the default.
        int lifetime = kDefaultLifetimeSeconds;
        if (const auto it = answer.find("expiresIn"); it != answer.end() && it->is_number()) {
            // Clamped before it becomes an int: a lifetime below zero has already run out, and
            // no challenge is kept open longer than a day.
            lifetime =
                int(std::clamp(std::trunc(it->get<double>()), 0.0, double(kMaxLifetimeSeconds)));
        }
        m_challenge = std::make_shared<const Json>(std::move(answer));
        // The deadline is kept as a point in time, and tick() derives the seconds from it, so late
        // or missed ticks do not stretch the countdown.
        m_expiresAt = core::Clock::instance().now().addSecs(lifetime);
        m_secondsLeft = lifetime;
        m_tickTimer = core::Clock::instance().createTimer();
        connect(m_tickTimer.get(), &core::ClockTimer::timeout, this, [this] { tick(); });
        m_tickTimer->start(1s, true);
        m_pollTimer = core::Clock::instance().createTimer();
        connect(m_pollTimer.get(), &core::ClockTimer::timeout, this,
                [this] { core::detach(pollOnce(), core::lcAuth(), "WhatsApp poll"); });
        m_pollTimer->start(2s, true);
    } catch (const core::ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        // The program's own failures (an unreadable answer, a fault) show as the one fixed
        // sentence for them, not as their English technical text.
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    if (failure)
        m_error = failure;
    m_starting = false;
    Q_EMIT changed();
}

// Works in whole seconds: 1500 ms left counts as 1 and goes on, 999 ms counts as 0 and ends the
// challenge. A deadline already passed shows 0, not a negative time.
void WaVerifyPanelState::tick()
{
    if (!m_expiresAt)
        return;
    const qint64 remainingMs = core::Clock::instance().now().msecsTo(*m_expiresAt);
    const qint64 remaining = remainingMs / 1000; // truncated towards zero
    m_secondsLeft = int(std::max<qint64>(remaining, 0));
    Q_EMIT changed();
    if (remaining < 1 && !m_done)
        stop(u"Kode sudah kedaluwarsa. Buat kode baru."_s);
}

// Shared by the poll timer, checkNow() and resumed(). It returns at once without a running
// challenge or while another poll is out, so callers need no checks and requests do not overlap.
QCoro::Task<> WaVerifyPanelState::pollOnce()
{
    if (!m_challenge || m_done || m_pollInFlight)
        co_return;
    m_pollInFlight = true;
    QPointer<WaVerifyPanelState> self(this);
    try {
        const Json answer = co_await m_functions.poll(field("challengeId"), field("pollToken"));
        if (!self)
            co_return;
        // m_done is tested again because the countdown may have ended the challenge while the
        // request was out; a late "verified" is then ignored.
        if (!m_done && core::memberText(answer, "status", {}) == u"verified"_s) {
            m_done = true;
            // Cleared here because this path returns before the reset at the end of the method,
            // and after onVerified the panel may no longer exist.
            m_pollInFlight = false;
            stopTimers();
            Q_EMIT changed();
            // The owner may close the panel here: nothing of it is touched afterwards.
            if (m_functions.onVerified)
                m_functions.onVerified(answer);
            co_return;
        }
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        // These statuses end the challenge with the server's message. Others, such as 500, are
        // passed over and the next poll tries again.
        const int status = e.status();
        if (!m_done && (status == 404 || status == 409 || status == 410))
            stop(e.message());
    } catch (const std::exception &e) {
        // Polling goes on at the next tick.
        qCDebug(core::lcAuth) << "poll failed:" << e.what();
    }
    if (self)
        m_pollInFlight = false;
}

// Keeps m_challenge, so mode() becomes Ended rather than StartFailed.
void WaVerifyPanelState::stop(const QString &message)
{
    m_done = true;
    stopTimers();
    m_error = message;
    Q_EMIT changed();
}

void WaVerifyPanelState::stopTimers()
{
    m_tickTimer.reset();
    m_pollTimer.reset();
}

void WaVerifyPanelState::checkNow()
{
    core::detach(checkNowTask(), core::lcAuth(), "WhatsApp check");
}

// If a poll is already out, pollOnce() returns immediately and m_checking drops again without
// waiting for that answer. The check of self is needed because a verified answer may have led the
// owner to delete the panel.
QCoro::Task<> WaVerifyPanelState::checkNowTask()
{
    QPointer<WaVerifyPanelState> self(this);
    m_checking = true;
    Q_EMIT changed();
    co_await pollOnce();
    if (!self)
        co_return;
    m_checking = false;
    Q_EMIT changed();
}

void WaVerifyPanelState::resumed()
{
    core::detach(pollOnce(), core::lcAuth(), "WhatsApp poll");
}

void WaVerifyPanelState::openWhatsApp()
{
    core::detach(openWhatsAppTask(), core::lcAuth(), "WhatsApp open");
}

QCoro::Task<> WaVerifyPanelState::openWhatsAppTask()
{
    const QString link = waLink();
    if (link.isEmpty() || !m_functions.launcher)
        co_return;
    QPointer<WaVerifyPanelState> self(this);
    const bool opened = co_await m_functions.launcher(link);
    if (!self)
        co_return;
    // A successful launch clears an earlier notice but leaves the manual section as it was.
    m_waNotFound = !opened;
    if (!opened) {
        m_manualOpen = true;
        m_showQr = true;
    }
    Q_EMIT changed();
}

void WaVerifyPanelState::revealQr()
{
    m_showQr = true;
    Q_EMIT changed();
}

void WaVerifyPanelState::toggleManual()
{
    m_manualOpen = !m_manualOpen;
    Q_EMIT changed();
}

void WaVerifyPanelState::copyCode()
{
    copy(code(), u"Kode"_s);
}

// Copies the plain digits with "+", not the spaced and hyphenated form that waNumberText() shows.
void WaVerifyPanelState::copyNumber()
{
    copy(u"+"_s + field("waNumber"), u"Nomor"_s);
}

void WaVerifyPanelState::copy(const QString &value, const QString &label)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->clipboard()->setText(value);
    Q_EMIT toast(label + u" disalin"_s);
}

} // namespace velto::auth

#include "moc_wa_verify_panel_state.cpp"
