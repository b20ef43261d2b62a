/*
 * Holds the state behind the Home screen and keeps it in step with the account, the feature set,
 * the usage data and the "/home" summary. Signals from those sources lead to rebuild, which
 * recomputes the cached maps and then emits changed; values such as today and tip are worked out
 * on each read. Loads run as coroutines numbered by m_generation, so only the newest one may
 * change the state. HomeWorkCount and HomeSummary are shared by the whole process and reach the
 * screen through their signals. The introduction tour is considered after each rebuild and
 * whenever the screen's on-top state changes.
 */
#include "features/home/home_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/features/feature_usage.h"
#include "core/features/features_controller.h"
#include "core/format/dates.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/network_status.h"
#include "core/notifications/notification_center.h"
#include "core/session_scope.h"
#include "core/settings/app_settings.h"
#include "features/home/feature_kit.h"
#include "features/home/feature_tiles.h"
#include "features/home/home_rules.h"
#include "widgets/nav_state.h"
#include "widgets/onboarding_tour.h"

#include <QLoggingCategory>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::home {
namespace {

Q_LOGGING_CATEGORY(lcHome, "velto.home")

core::VovOda *g_homeApi = nullptr;
// Empty until setSource is called; until then HomeWorkCount::refresh does nothing.
HomeWorkCount::Source g_workSource;

// The tier that decides the role label: the feature set's context, else the account's.
QString homeTier()
{
    const auto &context = core::FeaturesController::instance().featureSet().context;
    // A text tier in the context wins even when it is empty; the account's is asked only when the
    // context has none. With neither, the result is an empty string, which roleLabel accepts.
    if (context && context->is_object()) {
        const auto it = context->find("tier");
        if (it != context->end() && it->is_string())
            return QString::fromStdString(it->get<std::string>());
    }
    const auto &me = core::AuthController::instance().me();
    return me && me->tier ? *me->tier : QString();
}

QCoro::Task<> homeCountWork(HomeWorkCount::Source source)
{
    // The source is a by-value parameter and so lives in the coroutine's frame: a setSource during
    // the wait cannot destroy the function being awaited. An answer without a value leaves the old
    // count standing.
    const std::optional<int> count = co_await source();
    if (count)
        HomeWorkCount::instance().setCount(*count);
}

} // namespace

// --- The work count

HomeWorkCount &HomeWorkCount::instance()
{
    // The lambda runs once, so the session reset is registered once. The object is never deleted,
    // which keeps the captured pointer valid for as long as the reset may run.
    static HomeWorkCount *count = [] {
        auto *made = new HomeWorkCount;
        // The count is the signed-in user's: nothing of it survives a change of user.
        core::SessionScope::instance().add(u"home work count"_s, [made] { made->setCount(0); });
        return made;
    }();
    return *count;
}

void HomeWorkCount::setCount(int count)
{
    // Clamped before the comparison, so -3 on a count of 0 is no change and sends no signal.
    count = std::max(0, count);
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}

void HomeWorkCount::setSource(Source source)
{
    g_workSource = std::move(source);
}

void HomeWorkCount::refresh()
{
    if (g_workSource)
        core::detach(homeCountWork(g_workSource), lcHome(), "HomeWorkCount.refresh");
}

// --- The summary's staleness

HomeSummary &HomeSummary::instance()
{
    static HomeSummary summary;
    return summary;
}

// --- The screen

HomeScreenState::HomeScreenState(QObject *parent) : QObject(parent)
{
    auto &auth = core::AuthController::instance();
    auto &features = core::FeaturesController::instance();
    auto &usage = core::FeatureUsage::instance();
    connect(&auth, &core::AuthController::stateChanged, this, &HomeScreenState::rebuild);
    connect(&features, &core::FeaturesController::featureSetChanged, this,
            &HomeScreenState::rebuild);
    // A change in usage rebuilds only the grid; the explorer keeps its order of tiles until the
    // next full rebuild.
    connect(&usage, &core::FeatureUsage::revisionChanged, this, &HomeScreenState::rebuildMostUsed);
    connect(&core::AppSettings::instance(), &core::AppSettings::tipsSeenChanged, this,
            &HomeScreenState::changed);
    connect(&HomeWorkCount::instance(), &HomeWorkCount::countChanged, this,
            &HomeScreenState::workCountChanged);
    connect(&HomeSummary::instance(), &HomeSummary::invalidated, this, &HomeScreenState::reload);
    connect(&core::AppForeground::instance(), &core::AppForeground::foregroundChanged, this,
            [this] {
                // The signal comes for both directions, and only the return to the foreground
                // matters. It renews the two side counts but does not load the summary again.
                if (!core::AppForeground::instance().isForeground())
                    return;
                refreshSide();
                Q_EMIT resumed();
            });
    // The connections above come first, so that a revision change caused by this call is heard.
    usage.ensureLoaded();
    // Runs before the summary is requested, so the tiles already known are there while the network
    // is still busy.
    rebuild();
    refreshSide();
    core::detach(loadSummary(), lcHome(), "HomeScreen.load");
}

HomeScreenState::~HomeScreenState() = default;

void HomeScreenState::useApi(core::VovOda *api)
{
    g_homeApi = api;
}

core::VovOda &HomeScreenState::api() const
{
    // The pointer is shared by all instances and not owned; null goes back to the common client.
    return g_homeApi ? *g_homeApi : core::VovOda::instance();
}

QVariantMap HomeScreenState::header() const
{
    const QDateTime now = core::Clock::instance().now().toLocalTime();
    const auto &me = core::AuthController::instance().me();
    QString greeting;
    if (m_summary) {
        const core::Json &server = core::memberOf(*m_summary, "greeting");
        if (server.is_string())
            greeting = QString::fromStdString(server.get<std::string>());
    }
    // The server's greeting is preferred, and the local hour fills in when it is missing, empty or
    // not a text: at 14:00 that is "Selamat siang".
    if (greeting.isEmpty())
        greeting = greetingFor(now.time().hour());
    // Skipping empty sections makes repeated spaces harmless: the first word is taken, not a gap.
    const QString firstName =
        me ? me->user.name.trimmed().section(QChar(u' '), 0, 0, QString::SectionSkipEmpty)
           : QString();
    return {
        {u"date"_s, core::Dates::indonesian().toString(now.date(), u"dddd, d MMMM"_s)},
        {u"greeting"_s, greeting + u", "_s + firstName},
        {u"initials"_s, me ? me->user.initials() : QString()},
        {u"picture"_s, me && me->user.picture ? *me->user.picture : QString()},
    };
}

bool HomeScreenState::skeleton() const
{
    const auto &set = core::FeaturesController::instance().featureSet();
    if (!core::AuthController::instance().me())
        return true;
    // The placeholder stays only while a load runs, nothing has come from the server and at most
    // six features are visible. With seven or more the tiles are shown during the load. This reads
    // m_keys, which must be current.
    return set.loading && !set.fromServer && m_keys.size() <= 6;
}

QVariantMap HomeScreenState::today() const
{
    const auto &me = core::AuthController::instance().me();
    // Loading counts only without a summary, so a refresh does not replace a card that is already
    // shown.
    return todayCard(m_summary.get(), m_loading && !m_summary, m_keys.contains(u"absensi"_s),
                     me ? &*me : nullptr, homeTier());
}

QString HomeScreenState::feedState() const
{
    // Tested first, so a summary once shown stays "ready" through later loads and failures.
    if (m_summary)
        return u"ready"_s;
    return m_error.isEmpty() ? u"loading"_s : u"error"_s;
}

QVariantMap HomeScreenState::tip() const
{
    // Until the features are known, a tip could be passed over merely because its key has not
    // arrived, and a later one shown in its place.
    if (skeleton())
        return {};
    const QStringList keys = m_keys;
    return firstTip(QSet<QString>(keys.begin(), keys.end()),
                    core::AppSettings::instance().tipsSeen());
}

int HomeScreenState::workCount() const
{
    return HomeWorkCount::instance().count();
}

void HomeScreenState::setWorkCount(int count)
{
    HomeWorkCount::instance().setCount(count);
}

void HomeScreenState::setShownOnTop(bool onTop)
{
    if (onTop == m_onTop)
        return;
    m_onTop = onTop;
    Q_EMIT changed();
    maybeTour();
}

void HomeScreenState::rebuild()
{
    const std::vector<core::AppFeature> visible = visibleFeaturesNow();
    // The keys are refilled before skeleton() is asked, because it judges by their number. The
    // changed signal comes after all the maps are filled, so a reader never meets half of an
    // update.
    m_keys.clear();
    for (const core::AppFeature &feature : visible)
        m_keys << feature.key;
    m_explore.clear();
    if (!skeleton()) {
        for (const ExploreGroup &group : home::explore(visible, core::FeatureUsage::instance())) {
            // ExploreGroup carries the category only as text, so the enum value is taken from its
            // first tile; explore skips categories without candidates.
            const core::AppFeature probe = group.tiles.front();
            const auto &info = core::FeatureRegistry::categoryInfo(probe.category);
            m_explore.append(QVariantMap{
                {u"category"_s, group.category},
                {u"label"_s, info.label},
                {u"glyph"_s, categoryGlyph(probe.category)},
                {u"colorLight"_s, info.light},
                {u"colorDark"_s, info.dark},
                {u"count"_s, group.count},
                {u"tiles"_s, tilesOf(group.tiles)},
            });
        }
    }
    if (m_summary) {
        m_feed = homeFeed(*m_summary);
        m_motivation = motivationCard(*m_summary);
    } else {
        m_feed.clear();
        m_motivation = {{u"show"_s, false}};
    }
    rebuildMostUsed();
    Q_EMIT changed();
    maybeTour();
}

void HomeScreenState::rebuildMostUsed()
{
    const std::vector<core::AppFeature> visible = visibleFeaturesNow();
    const MostUsed grid = home::mostUsed(visible, core::FeatureUsage::instance());
    m_mostUsed = {
        {u"tiles"_s, tilesOf(grid.tiles)},
        {u"allTile"_s, grid.allTile},
        {u"allCount"_s, int(visible.size())},
    };
    Q_EMIT mostUsedChanged();
}

QCoro::Task<> HomeScreenState::loadSummary()
{
    // Each load takes the next number, which makes any load still under way stale. If load 1 is
    // waiting when a reload starts load 2, the answer to 1 is dropped whenever it arrives.
    return fetchSummary(++m_generation);
}

QCoro::Task<> HomeScreenState::fetchSummary(quint64 generation)
{
    QPointer<HomeScreenState> self(this);
    m_loading = true;
    Q_EMIT changed();
    std::optional<core::Json> answer;
    QString error;
    try {
        core::Json got = co_await api().get(u"/home"_s);
        // An answer that is not an object becomes an empty one and counts as loaded, so the feed
        // shows no cards rather than an error.
        answer = got.is_object() ? std::move(got) : core::Json::object();
    } catch (const std::exception &e) {
        error = core::friendlyError(e);
    }
    // The object may have been destroyed during the wait, so self is tested before any member is
    // read. A stale load also leaves m_loading alone, since that now belongs to the newer one.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    if (answer) {
        showSummary(std::move(*answer));
        co_return;
    }
    qCWarning(lcHome) << "home summary not loaded";
    // A refresh that fails keeps the summary shown; only a first load shows the error.
    m_error = m_summary ? QString() : error;
    rebuild();
}

void HomeScreenState::showSummary(core::Json summary)
{
    m_loading = false;
    m_summary = std::make_unique<core::Json>(std::move(summary));
    m_error.clear();
    // The chat badge changes only with a new summary; a failed load leaves the last count on it.
    core::NavBadges::instance().set(u"chat"_s, chatUnread(*m_summary));
    rebuild();
    qCDebug(lcHome).noquote() << "summary shown, today card:"
                              << today().value(u"state"_s).toString()
                              << "explorer categories:" << m_explore.size();
}

void HomeScreenState::reload()
{
    core::detach(loadSummary(), lcHome(), "HomeScreen.reload");
}

void HomeScreenState::refreshSide()
{
    core::detach(core::NotificationCenter::instance().refreshCount(), lcHome(),
                 "HomeScreen.unreadCount");
    HomeWorkCount::instance().refresh();
}

void HomeScreenState::refreshAll()
{
    // One full refresh at a time: runRefreshAll sets the flag before its first wait, so a second
    // request made meanwhile is ignored.
    if (m_refreshing)
        return;
    core::detach(runRefreshAll(), lcHome(), "HomeScreen.refreshAll");
}

QCoro::Task<> HomeScreenState::runRefreshAll()
{
    QPointer<HomeScreenState> self(this);
    m_refreshing = true;
    Q_EMIT changed();
    // QCoro tasks start when they are called, so summary, account and features load side by side;
    // the waits below only collect them. The side counts are not waited for.
    QCoro::Task<> summary = loadSummary();
    Q_EMIT refreshRequested();
    refreshSide();
    QCoro::Task<> account = core::AuthController::instance().loadMe();
    QCoro::Task<> features = core::FeaturesController::instance().refresh(true);
    co_await account;
    co_await features;
    co_await summary;
    if (!self)
        co_return;
    m_refreshing = false;
    Q_EMIT changed();
}

void HomeScreenState::acknowledgeTip(const QString &id)
{
    core::AppSettings::instance().markTipSeen(id);
}

void HomeScreenState::useTip(const QString &id, const QString &location)
{
    // Marked as seen before navigating, so the tip is spent even when it has no location to open.
    core::AppSettings::instance().markTipSeen(id);
    if (!location.isEmpty())
        FeatureKit::instance().push(location);
}

// --- The introduction tour, shown once per user the first time Home is on top

void HomeScreenState::maybeTour()
{
    if (m_tourAsked)
        return;
    const auto &me = core::AuthController::instance().me();
    const auto &set = core::FeaturesController::instance().featureSet();
    // The tour is given the visible keys, so it waits for an account and for a feature set that is
    // either from the server or no longer loading. m_tourAsked stays false, and the next call
    // tries again.
    if (!me || (set.loading && !set.fromServer))
        return;
    // Set before the tourDone check, so that for a user who has had the tour, later rebuilds stop
    // at the first test.
    m_tourAsked = true;
    if (core::AppSettings::instance().tourDone(me->user.sub))
        return;
    m_tourTimer = core::Clock::instance().createTimer();
    connect(m_tourTimer.get(), &core::ClockTimer::timeout, this, &HomeScreenState::tourDue);
    m_tourTimer->start(600ms);
}

void HomeScreenState::tourDue()
{
    // Read again because the account and the screen on top may have changed during the 600 ms
    // since maybeTour started the timer.
    const auto &me = core::AuthController::instance().me();
    if (!me || !m_onTop) {
        // Covered or gone: the next rebuild asks again.
        m_tourAsked = false;
        return;
    }
    const QStringList keys = m_keys;
    // At info level: program tests wait for it to close the tour before they go on.
    qCInfo(lcHome) << "introduction tour shown";
    core::OnboardingTour::instance().show(QSet<QString>(keys.begin(), keys.end()),
                                          me->user.internal || me->user.admin, me->user.sub);
}

} // namespace velto::home

#include "moc_home_screen_state.cpp"
