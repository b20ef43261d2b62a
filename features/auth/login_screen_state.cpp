/*
 * Drives the sign-in form by turning the user's steps into coroutines that run() executes one at a
 * time. An action answers with nullopt when it worked and with a text for the user when it failed,
 * and run() keeps that text as the local error. A requested code leaves the server's answer in
 * m_challenge, which moves the form from asking for a code to checking one, and its id goes back
 * with the typed digits. The browser sign-in bypasses run() and is followed through the
 * controller's status instead.
 */
#include "features/auth/login_screen_state.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/errors/app_platform.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/logging.h"
#include "core/usage/usage_tracker.h"

#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::AuthStatus;
using velto::core::Json;

namespace velto::auth {
namespace {

// Borrowed pointers, read when a state is built without explicit services. A state keeps the
// references it got then, so a later setServices() does not reach it.
core::AuthController *g_auth = nullptr;
core::VovOda *g_api = nullptr;

core::AuthController &defaultAuth()
{
    return g_auth ? *g_auth : core::AuthController::instance();
}

core::VovOda &defaultApi()
{
    return g_api ? *g_api : core::VovOda::instance();
}

bool hasValue(const Json &map, const char *key)
{
    // The order matters: a const lookup of a missing key is undefined in this JSON library, so
    // contains() comes first. {"message": null} counts as having no value.
    return map.is_object() && map.contains(key) && !map[key].is_null();
}

// The user's text for a failure that no action turned into a message.
QString failureText(const std::exception &error)
{
    return core::friendlyError(error);
}

} // namespace

LoginScreenState::LoginScreenState(QObject *parent)
    : LoginScreenState(defaultAuth(), defaultApi(), parent)
{}

LoginScreenState::LoginScreenState(core::AuthController &auth, core::VovOda &api, QObject *parent)
    : QObject(parent), m_auth(auth), m_api(api)
{
    // Loading, the browser wait and the shown error are computed from the controller's state, so
    // its changes are passed on for the view to read them again.
    connect(&m_auth, &core::AuthController::stateChanged, this, &LoginScreenState::changed);
}

// Defined here because the header only forward-declares ClockTimer, and destroying the timer
// pointers needs the complete type.
LoginScreenState::~LoginScreenState() = default;

void LoginScreenState::setServices(core::AuthController *auth, core::VovOda *api)
{
    g_auth = auth;
    g_api = api;
}

bool LoginScreenState::isLoading() const
{
    return m_auth.status() == AuthStatus::Loading;
}

bool LoginScreenState::isBrowserWait() const
{
    // The controller may also be signing in for an action of this form. Those run with m_busy set,
    // so SigningIn without it means the browser.
    return m_auth.status() == AuthStatus::SigningIn && !m_busy;
}

QString LoginScreenState::shownError() const
{
    // The form's own error hides the controller's. Once run() clears it, an error still held by
    // the controller shows again.
    if (m_localError)
        return *m_localError;
    return m_auth.state().error.value_or(QString());
}

QString LoginScreenState::challengeField(const char *key) const
{
    return m_challenge ? core::memberText(*m_challenge, key, {}) : QString();
}

QString LoginScreenState::codeSentText() const
{
    if (!m_challenge)
        return {};
    // A channel other than "whatsapp", or none at all, reads as email.
    const QString channel = challengeField("channel") == u"whatsapp"_s ? u"WhatsApp"_s : u"email"_s;
    return u"Kode dikirim lewat "_s + channel + u" ke "_s + challengeField("masked") + u"."_s;
}

QString LoginScreenState::resendText() const
{
    const int seconds = resendSeconds();
    return seconds == 0 ? u"Kirim ulang"_s : u"Kirim ulang (%1s)"_s.arg(seconds);
}

QString LoginScreenState::identifierLabel() const
{
    return m_mode == Mode::Password ? u"Email, username, atau nomor"_s
                                    : u"Email atau nomor WhatsApp"_s;
}

QString LoginScreenState::primaryText() const
{
    if (m_mode == Mode::Password)
        return u"Masuk"_s;
    return m_challenge ? u"Verifikasi & masuk"_s : u"Kirim kode"_s;
}

void LoginScreenState::setAvailableWidth(qreal width)
{
    // The 1 is added on both sides because qFuzzyCompare is of no use against zero, and the width
    // starts at 0.
    if (qFuzzyCompare(width + 1, m_availableWidth + 1))
        return;
    m_availableWidth = width;
    Q_EMIT layoutChanged();
}

qreal LoginScreenState::sideMargin() const
{
    // A width of 1000 gives (1000 - 460) / 2 = 270 a side and a 460 column. A width of 400 would
    // give -30, so the minimum of 24 applies and the column is 352.
    return std::max(kMinMargin, (m_availableWidth - kMaxColumnWidth) / 2);
}

void LoginScreenState::setIdentifier(const QString &text)
{
    if (text == m_identifier)
        return;
    m_identifier = text;
    Q_EMIT changed();
}

void LoginScreenState::setPassword(const QString &text)
{
    if (text == m_password)
        return;
    m_password = text;
    Q_EMIT changed();
}

void LoginScreenState::setCode(const QString &text)
{
    // Keeps ASCII digits and cuts after the sixth, so a pasted "12 34-567" becomes "123456".
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    digits.truncate(6);
    if (digits != m_code) {
        m_code = digits;
        Q_EMIT changed();
    }
    // The same six digits are submitted by themselves only once; the button sends them again.
    if (digits.size() == 6 && !m_busy && m_challenge && m_lastAutoCode != digits) {
        // Remembered before the run starts, so setting the same text again does not submit twice.
        // sendOtp() forgets it, which lets equal digits go out for a new challenge.
        m_lastAutoCode = digits;
        const QString challengeId = challengeField("challengeId");
        core::detach(run([this, challengeId, digits] { return verify(challengeId, digits); }),
                     core::lcAuth(), "code verification");
    }
}

void LoginScreenState::setMode(Mode mode)
{
    // Values outside the two modes are refused, since QML can pass any number. A switch keeps the
    // challenge and the typed fields and drops just the local error.
    if (mode == m_mode || (mode != Mode::Code && mode != Mode::Password))
        return;
    m_mode = mode;
    m_localError.reset();
    Q_EMIT changed();
}

void LoginScreenState::toggleObscure()
{
    m_obscure = !m_obscure;
    Q_EMIT changed();
}

// Runs one action from start to end. A call made while another action runs is dropped, not queued.
// The action is taken by value so that it lives in this coroutine's frame across the wait.
QCoro::Task<> LoginScreenState::run(Action action)
{
    if (m_busy)
        co_return;
    Q_EMIT actionStarted();
    m_busy = true;
    m_localError.reset();
    Q_EMIT changed();

    QPointer<LoginScreenState> self(this);
    std::optional<QString> error;
    try {
        error = co_await action();
    } catch (const std::exception &e) {
        error = failureText(e);
    }
    // The screen may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    m_busy = false;
    m_localError = error;
    Q_EMIT changed();
    // A failed resend gets here too, because the earlier challenge stays in place when a new
    // request fails.
    if (error && m_mode == Mode::Code && m_challenge)
        Q_EMIT codeFocusWanted();
}

void LoginScreenState::primary()
{
    core::detach(run([this] { return primaryAction(); }), core::lcAuth(), "login action");
}

void LoginScreenState::identifierSubmitted()
{
    if (m_mode == Mode::Code && !m_challenge)
        primary();
}

QCoro::Task<std::optional<QString>> LoginScreenState::primaryAction()
{
    // Counted before the input is checked, so a press with empty fields is a start as well. Codes
    // submitted by setCode() call verify() directly and are not counted.
    core::UsageTracker::instance().step(u"login"_s, u"start"_s);
    if (m_mode == Mode::Password)
        co_return co_await signInPassword(m_identifier, m_password);
    if (!m_challenge)
        co_return co_await sendOtp();
    co_return co_await verify(challengeField("challengeId"), m_code);
}

QCoro::Task<std::optional<QString>> LoginScreenState::verify(QString challengeId, QString code)
{
    co_return co_await m_auth.verifyOtp(std::move(challengeId), std::move(code));
}

QCoro::Task<std::optional<QString>> LoginScreenState::signInPassword(QString identifier,
                                                                     QString password)
{
    co_return co_await m_auth.signInPassword(std::move(identifier), std::move(password));
}

QCoro::Task<std::optional<QString>> LoginScreenState::finishWaLogin(Json result)
{
    co_return co_await m_auth.finishWaLogin(std::move(result));
}

void LoginScreenState::resend()
{
    // Checks the waiting time alone; run() turns the call away while another action is busy.
    if (resendSeconds() > 0)
        return;
    core::detach(run([this] { return sendOtp(); }), core::lcAuth(), "code request");
}

QCoro::Task<std::optional<QString>> LoginScreenState::sendOtp()
{
    if (m_identifier.trimmed().isEmpty())
        co_return u"Isi email atau nomor WhatsApp yang terdaftar."_s;
    QPointer<LoginScreenState> self(this);
    try {
        Json answer = co_await m_auth.requestOtp(m_identifier);
        // Without a challenge id there is no code to wait for. The server's message, or a neutral
        // one, is returned as the error and the form stays as it was.
        if (!hasValue(answer, "challengeId")) {
            if (hasValue(answer, "message"))
                co_return core::memberText(answer, "message", {});
            co_return u"Jika akun terdaftar, kode akan dikirim. Periksa kembali email/nomor Anda."_s;
        }
        if (!self)
            co_return std::nullopt;
        // From here the form awaits a code. The old digits and the memory of the last automatic
        // submission belong to the previous challenge, so both are cleared with it.
        m_challenge = std::make_shared<const Json>(std::move(answer));
        m_resendSeconds = kResendSeconds;
        m_code.clear();
        m_lastAutoCode.reset();
        Q_EMIT changed();
        startResendCountdown();
        co_return std::nullopt;
    } catch (const core::ApiException &e) {
        const Json *body = e.body();
        // value() throws on anything but an object, hence the check before it. The flag must be
        // the boolean true; 1 or "true" does not match.
        if (body && body->is_object() && body->value("reverse", Json()) == Json(true)) {
            // The server asks for the WhatsApp way: open it once this action has ended.
            if (self) {
                // waLogin() does nothing while m_busy is set, and run() clears that after this
                // coroutine returns. The short delay lets it finish first.
                m_reverseTimer = core::Clock::instance().createTimer();
                connect(m_reverseTimer.get(), &core::ClockTimer::timeout, this,
                        [this] { waLogin(); });
                m_reverseTimer->start(50ms);
            }
            co_return std::nullopt;
        }
        co_return e.message();
    }
}

void LoginScreenState::startResendCountdown()
{
    // Replacing the timer destroys the one from an earlier request, so two countdowns never lower
    // the seconds together.
    m_resendTimer = core::Clock::instance().createTimer();
    connect(m_resendTimer.get(), &core::ClockTimer::timeout, this, [this] {
        --m_resendSeconds;
        // Stopped rather than destroyed, because this code runs inside the timer's own signal.
        if (m_resendSeconds <= 0)
            m_resendTimer->stop();
        Q_EMIT changed();
    });
    m_resendTimer->start(1s, true);
}

void LoginScreenState::changeIdentifier()
{
    // A running code request would set the challenge again after it was dropped here, so the
    // change has to wait.
    if (m_busy)
        return;
    m_challenge.reset();
    m_code.clear();
    m_localError.reset();
    Q_EMIT changed();
}

void LoginScreenState::forgot()
{
    core::detach(forgotTask(), core::lcAuth(), "password reset");
}

QCoro::Task<> LoginScreenState::forgotTask()
{
    QPointer<LoginScreenState> self(this);
    // run() passes on errors only, so the success text travels in this shared slot. It stays empty
    // when the request fails or run() refuses it, and then no toast appears.
    auto kept = std::make_shared<std::optional<QString>>();
    // Named first: GCC 12 destroys a capturing lambda built inside a co_await operand twice.
    Action reset = [this, kept] { return requestReset(kept); };
    co_await run(std::move(reset));
    if (self && *kept)
        Q_EMIT toast(**kept);
}

QCoro::Task<std::optional<QString>>
LoginScreenState::requestReset(std::shared_ptr<std::optional<QString>> kept)
{
    // Copied before the wait, so later typing does not affect the request.
    const QString identifier = m_identifier.trimmed();
    if (identifier.isEmpty())
        co_return u"Isi email/username/nomor dulu, lalu ketuk \"Lupa kata sandi?\"."_s;
    try {
        Json body = Json::object();
        body["identifier"] = identifier.toStdString();
        const Json answer = co_await m_api.post(u"/auth/password/forgot"_s, std::move(body));
        *kept = hasValue(answer, "message")
                    ? core::memberText(answer, "message", {})
                    : u"Jika akun terdaftar, tautan reset dikirim ke email Anda."_s;
        co_return std::nullopt;
    } catch (const core::ApiException &e) {
        co_return e.message();
    }
}

void LoginScreenState::waLogin()
{
    if (m_busy || m_waPanel)
        return;
    WaVerifyFunctions functions =
        waSignInFunctions(m_api, core::AppPlatform::deviceLabel(), core::AppPlatform::id());
    // Capturing this is fine because the panel is a child of this state and cannot outlive it.
    functions.onVerified = [this](const Json &answer) { onWaVerified(answer); };
    m_waPanel = new WaVerifyPanelState(std::move(functions), true, this);
    connect(m_waPanel, &WaVerifyPanelState::toast, this, &LoginScreenState::toast);
    Q_EMIT waPanelChanged();
}

void LoginScreenState::onWaVerified(const Json &answer)
{
    // Called from inside the panel: it goes away once the call has returned.
    if (m_waPanel) {
        m_waPanel->deleteLater();
        m_waPanel = nullptr;
        Q_EMIT waPanelChanged();
    }
    // Copied because the reference belongs to the caller, while the sign-in goes on after this
    // call has returned.
    Json result = answer;
    core::detach(run([this, result] { return finishWaLogin(result); }), core::lcAuth(),
                 "WhatsApp sign-in");
}

void LoginScreenState::closeWaSheet()
{
    if (!m_waPanel)
        return;
    // Deleting the panel cancels a challenge that is still running.
    m_waPanel->deleteLater();
    // Cleared at once, as deleteLater() acts later and waLogin() would refuse a new sheet until
    // then.
    m_waPanel = nullptr;
    Q_EMIT waPanelChanged();
}

// Leaves m_busy alone, since isBrowserWait() needs it false to recognise the wait. No result is
// awaited here; a failure reaches the form through the controller's error.
void LoginScreenState::browserSignIn(std::optional<QString> provider)
{
    if (m_busy || isBrowserWait())
        return;
    core::UsageTracker::instance().step(u"login"_s, u"start"_s);
    m_auth.signIn(std::move(provider));
}

void LoginScreenState::signInWithGoogle()
{
    browserSignIn(u"google"_s);
}

void LoginScreenState::signInWithPasskey()
{
    // No provider is named for the passkey way, unlike "google" above.
    browserSignIn(std::nullopt);
}

void LoginScreenState::cancelBrowserSignIn()
{
    m_auth.cancelSignIn();
}

} // namespace velto::auth

#include "moc_login_screen_state.cpp"
