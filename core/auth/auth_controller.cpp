#include "core/auth/auth_controller.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/pkce.h"
#include "core/auth/session_hooks.h"
#include "core/clock.h"
#include "core/desktop/desktop_intake.h"
#include "core/errors/app_platform.h"
#include "core/errors/error_reporter.h"
#include "core/features/features_controller.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/logging.h"
#include "core/notifications/notifs.h"
#include "core/platform/app_links.h"
#include "core/platform/launcher.h"
#include "core/platform/passkeys.h"
#include "core/prefs.h"
#include "core/push.h"
#include "core/session_scope.h"

#include <QLoggingCategory>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

const QString kMeKey = u"me"_s;
// The device label and platform name the back-end records for a sign-in.

const QString kSessionEnded = u"Sesi berakhir. Silakan masuk kembali."_s;
const QString kProfileFailed = u"Gagal memuat profil. Coba lagi."_s;
const QString kBrowserFailed =
    u"Peramban tidak dapat dibuka. Masuk dengan kode OTP atau kata sandi."_s;
const QString kLinkCancelled = u"Login dibatalkan."_s;
const QString kLoginFailed = u"Login gagal: "_s;
const QString kLinkMismatch =
    u"Tautan login tidak cocok dengan permintaan ini. Silakan coba lagi."_s;
const QString kFinishFailed = u"Gagal menyelesaikan masuk. Coba lagi."_s;
const QString kPasskeyCancelled = u"Dibatalkan."_s;
const QString kPasskeyFailed = u"Gagal membuat passkey: "_s;

QCoro::Task<Json> ready(Json value)
{
    co_return value;
}

void removeStoredMe()
{
    try {
        Prefs::instance().remove(kMeKey);
    } catch (const std::exception &e) {
        qCWarning(lcAuth) << "stored account not removed:" << e.what();
    }
}

} // namespace

AuthController::AuthController(VovOda &api, QObject *parent) : QObject(parent), m_api(api) {}

AuthController::~AuthController()
{
    m_api.setSessionEndedCallback({});
}

AuthController &AuthController::instance()
{
    static AuthController controller(VovOda::instance());
    return controller;
}

void AuthController::setState(AuthState state)
{
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void AuthController::build()
{
    if (m_built)
        return;
    m_built = true;
    // A feature set newer than the account it came with reloads the account.
    FeaturesController::instance().setAccountReloader([this] { return loadMe(); });
    detach(restore(), lcAuth(), "session restore");
}

QCoro::Task<> AuthController::restore()
{
    bool failed = false;
    try {
        co_await initInner();
    } catch (const std::exception &e) {
        qCWarning(lcAuth) << "auth_init:" << e.what();
        ErrorReporter::instance().report(e, QString(), u"auth_init"_s);
        failed = true;
    }
    if (failed && m_state.status == AuthStatus::Loading)
        setState(AuthState::signedOut());
}

QCoro::Task<> AuthController::initInner()
{
    m_api.setSessionEndedCallback([this] { sessionEnded(); });
    co_await m_api.load(false);
    subscribeLinks();
    if (const auto link = AppLinks::instance().initialLink())
        co_await handleLink(*link);
    if (m_state.status == AuthStatus::SignedIn)
        co_return;
    if (m_api.hasSession())
        co_await loadMe(true);
    else
        setState(AuthState::signedOut());
}

void AuthController::subscribeLinks()
{
    if (m_linksSubscribed)
        return;
    m_linksSubscribed = true;
    const auto onLink = [this](const QUrl &link) {
        detach(handleLink(link), lcAuth(), "sign-in link");
    };
    connect(&AppLinks::instance(), &AppLinks::linkReceived, this, onLink);
    connect(&DesktopIntake::instance(), &DesktopIntake::linkReceived, this, onLink);
}

// --- The account

QCoro::Task<> AuthController::loadMe(bool cachedFirst)
{
    const quint64 generation = m_generation;
    if (cachedFirst) {
        if (const auto stored = Prefs::instance().text(kMeKey)) {
            const QByteArray bytes = stored->toUtf8();
            const Json parsed = parseJson(bytes);
            if (parsed.is_object())
                co_await publishSignedIn(Me::fromJson(parsed));
            else
                removeStoredMe();
        }
    }

    Json answer;
    std::optional<ApiException> apiFailure;
    bool otherFailure = false;
    try {
        answer = co_await m_api.get(u"/me"_s);
    } catch (const ApiException &e) {
        apiFailure = e;
    } catch (const std::exception &e) {
        qCWarning(lcAuth) << "auth_me:" << e.what();
        ErrorReporter::instance().report(e, QString(), u"auth_me"_s);
        otherFailure = true;
    }
    const QString text = apiFailure ? apiFailure->message() : kProfileFailed;
    if (apiFailure && apiFailure->status() == 401 && !m_api.hasSession()) {
        // The session is gone; the server's text says why.
        co_await endSession(text, true);
        co_return;
    }
    // The session ended (or another began) while "/me" was asked: the answer is not ours.
    if (generation != m_generation)
        co_return;

    if (!apiFailure && !otherFailure) {
        try {
            Prefs::instance().setText(kMeKey, QString::fromStdString(answer.dump()));
        } catch (const std::exception &e) {
            qCWarning(lcAuth) << "account not stored:" << e.what();
        }
        co_await publishSignedIn(Me::fromJson(answer));
        detach(Push::instance().registerAfterLogin(), lcAuth(), "push registration");
        co_return;
    }
    if (m_state.status == AuthStatus::SignedIn)
        co_return; // the stored copy stays shown
    // Without an account to show, a session kept behind the signed-out screen would go on
    // refreshing tokens for nobody: end it, so that the screen and the stored session agree.
    if (m_api.hasSession())
        co_await endSession(text, true);
    else
        setState(AuthState::signedOut(text));
}

QCoro::Task<> AuthController::publishSignedIn(Me me)
{
    if (m_ownerSub && *m_ownerSub != me.user.sub) {
        // A different account: nothing of the previous one may stay readable.
        co_await SessionHooks::instance().runSignedOut();
        m_api.clearCache();
        SessionScope::instance().reset();
    }
    m_ownerSub = me.user.sub;
    const bool entering = m_state.status != AuthStatus::SignedIn;
    setState(AuthState::signedIn(std::move(me)));
    if (entering)
        SessionHooks::instance().runSignedIn();
}

// --- Browser sign-in

void AuthController::signIn(std::optional<QString> provider)
{
    m_verifier = randomUrlText(48);
    m_stateValue = randomUrlText(16);

    QUrl address(m_api.url(QString()));
    address.setUserInfo({});
    address.setFragment({});
    address.setPath(u"/v1/auth/start"_s);
    QUrlQuery query;
    query.addQueryItem(u"state"_s, *m_stateValue);
    query.addQueryItem(u"code_challenge"_s, pkceChallenge(*m_verifier));
    // Without the method the server would take the challenge as the plain verifier.
    query.addQueryItem(u"code_challenge_method"_s, u"S256"_s);
    query.addQueryItem(u"redirect"_s, u"veltoone://auth"_s);
    query.addQueryItem(u"device"_s, AppPlatform::deviceLabel());
    if (provider)
        query.addQueryItem(u"provider"_s, *provider);
    address.setQuery(query);

    setState(m_state.copyWith(AuthStatus::SigningIn));
    bool opened = false;
    try {
        opened = Launcher::instance().openUrl(address);
    } catch (const std::exception &e) {
        qCWarning(lcAuth) << "browser not opened:" << e.what();
    }
    if (!opened)
        setState(AuthState::signedOut(kBrowserFailed));
}

bool AuthController::isSignInLink(const QUrl &link) const
{
    if (link.scheme() == u"veltoone"_s && link.host() == u"auth"_s)
        return true;
    return m_api.isOwnAddress(link.toString()) && link.path().startsWith(u"/app/auth"_s);
}

QCoro::Task<> AuthController::handleLink(QUrl link)
{
    if (!isSignInLink(link))
        co_return;
    const QUrlQuery query(link);
    const QString state = query.queryItemValue(u"state"_s, QUrl::FullyDecoded);
    const bool matches = m_stateValue && m_verifier && !state.isEmpty() && state == *m_stateValue;
    if (!matches) {
        if (m_state.status == AuthStatus::SigningIn)
            setState(AuthState::signedOut(kLinkMismatch));
        co_return;
    }
    if (query.hasQueryItem(u"error"_s)) {
        // An empty description says no more than none: the screen gets a text to show.
        const QString description =
            query.queryItemValue(u"error_description"_s, QUrl::FullyDecoded).trimmed();
        setState(AuthState::signedOut(description.isEmpty() ? kLinkCancelled : description));
        co_return;
    }
    if (m_exchanging)
        co_return; // the same link came through the other stream
    co_await exchange(query.queryItemValue(u"code"_s, QUrl::FullyDecoded));
}

QCoro::Task<> AuthController::exchange(QString code)
{
    m_exchanging = true;
    std::optional<QString> failure;
    try {
        co_await m_api.exchange(code, *m_verifier, AppPlatform::id());
        m_verifier.reset();
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        failure = kLoginFailed + QString::fromUtf8(e.what());
    }
    if (!failure)
        co_await loadMe();
    else
        setState(AuthState::signedOut(failure));
    m_exchanging = false;
}

void AuthController::cancelSignIn()
{
    if (m_state.status == AuthStatus::SigningIn && !m_exchanging)
        setState(AuthState::signedOut());
}

QCoro::Task<> AuthController::onResumed()
{
    if (m_state.status != AuthStatus::SigningIn)
        co_return;
    co_await Clock::instance().sleep(2s);
    if (m_state.status == AuthStatus::SigningIn && !m_exchanging)
        setState(AuthState::signedOut());
}

// --- Code, password and WhatsApp sign-in

QCoro::Task<Json> AuthController::requestOtp(QString identifier)
{
    Json body = Json::object();
    body["identifier"] = identifier.trimmed().toStdString();
    co_return co_await m_api.post(u"/auth/otp/request"_s, body);
}

QCoro::Task<std::optional<QString>> AuthController::verifyOtp(QString challengeId, QString code)
{
    setState(m_state.copyWith(AuthStatus::SigningIn));
    Json body = Json::object();
    body["challengeId"] = challengeId.toStdString();
    body["code"] = code.toStdString();
    body["device"] = AppPlatform::deviceLabel().toStdString();
    body["platform"] = AppPlatform::id().toStdString();
    co_return co_await completeSignIn(m_api.post(u"/auth/otp/verify"_s, body));
}

QCoro::Task<std::optional<QString>> AuthController::signInPassword(QString identifier,
                                                                   QString password)
{
    setState(m_state.copyWith(AuthStatus::SigningIn));
    Json body = Json::object();
    body["identifier"] = identifier.trimmed().toStdString();
    body["password"] = password.toStdString();
    body["device"] = AppPlatform::deviceLabel().toStdString();
    body["platform"] = AppPlatform::id().toStdString();
    co_return co_await completeSignIn(m_api.post(u"/auth/password"_s, body));
}

QCoro::Task<std::optional<QString>> AuthController::finishWaLogin(Json result)
{
    setState(m_state.copyWith(AuthStatus::SigningIn));
    co_return co_await completeSignIn(ready(std::move(result)));
}

QCoro::Task<std::optional<QString>> AuthController::completeSignIn(QCoro::Task<Json> tokens)
{
    std::optional<QString> message;
    try {
        co_await finishTokens(co_await std::move(tokens));
    } catch (const ApiException &e) {
        message = e.message();
    } catch (const std::exception &e) {
        qCDebug(lcAuth) << "sign-in:" << e.what();
        message = kFinishFailed;
    }
    if (message)
        setState(AuthState::signedOut());
    co_return message;
}

QCoro::Task<> AuthController::finishTokens(Json tokens)
{
    const auto pair = tokenPair(tokens);
    if (!pair)
        throw std::runtime_error("the answer holds no token pair");
    co_await m_api.saveTokens(pair->first, pair->second);
    co_await loadMe();
}

// --- Passkey

QCoro::Task<std::optional<QString>> AuthController::registerPasskey()
{
    try {
        const Json answer = co_await m_api.post(u"/passkeys/register/options"_s);
        // A named value: GCC 12 mishandles temporaries of a conditional inside co_await.
        const auto found = answer.find("options");
        Json options = found != answer.end() ? *found : Json();
        const Json response = co_await Passkeys::instance().create(std::move(options));
        Json body = Json::object();
        body["challengeId"] = core::memberText(answer, "challengeId", {}).toStdString();
        body["response"] = response;
        co_await m_api.post(u"/passkeys/register/verify"_s, body);
        co_return std::nullopt;
    } catch (const ApiException &e) {
        co_return e.message();
    } catch (const PasskeyCancelled &) {
        co_return kPasskeyCancelled;
    } catch (const std::exception &e) {
        co_return kPasskeyFailed + QString::fromUtf8(e.what());
    }
}

// --- The end of a session

QCoro::Task<> AuthController::signOut()
{
    ++m_generation;
    co_await Push::instance().clear();
    co_await Notifs::instance().clearAll();
    co_await SessionHooks::instance().runSignedOut();
    bool loggedOut = true;
    try {
        co_await m_api.logout();
    } catch (const std::exception &e) {
        qCWarning(lcAuth) << "logout failed:" << e.what();
        loggedOut = false;
    }
    if (!loggedOut)
        co_await m_api.clear();
    removeStoredMe();
    SessionScope::instance().reset();
    m_ownerSub.reset();
    setState(AuthState::signedOut());
}

void AuthController::sessionEnded()
{
    detach(endSession(kSessionEnded, false), lcAuth(), "session end");
}

QCoro::Task<> AuthController::endSession(std::optional<QString> text, bool clearTokens)
{
    ++m_generation;
    co_await SessionHooks::instance().runSignedOut();
    co_await Notifs::instance().clearAll();
    if (clearTokens)
        co_await m_api.clear();
    removeStoredMe();
    SessionScope::instance().reset();
    m_ownerSub.reset();
    setState(AuthState::signedOut(std::move(text)));
}

} // namespace velto::core

#include "moc_auth_controller.cpp"
