/*
 * Shapes background jobs for display and follows a single job for its card. jobRow() flattens an
 * AiJob into the map the views read. In AiJobCardState a new id starts load(), and its outcome
 * decides whether the timer runs; the timer's timeout calls load() again. The title, row and hint
 * are derived on read from m_job and m_notFound, so changed() covers them all.
 */
#include "features/ai/ai_jobs.h"

#include "core/clock.h"
#include "core/format/formatters.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_limits.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include <cmath>

#include "widgets/velto_one_app_state.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

namespace {

// The tones of the kit's pill (Neutral, Ok, Warn, Bad, Info).
int jobPillTone(const AiJob &job)
{
    // The numbers are positions in the list above, so a job never gives 2 (Warn). The return after
    // the switch covers a value outside the enumerators.
    switch (jobTone(job)) {
    case JobTone::Ok:
        return 1;
    case JobTone::Bad:
        return 3;
    case JobTone::Info:
        return 4;
    case JobTone::Neutral:
        return 0;
    }
    return 0;
}

} // namespace

QString modeIcon(const std::optional<QString> &mode)
{
    for (const AiMode &m : aiModes) {
        if (mode && *mode == QStringView(m.id))
            return QString::fromUtf16(m.icon);
    }
    // Relies on "auto" staying the first entry of aiModes.
    return QString::fromUtf16(aiModes[0].icon);
}

QVariantMap jobRow(const AiJob &job)
{
    QString progressText = u"Sedang dikerjakan…"_s;
    // Progress is a fraction: 0.42 gives "42% selesai", and 0.125 rounds half up to 13. A known 0
    // reads "0% selesai", while no progress keeps the general text and is passed on as -1.
    if (job.progress)
        progressText = QString::number(std::lround(*job.progress * 100)) + u"% selesai"_s;
    return {{u"id"_s, job.id},
            {u"title"_s, job.title},
            {u"status"_s, job.statusLabel()},
            {u"tone"_s, jobPillTone(job)},
            {u"active"_s, job.active()},
            {u"succeeded"_s, job.succeeded()},
            {u"progress"_s, job.progress.value_or(-1.0)},
            {u"progressText"_s, progressText},
            {u"lastStep"_s, job.steps.empty() ? QString() : job.steps.back().label},
            {u"when"_s, job.createdAt ? core::relativeTime(*job.createdAt) : QString()},
            {u"modeIcon"_s, modeIcon(job.mode)},
            {u"threadId"_s, job.threadId.value_or(QString())},
            {u"error"_s, job.error.value_or(QString())}};
}

void openJobPage(const QString &jobId)
{
    // Without a router, or with an empty id, the call does nothing; openThreadPage() keeps the
    // same rule.
    core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
    if (router && !jobId.isEmpty())
        router->push(core::RouteTable::location(u"/ai/jobs"_s, {{u"id"_s, jobId}}));
}

void openThreadPage(const QString &threadId)
{
    core::SafeGoRouter *router = core::VeltoOneAppState::instance().router();
    if (router && !threadId.isEmpty())
        router->push(core::RouteTable::location(u"/ai"_s, {{u"thread"_s, threadId}}));
}

AiJobCardState::AiJobCardState(QObject *parent) : AiJobCardState(screenApi(), parent) {}

AiJobCardState::AiJobCardState(AiApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_timer(core::Clock::instance().createTimer())
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { load(); });
}

// Defined here because the header only declares ClockTimer, and unique_ptr needs the complete type
// to delete it.
AiJobCardState::~AiJobCardState() = default;

void AiJobCardState::setJobId(const QString &id)
{
    if (id == m_jobId)
        return;
    m_jobId = id;
    // Everything known about the old job is cleared before the signals, so a listener that reads
    // back at once never sees the old job under the new id. An empty id leaves the card idle.
    m_job.reset();
    m_notFound = false;
    m_timer->stop();
    Q_EMIT jobIdChanged();
    Q_EMIT changed();
    if (!id.isEmpty())
        load();
}

QString AiJobCardState::title() const
{
    if (m_notFound)
        return u"Pekerjaan latar"_s;
    return m_job ? m_job->title : u"Memuat pekerjaan…"_s;
}

QVariantMap AiJobCardState::job() const
{
    return m_job && !m_notFound ? jobRow(*m_job) : QVariantMap();
}

QString AiJobCardState::hint() const
{
    // A job the server no longer knows is shown as none.
    if (m_notFound || !m_job || m_job->active())
        return u"Anda akan mendapat notifikasi saat selesai · ketuk untuk detail"_s;
    return u"Ketuk untuk melihat hasil"_s;
}

bool AiJobCardState::isPolling() const
{
    return m_timer->isActive();
}

void AiJobCardState::reload()
{
    if (!m_jobId.isEmpty())
        load();
}

QCoro::Task<> AiJobCardState::load()
{
    QPointer<AiJobCardState> self(this);
    // Remembers which job was asked for: if the card moves from A to B meanwhile, the reply for A
    // no longer matches m_jobId and is dropped.
    const QString id = m_jobId;
    try {
        const auto reply = co_await m_api.job(id);
        if (!self || id != m_jobId)
            co_return;
        if (!reply) {
            m_notFound = true;
            m_timer->stop();
            Q_EMIT changed();
            co_return;
        }
        // The requested id is laid down first and the reply's keys go over it, so a reply without
        // "jobId" still gives a job that can be opened.
        core::Json laid{{"jobId", id.toStdString()}};
        if (reply->is_object())
            laid.update(*reply);
        // Copied before m_job is replaced, to notice the change. done() needs an active job before
        // and a finished one now; a job already finished at the first load does not emit it.
        const std::optional<AiJob> previous = m_job;
        m_job = AiJob::fromJson(laid);
        m_timer->stop();
        if (m_job->active())
            m_timer->start(kPoll);
        Q_EMIT changed();
        if (previous && previous->active() && !m_job->active())
            Q_EMIT done();
    } catch (...) {
        if (!self)
            co_return;
        // The failure is not shown: the card keeps what it had and asks again after kRetry.
        m_timer->stop();
        m_timer->start(kRetry);
    }
}

} // namespace velto::ai

#include "moc_ai_jobs.cpp"
