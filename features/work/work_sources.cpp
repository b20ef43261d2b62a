#include "features/work/work_sources.h"

#include "core/api/vov_oda.h"
#include "core/auth/auth_controller.h"
#include "core/qml_singleton.h"
#include "features/work/work_log.h"
#include "features/work/work_source_kinds.h"
#include "widgets/nav_state.h"

#include <QCoroTask>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace velto::work {

namespace {

struct WorkCount
{
    int total = 0;
    int urgent = 0;
};

// One source's share of the badge: nothing when it fails or does not apply.
QCoro::Task<WorkCount> workCountOf(WorkSource *source)
{
    WorkCount count;
    try {
        const WorkItems items = co_await source->load();
        if (!items)
            co_return count;
        count.total = static_cast<int>(items->size());
        for (const WorkItem &item : *items)
            count.urgent += isUrgent(item.urgency) ? 1 : 0;
    } catch (const std::exception &e) {
        qCWarning(lcWork) << "work source" << source->key() << "failed:" << e.what();
    }
    co_return count;
}

} // namespace

WorkSources &WorkSources::instance()
{
    static WorkSources sources;
    return sources;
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
    // Start every load before waiting for any, so that their requests overlap.
    std::vector<QCoro::Task<WorkCount>> loads;
    for (const auto &source : sources) {
        if (source->enabled(me))
            loads.push_back(workCountOf(source.get()));
    }
    WorkCount sum;
    for (auto &load : loads) {
        const WorkCount count = co_await std::move(load);
        sum.total += count.total;
        sum.urgent += count.urgent;
    }
    core::NavBadges::instance().set(u"work"_s, sum.urgent);
    if (self && sum.total != self->m_total) {
        self->m_total = sum.total;
        Q_EMIT self->totalChanged();
    }
    co_return sum.total;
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
