#include "features/work/work_sources.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/offline_collection.h"
#include "core/qml_singleton.h"
#include "core/session_scope.h"
#include "features/home/announcements/announcements_api.h"
#include "features/notes/notes_store.h"
#include "features/reminders/reminders_store.h"
#include "features/work/work_log.h"
#include "features/work/work_source_kinds.h"
#include "widgets/nav_state.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QStringList>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

namespace {

struct WorkCount
{
    int total = 0;
    int urgent = 0;
    // The load failed: the count is no news about the source's items.
    bool failed = false;
};

// One source's share of the badge: nothing when it fails or does not apply. held: from what the
// source already holds (see WorkSource::loadHeld).
QCoro::Task<WorkCount> workCountOf(WorkSource *source, bool held = false)
{
    WorkCount count;
    try {
        WorkItems items;
        if (held)
            items = co_await source->loadHeld();
        else
            items = co_await source->load();
        if (!items)
            co_return count;
        count.total = static_cast<int>(items->size());
        for (const WorkItem &item : *items)
            count.urgent += isUrgent(item.urgency) ? 1 : 0;
    } catch (const std::exception &e) {
        qCWarning(lcWork) << "work source" << source->key() << "failed:" << e.what();
        count.failed = true;
    }
    co_return count;
}

} // namespace

WorkSources &WorkSources::instance()
{
    static WorkSources sources;
    return sources;
}

WorkSources::WorkSources()
{
    // The local stores change without a refresh (a sync lands, an item is finished elsewhere in
    // the program): the badge follows them, as the Work tab does.
    for (core::OfflineCollection *store :
         {static_cast<core::OfflineCollection *>(&reminders::RemindersStore::instance()),
          static_cast<core::OfflineCollection *>(&notes::NotesStore::instance())})
        connect(store, &core::OfflineCollection::changed, this, &WorkSources::onLocalChange);
    // An announcement read or archived elsewhere (its screen, a notification) changes what the
    // announcements source finds: its share is counted again, so that the badge and Home's work
    // count follow without waiting for Home's next refresh.
    connect(&home::announcements::AnnouncementsEvents::instance(),
            &home::announcements::AnnouncementsEvents::changed, this, [this] {
                if (!m_counts.contains(u"announcements"_s))
                    return;
                core::detach(recountOne(u"announcements"_s), lcWork(), "work recount");
            });
    // Nothing counted for one user is published for the next.
    core::SessionScope::instance().add(u"work counts"_s, [this] {
        m_counts.clear();
        m_notedDuringRefresh.clear();
        if (m_total != 0) {
            m_total = 0;
            Q_EMIT totalChanged();
        }
    });
}

void WorkSources::onLocalChange()
{
    // A refresh may have read the store before this change: it recounts when it ends.
    if (m_refreshing > 0) {
        m_changedDuringRefresh = true;
        return;
    }
    // A sync announces its start and its end, often together with other changes: one recount
    // a turn of the event loop is enough, and it reads only what the stores hold.
    if (m_recountQueued || m_counts.isEmpty())
        return;
    m_recountQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_recountQueued = false;
            core::detach(recountLocal(), lcWork(), "work recount");
        },
        Qt::QueuedConnection);
}

QCoro::Task<> WorkSources::recountLocal()
{
    QPointer<WorkSources> self(this);
    std::vector<std::unique_ptr<WorkSource>> sources = all(m_api);
    for (const auto &source : sources) {
        if (!source->isLocal() || !m_counts.contains(source->key()))
            continue;
        const WorkCount count = co_await workCountOf(source.get(), true);
        if (!self)
            co_return;
        // Signed out while the store was read: that count is no one's any more.
        if (!m_counts.contains(source->key()))
            co_return;
        m_counts.insert(source->key(), Count{count.total, count.urgent});
    }
    publish();
}

void WorkSources::noteLoaded(const QString &key, int total, int urgent)
{
    if (m_counts.isEmpty())
        return;
    m_counts.insert(key, Count{total, urgent});
    // A refresh under way may have read this source before: its answer for it is older.
    if (m_refreshing > 0)
        m_notedDuringRefresh.insert(key);
    publish();
}

QCoro::Task<> WorkSources::recountOne(QString key)
{
    QPointer<WorkSources> self(this);
    std::vector<std::unique_ptr<WorkSource>> sources = all(m_api);
    for (const auto &source : sources) {
        if (source->key() != key)
            continue;
        // A failed load keeps the share counted before, as the Work tab keeps a failed source's
        // items.
        WorkItems items;
        try {
            items = co_await source->load();
        } catch (const std::exception &e) {
            qCWarning(lcWork) << "work source" << key << "failed:" << e.what();
            co_return;
        }
        if (!self || !self->m_counts.contains(key))
            co_return;
        Count count;
        if (items) {
            count.total = static_cast<int>(items->size());
            for (const WorkItem &item : *items)
                count.urgent += isUrgent(item.urgency) ? 1 : 0;
        }
        self->m_counts.insert(key, count);
        self->publish();
    }
}

void WorkSources::publish()
{
    Count sum;
    for (const Count &count : std::as_const(m_counts)) {
        sum.total += count.total;
        sum.urgent += count.urgent;
    }
    core::NavBadges::instance().set(u"work"_s, sum.urgent);
    if (sum.total != m_total) {
        m_total = sum.total;
        Q_EMIT totalChanged();
    }
}

WorkSources *WorkSources::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<WorkSources>();
}

std::vector<std::unique_ptr<WorkSource>> WorkSources::all(core::VovOda *api)
{
    core::VovOda &client = api ? *api : core::VovOda::instance();
    std::vector<std::unique_ptr<WorkSource>> sources;
    sources.push_back(makeAbsensiWorkSource(client));
    sources.push_back(makeAnnouncementsWorkSource(client));
    sources.push_back(makeCenterApprovalsWorkSource(client));
    sources.push_back(makeCenterLettersWorkSource(client));
    sources.push_back(makeCenterDispositionsWorkSource(client));
    sources.push_back(makeCenterTasksWorkSource(client));
    sources.push_back(makeMailWorkSource(client));
    sources.push_back(makeRemindersWorkSource());
    sources.push_back(makeNotesWorkSource());
    return sources;
}

QCoro::Task<int> WorkSources::refreshWorkBadge(const core::Me *me)
{
    QPointer<WorkSources> self(this);
    std::vector<std::unique_ptr<WorkSource>> sources = all(m_api);
    ++m_refreshing;
    // Start every load before waiting for any, so that their requests overlap.
    std::vector<QCoro::Task<WorkCount>> loads;
    QStringList keys;
    for (const auto &source : sources) {
        if (source->enabled(me)) {
            loads.push_back(workCountOf(source.get()));
            keys.append(source->key());
        }
    }
    QHash<QString, Count> counts;
    int total = 0;
    for (std::size_t i = 0; i < loads.size(); ++i) {
        const WorkCount count = co_await std::move(loads[i]);
        const QString &key = keys.at(static_cast<qsizetype>(i));
        // A source that fails (offline, a server error) keeps what it counted before, as the Work
        // tab keeps a failed source's items: losing the connection does not make the work go
        // away. A source never counted before adds nothing.
        Count kept{count.total, count.urgent};
        if (count.failed)
            kept = self ? self->m_counts.value(key) : Count{};
        counts.insert(key, kept);
        total += kept.total;
    }
    if (!self)
        co_return total;
    // What the Work tab loaded while this refresh ran is fresher than what the refresh read.
    for (const QString &key : std::as_const(self->m_notedDuringRefresh)) {
        if (counts.contains(key) && self->m_counts.contains(key)) {
            total += self->m_counts.value(key).total - counts.value(key).total;
            counts.insert(key, self->m_counts.value(key));
        }
    }
    if (self->m_refreshing == 1)
        self->m_notedDuringRefresh.clear();
    self->m_counts = std::move(counts);
    self->publish();
    if (--self->m_refreshing == 0 && self->m_changedDuringRefresh) {
        self->m_changedDuringRefresh = false;
        self->onLocalChange();
    }
    co_return total;
}

void WorkSources::refresh()
{
    countSignedIn();
}

QCoro::Task<std::optional<int>> WorkSources::countSignedIn()
{
    const auto &me = core::AuthController::instance().me();
    if (!me)
        co_return std::nullopt;
    // The account is copied: a sign-out during the loads must not pull it away.
    const core::Me account = *me;
    co_return co_await refreshWorkBadge(&account);
}

} // namespace velto::work

#include "moc_work_sources.cpp"
