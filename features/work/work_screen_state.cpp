/*
 * Collects the open items of several work sources into one page with sections, counts, shortcuts
 * and a badge. start() loads the sources side by side; load() writes each outcome into m_state
 * under the source's key, and the getters compute what the page shows from there. Local store
 * changes, returning from another screen, item actions and pull to refresh lead back to load(),
 * mostly quietly. The coroutines hold a QPointer to the screen and test it after waiting, since
 * the page can close in the meantime.
 */
#include "features/work/work_screen_state.h"

#include "core/api/vov_oda.h"
#include "core/auth/auth_controller.h"
#include "core/auth/me.h"
#include "core/clock.h"
#include "core/features/feature_registry.h"
#include "core/format/dates.h"
#include "core/format/friendly_error.h"
#include "core/offline_collection.h"
#include "core/router/safe_go_router.h"
#include "core/ui/external_links.h"
#include "features/home/announcements/announcements_api.h"
#include "features/home/feature_tiles.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminders_store.h"
#include "features/work/work_log.h"
#include "features/work/work_sources.h"
#include "widgets/nav_state.h"
#include "widgets/velto_one_app_state.h"

#include <QPointer>
#include <QVariantMap>

#include <algorithm>
#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::work {

namespace {

core::VovOda *g_workApi = nullptr;
const core::Me *g_workMe = nullptr;
// Tells whether useMe() gave a user; without one the signed-in user counts.
bool g_workMeSet = false;

// The work features offered as shortcuts, most wanted first.
const QStringList &workShortcutKeys()
{
    static const QStringList keys{
        u"absensi"_s,  u"tasks"_s,      u"reimburse"_s,         u"letter_sign"_s,
        u"leave"_s,    u"timesheet"_s,  u"reimburse_approve"_s, u"absensi_manage"_s,
        u"projects"_s, u"asset_scan"_s,
    };
    return keys;
}

// Reads g_workApi when a screen is made, so useApi() has no effect on the sources of a screen that
// already exists.
std::vector<std::shared_ptr<WorkSource>> workDefaultSources()
{
    std::vector<std::shared_ptr<WorkSource>> sources;
    for (auto &source : WorkSources::all(g_workApi))
        sources.push_back(std::move(source));
    return sources;
}

const core::Me *workCurrentMe()
{
    if (g_workMeSet)
        return g_workMe;
    const auto &me = core::AuthController::instance().me();
    return me ? &*me : nullptr;
}

// Sorts by urgency, then dated items before undated ones, then the earlier date first. Two undated
// items of equal urgency compare as equal.
bool workItemBefore(const WorkItem &a, const WorkItem &b)
{
    if (a.urgency != b.urgency)
        return a.urgency < b.urgency;
    if (a.due.has_value() != b.due.has_value())
        return a.due.has_value();
    return a.due && *a.due < *b.due;
}

} // namespace

WorkScreenState::WorkScreenState(QObject *parent) : WorkScreenState(workDefaultSources(), parent) {}

WorkScreenState::WorkScreenState(std::vector<std::shared_ptr<WorkSource>> sources, QObject *parent)
    : QObject(parent), m_sources(std::move(sources)),
      m_debounce(core::Clock::instance().createTimer())
{
    // Every source gets its entry here, before any load: sections() dereferences the lookup
    // without testing it.
    for (const auto &source : m_sources)
        m_state.insert(source->key(), SourceState{});
    connect(m_debounce.get(), &core::ClockTimer::timeout, this, [this] {
        for (const auto &source : m_sources) {
            // Only local sources follow their stores this way; the quiet load keeps their rows in
            // place meanwhile.
            if (source->isLocal())
                load(source, true);
        }
    });
    connect(&core::VisibleFeatures::instance(), &core::VisibleFeatures::keysChanged, this,
            &WorkScreenState::shortcutsChanged);
}

WorkScreenState::~WorkScreenState()
{
    m_debounce->stop();
}

void WorkScreenState::useApi(core::VovOda *api)
{
    g_workApi = api;
}

void WorkScreenState::useMe(const core::Me *me)
{
    g_workMe = me;
    // Passing null goes back to the signed-in user; it does not mean "no user".
    g_workMeSet = me != nullptr;
}

QString WorkScreenState::dateText() const
{
    return core::Dates::indonesian().toString(core::Clock::instance().now().toLocalTime(),
                                              u"dddd, d MMMM"_s);
}

void WorkScreenState::setUrgentOnly(bool on)
{
    // The filter changes what is shown and loads nothing; the totals below ignore it.
    if (on == m_urgentOnly)
        return;
    m_urgentOnly = on;
    Q_EMIT changed();
}

int WorkScreenState::totalCount() const
{
    int total = 0;
    for (const SourceState &state : m_state) {
        if (!state.hidden)
            total += static_cast<int>(state.items.size());
    }
    return total;
}

int WorkScreenState::countOf(Urgency urgency) const
{
    int count = 0;
    for (const SourceState &state : m_state) {
        if (state.hidden)
            continue;
        count += static_cast<int>(
            std::count_if(state.items.begin(), state.items.end(),
                          [urgency](const WorkItem &item) { return item.urgency == urgency; }));
    }
    return count;
}

bool WorkScreenState::summaryLoading() const
{
    const bool anyLoading = std::any_of(m_state.begin(), m_state.end(), [](const auto &state) {
        return state.loading && !state.hidden;
    });
    // Once one source has brought items the summary shows numbers, even while others are still
    // loading.
    return anyLoading && totalCount() == 0;
}

std::vector<WorkItem> WorkScreenState::shownItems(const SourceState &state) const
{
    std::vector<WorkItem> shown;
    for (const WorkItem &item : state.items) {
        if (!m_urgentOnly || isUrgent(item.urgency))
            shown.push_back(item);
    }
    // A stable sort keeps the source's own order among items that compare as equal.
    std::stable_sort(shown.begin(), shown.end(), workItemBefore);
    return shown;
}

QVariantList WorkScreenState::sections() const
{
    QVariantList sections;
    for (const auto &source : m_sources) {
        const SourceState &state = *m_state.constFind(source->key());
        if (state.hidden)
            continue;
        const std::vector<WorkItem> shown = shownItems(state);
        // The skeleton is for a source that has nothing to show yet. A reload that already holds
        // items keeps showing them.
        const bool skeleton = state.error.isEmpty() && state.loading && state.items.empty();
        // A failed source keeps its section even without items, so that its error stays visible;
        // one that loaded with nothing to show is left out.
        if (state.error.isEmpty() && !skeleton && shown.empty())
            continue;
        QVariantList items;
        for (const WorkItem &item : shown) {
            items.append(QVariantMap{
                {u"id"_s, item.id},
                {u"title"_s, item.title},
                {u"subtitle"_s, item.subtitle},
                {u"glyph"_s, item.glyph},
                {u"overdue"_s, item.urgency == Urgency::Overdue},
                {u"amount"_s, item.amount.value_or(QString())},
                {u"actionLabel"_s, item.actionLabel.value_or(QString())},
                {u"busy"_s, m_busy.contains(item.id)},
            });
        }
        // The count is that of the filtered rows: with five items of which two are urgent, it is 2
        // while urgentOnly is on, though totalCount() still adds 5.
        sections.append(QVariantMap{
            {u"key"_s, source->key()},
            {u"title"_s, source->title()},
            {u"glyph"_s, source->glyph()},
            {u"colorLight"_s, source->colorLight()},
            {u"colorDark"_s, source->colorDark()},
            {u"count"_s, static_cast<int>(shown.size())},
            {u"hasAll"_s, source->allRoute().has_value() || source->allUrl().has_value()},
            {u"error"_s, state.error},
            {u"skeleton"_s, skeleton},
            {u"items"_s, items},
        });
    }
    return sections;
}

bool WorkScreenState::isEmpty() const
{
    const bool anyLoading = std::any_of(m_state.begin(), m_state.end(), [](const auto &state) {
        return state.loading && !state.hidden;
    });
    // Sections depend on the filter, so the page can be empty under urgentOnly while totalCount()
    // is above 0. A visible error counts as content.
    return !anyLoading && sections().isEmpty();
}

QVariantList WorkScreenState::shortcuts() const
{
    QVariantList shortcuts;
    const auto &visible = core::VisibleFeatures::instance();
    for (const QString &key : workShortcutKeys()) {
        // Features that are unknown or switched off take no place: the next key moves up until
        // four tiles are found.
        if (shortcuts.size() == 4)
            break;
        const core::AppFeature *feature = core::FeatureRegistry::byKey(key);
        if (!feature || !visible.enabled(key))
            continue;
        shortcuts.append(home::tileOf(*feature));
    }
    return shortcuts;
}

void WorkScreenState::start()
{
    // A second call would connect the signals again and make every change load twice.
    if (m_started)
        return;
    m_started = true;
    loadAll();
    for (core::OfflineCollection *store :
         {&reminders::RemindersStore::instance(), &notes::NotesStore::instance()})
        connect(store, &core::OfflineCollection::changed, this, &WorkScreenState::onLocalChange);
    // An announcement read or archived on its own screen leaves the tab's section behind: it
    // loads again, quietly. One read here is reloaded by its own action already.
    connect(&home::announcements::AnnouncementsEvents::instance(),
            &home::announcements::AnnouncementsEvents::changed, this, [this] {
                for (const QString &id : std::as_const(m_busy)) {
                    if (id.startsWith(u"ann-"))
                        return;
                }
                for (const auto &source : m_sources) {
                    if (source->key() == u"announcements")
                        load(source, true);
                }
            });
}

QCoro::Task<> WorkScreenState::loadAll()
{
    // A QCoro task runs as soon as it is called, so the loads are all under way before the first
    // is awaited. The wait lasts as long as the slowest load, not the sum of them.
    std::vector<QCoro::Task<>> loads;
    for (const auto &source : m_sources)
        loads.push_back(load(source, false));
    for (auto &task : loads)
        co_await std::move(task);
}

// The source is taken by value: the shared pointer in the coroutine keeps it alive while the load
// waits, even if the screen goes.
QCoro::Task<> WorkScreenState::load(std::shared_ptr<WorkSource> source, bool quiet)
{
    QPointer<WorkScreenState> self(this);
    const QString key = source->key();
    if (!source->enabled(workCurrentMe())) {
        SourceState &state = m_state[key];
        state.hidden = true;
        state.loading = false;
        Q_EMIT changed();
        co_return;
    }
    // A quiet load never sets loading, so the page shows no skeleton and publishBadge() isn't held
    // back by it.
    if (!quiet) {
        m_state[key].loading = true;
        Q_EMIT changed();
    }
    WorkItems items;
    QString error;
    try {
        // A quiet reload of a local source follows its store's change: reading the store as it
        // is keeps that reload from syncing the store again, whose change would call it again.
        if (quiet && source->isLocal())
            items = co_await source->loadHeld();
        else
            items = co_await source->load();
    } catch (const std::exception &e) {
        error = core::friendlyError(e);
        // An empty error means success further down. Without this text, a failure with no message
        // would count as "no answer" and hide the section.
        if (error.isEmpty())
            error = core::friendlyError(QString());
        qCWarning(lcWork) << "work source" << key << "failed:" << e.what();
    }
    if (!self)
        co_return;
    SourceState &state = m_state[key];
    // Three outcomes: a failure keeps the items of the last good load beside the error, a list
    // replaces them, and no list at all hides the section. With 5 items held, a failed reload
    // still shows and counts 5.
    if (!error.isEmpty()) {
        state.error = error;
    } else if (items) {
        state.hidden = false;
        state.items = std::move(*items);
        state.error.clear();
    } else {
        state.hidden = true;
        state.items.clear();
        state.error.clear();
    }
    // Must come before publishBadge(), which does nothing while a visible source is marked as
    // loading.
    state.loading = false;
    // Home's work count and the badge count the same sources: they follow this fresher load.
    const int counted = state.hidden ? 0 : static_cast<int>(state.items.size());
    const int urgent = state.hidden
                           ? 0
                           : static_cast<int>(std::count_if(
                                 state.items.begin(), state.items.end(),
                                 [](const WorkItem &item) { return isUrgent(item.urgency); }));
    WorkSources::instance().noteLoaded(key, counted, urgent);
    qCDebug(lcWork).noquote() << "section" << key
                              << (state.hidden
                                      ? u"hidden"_s
                                      : u"%1 item(s)%2"_s.arg(state.items.size())
                                            .arg(state.error.isEmpty() ? u""_s : u", failed"_s));
    Q_EMIT changed();
    publishBadge();
}

void WorkScreenState::retry(const QString &sourceKey)
{
    for (const auto &source : m_sources) {
        // Not quiet, so loading is set; the old error stays on the page until the new outcome is
        // in.
        if (source->key() == sourceKey)
            load(source, false);
    }
}

void WorkScreenState::publishBadge() const
{
    // While other sources are still loading, their items are not counted yet: the badge would
    // drop to the few already in and climb back as the rest arrive. Each loaded source has set
    // its own share already (noteLoaded); the tab's own count follows once every source is in.
    const bool anyLoading = std::any_of(m_state.begin(), m_state.end(), [](const auto &state) {
        return state.loading && !state.hidden;
    });
    if (anyLoading)
        return;
    const int urgent = overdueCount() + todayCount();
    qCDebug(lcWork) << "badge" << urgent;
    core::NavBadges::instance().set(u"work"_s, urgent);
}

// The pointer leads into m_state and holds only until the next load of that source replaces its
// items, so callers use or copy it before anything waits. Without a match both parts are null.
std::pair<std::shared_ptr<WorkSource>, const WorkItem *>
WorkScreenState::find(const QString &itemId) const
{
    for (const auto &source : m_sources) {
        // The stored state itself: the item pointer outlives this loop.
        const auto state = m_state.constFind(source->key());
        if (state == m_state.constEnd())
            continue;
        for (const WorkItem &item : state->items) {
            if (item.id == itemId)
                return {source, &item};
        }
    }
    return {nullptr, nullptr};
}

void WorkScreenState::openItem(const WorkItem &item) const
{
    if (item.route) {
        // Only a route asks for a reload on return; an external link leaves the flag alone.
        m_reloadOnReturn = true;
        if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
            router->push(*item.route);
    } else if (item.url) {
        (void)core::openExternal(*item.url);
    }
}

void WorkScreenState::open(const QString &itemId)
{
    if (const auto [source, item] = find(itemId); item)
        openItem(*item);
}

void WorkScreenState::runAction(const QString &itemId)
{
    const auto [source, item] = find(itemId);
    // A busy item ignores further taps, so its action can't run twice at once.
    if (!item || m_busy.contains(itemId))
        return;
    // Without an action of its own, the button does the same as opening the item.
    if (!item->onAction) {
        openItem(*item);
        return;
    }
    // The item is copied into the coroutine, because the reload after the action replaces the list
    // it comes from.
    act(source, *item);
}

QCoro::Task<> WorkScreenState::act(std::shared_ptr<WorkSource> source, WorkItem item)
{
    QPointer<WorkScreenState> self(this);
    m_busy.insert(item.id);
    Q_EMIT changed();
    QString failure;
    try {
        co_await item.onAction();
        // A local source isn't reloaded here: its store's change does that through
        // onLocalChange(). When the action throws, the reload is skipped and the rows stay.
        if (self && !source->isLocal())
            co_await self->load(source, true);
    } catch (const std::exception &e) {
        failure = core::friendlyError(e);
    }
    if (!self)
        co_return;
    if (!failure.isEmpty())
        Q_EMIT actionFailed(failure);
    // The item stays busy until the reload is done, which also keeps the announcements listener in
    // start() from loading the same source a second time.
    m_busy.remove(item.id);
    Q_EMIT changed();
}

void WorkScreenState::openAll(const QString &sourceKey)
{
    for (const auto &source : m_sources) {
        if (source->key() != sourceKey)
            continue;
        // The route inside the app is preferred; the URL is used only when there is none.
        if (const auto route = source->allRoute()) {
            go(*route);
        } else if (const auto url = source->allUrl()) {
            (void)core::openExternal(*url);
        }
    }
}

void WorkScreenState::go(const QString &route)
{
    m_reloadOnReturn = true;
    if (core::SafeGoRouter *router = core::VeltoOneAppState::instance().router())
        router->push(route);
}

void WorkScreenState::onLocalChange()
{
    // The reload waits 300 ms after a store change instead of running inside the store's signal.
    m_debounce->start(300ms);
}

void WorkScreenState::returned()
{
    if (!m_started || !m_reloadOnReturn)
        return;
    // Cleared before the loads, so coming back again without having opened a route loads nothing.
    m_reloadOnReturn = false;
    for (const auto &source : m_sources)
        load(source, true);
}

void WorkScreenState::refresh()
{
    // One refresh at a time: a pull during a running one is ignored.
    if (m_refreshing)
        return;
    pullToRefresh();
}

QCoro::Task<> WorkScreenState::pullToRefresh()
{
    QPointer<WorkScreenState> self(this);
    m_refreshing = true;
    Q_EMIT changed();
    // The stores swallow their own sync failures; the sources load after the sync either way.
    auto reminders = reminders::RemindersStore::instance().sync();
    // Both syncs are started before either is awaited, so they run side by side.
    auto notes = notes::NotesStore::instance().sync();
    co_await std::move(reminders);
    co_await std::move(notes);
    // loadAll() reads m_sources at once, so the screen must still exist at this point.
    if (!self)
        co_return;
    co_await loadAll();
    if (!self)
        co_return;
    // The indicator goes only after the syncs and the loads that follow them have ended.
    m_refreshing = false;
    Q_EMIT changed();
}

} // namespace velto::work

#include "moc_work_screen_state.cpp"
