/*
 * Holds the current feature set and replaces it as the account, the cache and the server dictate.
 * setUserId publishes an empty or loading set, then queues the cache read and the first refresh.
 * Later refreshes come from the poll timer, the refusal hook or callers, and all go through
 * refresh, which lets one reload run at a time. Each change of state passes through setState,
 * which signals observers. Coroutines check after a wait that the controller still exists and the
 * user is the same before they touch the state.
 */
#include "core/features/features_controller.h"

#include "core/api/api_exception.h"
#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/json_parse.h"
#include "core/json_text.h"
#include "core/network_status.h"
#include "core/prefs.h"
#include "core/session_scope.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QUrlQuery>

#include <QCoroSignal>
#include <nlohmann/json.hpp>

Q_LOGGING_CATEGORY(lcFeatures, "velto.features")

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

constexpr qint64 kFreshSpacingMs = 30'000;

QString cacheKey(const QString &user)
{
    return u"features:"_s + user;
}

} // namespace

FeaturesController::FeaturesController(VovOda *api, QObject *parent)
    : QObject(parent), m_api(api), m_pollTimer(Clock::instance().createTimer())
{
    connect(m_pollTimer.get(), &ClockTimer::timeout, this,
            [this] { detach(checkFlags(), lcFeatures(), "feature flag check"); });
    // Installs the hook and the signed-out state. m_built is still false here, so the call gets
    // past the check for an unchanged id.
    setUserId(std::nullopt);
}

FeaturesController::~FeaturesController()
{
    // The hook captures this, so it must not remain installed after the controller is gone.
    VovOda::setFeatureDisabledHook(nullptr);
}

FeaturesController &FeaturesController::instance()
{
    static FeaturesController *controller = [] {
        auto *made = new FeaturesController;
        SessionScope::instance().add(u"features"_s, [made] { made->setUserId(std::nullopt); });
        return made;
    }();
    return *controller;
}

VovOda &FeaturesController::api() const
{
    return m_api ? *m_api : VovOda::instance();
}

void FeaturesController::setUserId(std::optional<QString> userId)
{
    // Reporting the same id again must not throw away a loaded set and start over.
    if (m_built && userId == m_userId)
        return;
    m_built = true;
    m_userId = std::move(userId);
    // Marks this call's queued load. After a quick change from A to B and back to A, the first
    // load would still match by id, but its generation is old and it is skipped.
    const quint64 generation = ++m_generation;
    m_pollTimer->stop();
    // The key named in the refusal is not used: the whole set is reloaded.
    VovOda::setFeatureDisabledHook(
        [this](const QString &) { detach(refresh(), lcFeatures(), "feature set reload"); });
    if (!m_userId) {
        setState(FeatureSet::empty());
        return;
    }
    m_pollTimer->start(kPollInterval, true);
    setState(FeatureSet::loadingSet());
    const QString user = *m_userId;
    // Runs from the event loop, so the caller returns with the loading set in place before the
    // cache is read.
    QMetaObject::invokeMethod(
        this,
        [this, generation, user] {
            if (generation != m_generation)
                return;
            loadCache(user);
            detach(refresh(), lcFeatures(), "feature set load");
        },
        Qt::QueuedConnection);
}

void FeaturesController::loadCache(const QString &user)
{
    try {
        const auto cached = Prefs::instance().text(cacheKey(user));
        // A set that already came from an answer is not replaced by the cached copy.
        if (!cached || m_userId != user || m_state.fromServer)
            return;
        const QByteArray bytes = cached->toUtf8();
        const Json answer = parseJsonOrThrow(bytes);
        // The cached set counts as coming from the server but stays marked as loading until
        // refresh settles it.
        setState(parse(answer, true));
    } catch (const std::exception &e) {
        qCDebug(lcFeatures) << "cached feature set ignored:" << e.what();
    }
}

QCoro::Task<> FeaturesController::refresh(bool fresh)
{
    if (!m_userId || !api().hasSession())
        co_return;
    const qint64 now = Clock::instance().monotonicMs();
    // Within 30 s of the last fresh request the call is not dropped, only downgraded: 10 s later
    // it goes on as a plain reload.
    if (fresh && m_lastFreshMs && now - *m_lastFreshMs < kFreshSpacingMs)
        fresh = false;
    if (m_refreshing) {
        co_await qCoro(this, &FeaturesController::refreshFinished);
        co_return;
    }
    m_refreshing = true;
    QPointer<FeaturesController> self(this);
    co_await reload(fresh);
    if (!self)
        co_return;
    m_refreshing = false;
    Q_EMIT refreshFinished();
}

QCoro::Task<> FeaturesController::reload(bool fresh)
{
    const std::optional<QString> user = m_userId;
    // Noted before the request is sent, so a failed fresh request also starts the 30 s spacing.
    if (fresh)
        m_lastFreshMs = Clock::instance().monotonicMs();
    QPointer<FeaturesController> self(this);
    try {
        QUrlQuery query;
        if (fresh)
            query.addQueryItem(u"fresh"_s, u"1"_s);
        const Json answer = co_await api().get(u"/me/features"_s, query);
        if (!self || m_userId != user)
            co_return;
        // Read before setState overwrites it. The version may come from the cached set, so a
        // change since the last run also reloads the account.
        const std::optional<QString> keptVersion = m_state.version;
        setState(parse(answer, false));
        // Written only after parse has accepted the answer. The replace handler keeps dump from
        // throwing on invalid UTF-8.
        Prefs::instance().setText(
            cacheKey(*user),
            QString::fromStdString(answer.dump(-1, ' ', false, Json::error_handler_t::replace)));
        const auto stale = answer.find("tokenStale");
        if (stale != answer.end() && stale->is_boolean() && stale->get<bool>()) {
            // The account is reloaded only once this refresh has finished. The branch below does
            // not wait for its account reload.
            co_await api().refresh();
            if (self && m_reloadAccount)
                co_await m_reloadAccount();
        } else if (keptVersion && keptVersion != m_state.version && m_reloadAccount) {
            detach(m_reloadAccount(), lcFeatures(), "account reload");
        }
        co_return;
    } catch (const ApiException &e) {
        // A 404 gives a set that is not from the server, so the local rules apply and checkFlags
        // stops asking.
        if (self && m_userId == user && e.status() == 404)
            setState(FeatureSet::empty());
        else
            qCDebug(lcFeatures) << "feature set not loaded:" << e.status();
    } catch (const std::exception &e) {
        qCDebug(lcFeatures) << "feature set not loaded:" << e.what();
    }
    // After other failures the contents stay, for example those of the cache, and only the loading
    // mark is cleared.
    if (self && m_userId == user && m_state.loading)
        setState(m_state.copyWith());
}

QCoro::Task<> FeaturesController::checkFlags()
{
    // Polling makes sense only with a server set to compare against, a session and the program in
    // the foreground.
    if (!m_userId || !api().hasSession() || !m_state.fromServer ||
        !AppForeground::instance().isForeground())
        co_return;
    const std::optional<QString> user = m_userId;
    QPointer<FeaturesController> self(this);
    try {
        const Json answer = co_await api().get(u"/me/features/version"_s);
        if (!self || m_userId != user)
            co_return;
        const auto flagsVersion = memberText(answer, "flagsVersion");
        if (!flagsVersion)
            co_return;
        // A held set without a flagsVersion compares as different, so it is reloaded too.
        if (*flagsVersion != m_state.flagsVersion)
            co_await refresh();
    } catch (const std::exception &e) {
        qCDebug(lcFeatures) << "flag version check failed:" << e.what();
    }
}

FeatureSet FeaturesController::parse(const Json &answer, bool loading) const
{
    FeatureSet set = FeatureSet::parse(answer, loading);
    // Beta keys are replaced before setState signals, so observers that rebuild on the signal read
    // the matching keys.
    FeatureRegistry::setBetaKeys(set.beta);
    return set;
}

void FeaturesController::setState(FeatureSet state)
{
    m_state = std::move(state);
    Q_EMIT featureSetChanged();
}

} // namespace velto::core

#include "moc_features_controller.cpp"
