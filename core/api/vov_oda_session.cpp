// The token pair's lifetime: storing, proactive and on-demand refresh with rotation, retry with
// back-off, the end of a session and the browser sign-in code exchange.
#include "core/api/vov_oda.h"

#include "core/api/vov_oda_p.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"

#include <QCoroSignal>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

const QString kAccessKey = u"one_access"_s;
const QString kRefreshKey = u"one_refresh"_s;

constexpr auto kRenewBeforeExpiry = 60s;
// 9999-12-31T23:59:59Z in seconds since 1970.
constexpr double kLastExpiry = 253'402'300'799.0;
// A device clock that runs ahead of the server makes every new token look expired; without a
// floor the proactive refresh would fire again at once, in a loop.
constexpr auto kMinProactiveDelay = 30s;
constexpr auto kFirstRetryDelay = 20s;
constexpr auto kMaxRetryDelay = 300s;

// An unreadable store counts as an empty one here, so refreshOnce() goes on with the token it
// holds in memory instead of failing.
QCoro::Task<std::optional<QString>> readQuietly(QString key)
{
    try {
        co_return co_await SecureStore::instance().read(key);
    } catch (const SecureStoreError &) {
        co_return std::nullopt;
    }
}

// The "exp" of a JSON Web Token in seconds, or nothing when the token cannot be read.
std::optional<qint64> tokenExpiry(const QString &token)
{
    const QStringList parts = token.split(u'.');
    if (parts.size() != 3)
        return std::nullopt;
    // The payload is the middle one of the three segments. Without the abort flag, Qt would skip
    // invalid characters and decode the rest into something else.
    const auto decoded = QByteArray::fromBase64Encoding(
        parts[1].toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || !api::isValidUtf8(decoded.decoded))
        return std::nullopt;
    const Json payload = parseJson(decoded.decoded);
    if (payload.is_discarded() || !payload.is_object())
        return std::nullopt;
    const auto exp = payload.find("exp");
    if (exp == payload.end() || !exp->is_number())
        return std::nullopt;
    // Checked before the conversion: a number past the year 9999 (or below zero) is no expiry
    // this program can schedule, and would overflow on the way to milliseconds.
    const double seconds = exp->get<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, is turned away
    // too.
    if (!(seconds >= 0 && seconds <= kLastExpiry))
        return std::nullopt;
    return static_cast<qint64>(seconds);
}

} // namespace

// The background flag outlasts this call: such a client starts no refresh timer, makes no timed
// second attempt and never deletes the stored pair when a refresh is rejected.
QCoro::Task<> VovOda::load(bool background)
{
    m_background = background;
    // The failure is only noted in the handler, because C++ allows no co_await inside a catch
    // block and removeAll() has to be awaited.
    bool unreadable = false;
    try {
        m_access = co_await SecureStore::instance().read(kAccessKey);
        m_refresh = co_await SecureStore::instance().read(kRefreshKey);
    } catch (const SecureStoreError &e) {
        qCWarning(lcApi) << "stored session unreadable:" << e.what();
        unreadable = true;
    }
    if (unreadable) {
        // The second read may fail after the first has filled m_access, so both are dropped: a
        // half-loaded pair is not used.
        m_access.reset();
        m_refresh.reset();
        if (!background) {
            try {
                co_await SecureStore::instance().removeAll();
            } catch (const SecureStoreError &) {
                // Nothing more can be done about a store that neither reads nor deletes.
            }
        }
    }
    scheduleProactiveRefresh();
}

QCoro::Task<bool> VovOda::refresh()
{
    // Callers that arrive during a refresh wait for its signal and share its result. No co_await
    // stands between this test and setting the flag, so a second caller on the same thread cannot
    // slip in.
    if (m_refreshing) {
        co_await qCoro(this, &VovOda::refreshFinished);
        // The tokens are checked again because clear() may have run before this waiter resumes.
        co_return m_lastRefreshResult &&m_access.has_value();
    }
    m_refreshing = true;
    bool result = false;
    std::exception_ptr failure;
    try {
        result = co_await refreshOnce();
        m_lastRefreshResult = result;
    } catch (...) {
        // Held back until the flag is reset and the signal sent; otherwise the waiters, and every
        // later refresh(), would wait for good.
        failure = std::current_exception();
    }
    m_refreshing = false;
    Q_EMIT refreshFinished();
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

QCoro::Task<bool> VovOda::refreshOnce()
{
    if (const auto stored = co_await readQuietly(kRefreshKey); stored && !stored->isEmpty())
        m_refresh = stored;
    if (!hasSession())
        co_return false;

    int attempt = 0;
    for (;;) {
        // A copy, since m_refresh may change while the request is under way and the comparison
        // below needs the token that was really sent.
        const QString presented = *m_refresh;
        Json body = Json::object();
        body["refresh_token"] = presented.toStdString();
        const Response response = co_await send(
            Request("POST", u"/auth/refresh"_s, std::make_shared<const Json>(body)), false);

        if (response.ok()) {
            // A success status without a readable token pair is handled as a failed refresh; the
            // current tokens stay in place.
            const auto pair = tokenPair(api::decodeAnswer(response.body).value_or(Json()));
            if (!pair) {
                scheduleRetry();
                co_return false;
            }
            bool stored = true;
            try {
                co_await saveTokens(pair->first, pair->second);
            } catch (const std::exception &e) {
                qCWarning(lcApi) << "new session not stored:" << e.what();
                stored = false;
            }
            if (!stored) {
                scheduleRetry();
                co_return false;
            }
            m_retryDelay = kFirstRetryDelay;
            co_return true;
        }

        const Json error = api::decodeAnswer(response.body).value_or(Json());
        if (response.status == 401 && memberText(error, "error") == u"invalid_grant"_s) {
            // Another copy of the program may have rotated the pair meanwhile: take its token.
            const auto newer = co_await readQuietly(kRefreshKey);
            // Only a different token is worth another request. Sending the rejected one again
            // would loop without a pause.
            if (newer && !newer->isEmpty() && *newer != presented) {
                m_refresh = newer;
                ++attempt;
                continue;
            }
            if (m_background)
                co_return false;
            // Awaited before the callback, which therefore runs when the tokens in memory are
            // already gone.
            co_await clear();
            if (m_sessionEnded)
                m_sessionEnded();
            co_return false;
        }

        // Reached for failures other than a rejected token, such as status 0 without a network.
        // The foreground client sends at attempt 0, waits 1 s, sends at 1, waits 3 s, sends at 2
        // and then leaves it to the timer. A switch to a newer stored token uses up an attempt as
        // well.
        if (attempt >= 2 || m_background) {
            scheduleRetry();
            co_return false;
        }
        co_await Clock::instance().sleep(attempt == 0 ? 1s : 3s);
        ++attempt;
    }
}

QCoro::Task<> VovOda::saveTokens(QString access, QString refresh)
{
    // Memory takes the new pair before the first co_await, so requests made during the writes
    // already use it. A failed write throws to the caller before the proactive refresh is
    // scheduled.
    m_access = access;
    m_refresh = refresh;
    co_await SecureStore::instance().write(kAccessKey, access);
    co_await SecureStore::instance().write(kRefreshKey, refresh);
    scheduleProactiveRefresh();
}

void VovOda::startRefreshTimer(std::chrono::milliseconds delay)
{
    // One timer serves both the proactive refresh and the retries. It is connected only on
    // creation; connecting at each start would launch several refreshes per timeout.
    if (!m_refreshTimer) {
        m_refreshTimer = Clock::instance().createTimer();
        connect(m_refreshTimer.get(), &ClockTimer::timeout, this,
                [this] { detach(refresh(), lcApi(), "scheduled refresh"); });
    }
    m_refreshTimer->start(delay);
}

void VovOda::scheduleProactiveRefresh()
{
    // Stopped even if no new start follows, so a token without a readable expiry does not inherit
    // its predecessor's schedule.
    if (m_refreshTimer)
        m_refreshTimer->stop();
    if (!m_access || !hasSession() || m_background)
        return;
    const auto exp = tokenExpiry(*m_access);
    if (!exp)
        return;
    // With 3600 s left the delay is 3,540,000 ms. With less than 90 s left, or an expiry already
    // past, the 30 s floor applies.
    const qint64 renewAtMs = *exp * 1000 - std::chrono::milliseconds(kRenewBeforeExpiry).count();
    const qint64 delayMs = renewAtMs - Clock::instance().now().toMSecsSinceEpoch();
    startRefreshTimer(std::max(std::chrono::milliseconds(delayMs),
                               std::chrono::milliseconds(kMinProactiveDelay)));
}

void VovOda::scheduleRetry()
{
    if (m_background || !hasSession())
        return;
    startRefreshTimer(m_retryDelay);
    // Doubled after the start, so successive failures wait 20, 40, 80, 160 and then 300 s until a
    // successful refresh resets the delay.
    m_retryDelay = std::min<std::chrono::milliseconds>(m_retryDelay * 2, kMaxRetryDelay);
}

QCoro::Task<> VovOda::clear()
{
    if (m_refreshTimer)
        m_refreshTimer->stop();
    // Dropped before the store is awaited, so the session is over in memory even while the
    // deletion runs or if it fails.
    m_access.reset();
    m_refresh.reset();
    clearCache();
    try {
        co_await SecureStore::instance().remove(kAccessKey);
        co_await SecureStore::instance().remove(kRefreshKey);
    } catch (const SecureStoreError &e) {
        qCWarning(lcApi) << "stored session not deleted:" << e.what();
    }
}

void VovOda::clearCache()
{
    try {
        Prefs::instance().removeByPrefix(u"cache:"_s);
    } catch (const std::exception &e) {
        qCWarning(lcApi) << "cache not cleared:" << e.what();
    }
}

QCoro::Task<> VovOda::logout()
{
    Json body = Json::object();
    // Copied into the body before clear() drops it; without a refresh token the field is JSON
    // null.
    body["refresh_token"] = m_refresh ? Json(m_refresh->toStdString()) : Json(nullptr);
    // The local session ends whatever the server says, also without a network.
    co_await send(Request("POST", u"/auth/logout"_s, std::make_shared<const Json>(body)), false);
    co_await clear();
}

QCoro::Task<Json> VovOda::exchange(QString code, QString verifier, QString platform)
{
    Json body = Json::object();
    body["code"] = code.toStdString();
    body["code_verifier"] = verifier.toStdString();
    body["platform"] = platform.toStdString();
    body["device"] = "";
    const Response response = co_await send(
        Request("POST", u"/auth/exchange"_s, std::make_shared<const Json>(body)), false);
    // Unlike refresh(), a failure here is thrown and not retried, with status 0 when no answer
    // arrived.
    if (!response.ok())
        throw HttpError(response.status, response.body);
    const Json answer = api::decodeAnswer(response.body).value_or(Json());
    const auto pair = tokenPair(answer);
    if (!pair)
        throw std::runtime_error("the exchange answer holds no token pair");
    co_await saveTokens(pair->first, pair->second);
    // The whole answer is returned, once the pair is stored, so the caller can read its other
    // fields.
    co_return answer;
}

} // namespace velto::core
