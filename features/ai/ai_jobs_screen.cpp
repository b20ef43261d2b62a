/*
 * Holds the state of two job screens, the list and the page of one job. AiJobsState loads as soon
 * as it is built, while AiJobDetailState waits for an id. In both, the timer only calls load(),
 * and a successful load() restarts it while there is an active job to follow. After a failure the
 * detail page retries by itself. It also cancels its job and opens the job's files and thread.
 */
#include "features/ai/ai_jobs_screen.h"

#include "core/api/api_exception.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/ui/external_links.h"
#include "core/ui/remote_file.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_cards.h"
#include "features/ai/ai_clients.h"
#include "features/ai/ai_jobs.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_message_model.h"

#include <nlohmann/json.hpp>

#include <QPointer>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

AiJobsState::AiJobsState(QObject *parent) : AiJobsState(screenApi(), parent) {}

AiJobsState::AiJobsState(AiApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_timer(core::Clock::instance().createTimer())
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { load(); });
    // The list needs no id, so the first request starts here, without waiting for the view.
    load();
}

// Out of line, as for the card, so that the timer's type is complete where it is deleted.
AiJobsState::~AiJobsState() = default;

QVariantList AiJobsState::jobs() const
{
    QVariantList out;
    // Before the first successful load the view gets an empty list, the same as for a user without
    // jobs.
    if (m_jobs) {
        for (const AiJob &job : *m_jobs)
            out.append(jobRow(job));
    }
    return out;
}

bool AiJobsState::isPolling() const
{
    return m_timer->isActive();
}

void AiJobsState::reload()
{
    load();
}

void AiJobsState::open(const QString &jobId) const
{
    openJobPage(jobId);
}

QCoro::Task<> AiJobsState::load()
{
    QPointer<AiJobsState> self(this);
    try {
        const auto reply = co_await m_api.jobs();
        if (!self)
            co_return;
        // No reply is kept apart from an error: it sets m_notSupported and leaves m_error and the
        // known jobs as they were.
        if (!reply) {
            m_notSupported = true;
            Q_EMIT changed();
            co_return;
        }
        std::vector<AiJob> jobs;
        for (const core::Json &j : json::listOf(*reply, "jobs"))
            jobs.push_back(AiJob::fromJson(j));
        // Replaced in one step after all entries were read, so an exception while reading them
        // keeps the previous list.
        m_jobs = std::move(jobs);
        m_error.clear();
        m_timer->stop();
        // One active job is enough to keep refreshing the whole list; when all have finished, the
        // timer stays stopped.
        if (std::any_of(m_jobs->begin(), m_jobs->end(), [](const AiJob &j) { return j.active(); }))
            m_timer->start(kPoll);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // No timer: refreshing waits for the user after a failure.
        m_error = core::friendlyError(e);
    }
    Q_EMIT changed();
}

AiJobDetailState::AiJobDetailState(QObject *parent) : AiJobDetailState(screenApi(), parent) {}

AiJobDetailState::AiJobDetailState(AiApi &api, QObject *parent)
    : QObject(parent), m_api(api), m_timer(core::Clock::instance().createTimer())
{
    connect(m_timer.get(), &core::ClockTimer::timeout, this, [this] { load(); });
}

AiJobDetailState::~AiJobDetailState() = default;

void AiJobDetailState::setJobId(const QString &id)
{
    if (id == m_jobId)
        return;
    m_jobId = id;
    // The old job and its error go before the signals, so the page is empty, not stale, until the
    // new job arrives.
    m_job.reset();
    m_error.clear();
    Q_EMIT jobIdChanged();
    Q_EMIT changed();
    if (!id.isEmpty())
        load();
}

QVariantMap AiJobDetailState::job() const
{
    if (!m_job)
        return {};
    // Starts from the row the list uses and adds what only the page shows. It is built anew on
    // every read from m_job and m_dark, so a caller should read it once and keep the result.
    QVariantMap row = jobRow(*m_job);
    const QString text = m_job->text();
    row[u"text"_s] = text;
    row[u"blocks"_s] = blocksFor(text, m_dark);
    row[u"steps"_s] = stepRows(m_job->steps);
    row[u"stepSummary"_s] = stepSummaryMap(m_job->steps, m_job->active());
    row[u"files"_s] = fileRows(m_job->files(m_api.client()));
    row[u"sources"_s] = sourceRows(m_job->sources(), true);
    return row;
}

bool AiJobDetailState::isPolling() const
{
    return m_timer->isActive();
}

void AiJobDetailState::reload()
{
    if (!m_jobId.isEmpty())
        load();
}

QCoro::Task<> AiJobDetailState::load()
{
    QPointer<AiJobDetailState> self(this);
    // Kept to compare after the wait, as the page may have been given another job by then.
    const QString id = m_jobId;
    try {
        const auto reply = co_await m_api.job(id);
        if (!self || id != m_jobId)
            co_return;
        if (!reply) {
            m_error = u"Pekerjaan tidak ditemukan atau server belum mendukung pekerjaan latar."_s;
            Q_EMIT changed();
            co_return;
        }
        core::Json laid{{"jobId", id.toStdString()}};
        // A reply that is no object adds nothing, and the job is then built from its id alone.
        if (reply->is_object())
            laid.update(*reply);
        m_job = AiJob::fromJson(laid);
        m_error.clear();
        m_timer->stop();
        if (m_job->active())
            m_timer->start(kPoll);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // m_job is left as it was, so a result already on the page stays readable next to the
        // error while the retry waits.
        m_error = core::friendlyError(e);
        m_timer->stop();
        m_timer->start(kRetry);
    }
    Q_EMIT changed();
}

void AiJobDetailState::cancel()
{
    // A second press while a cancel is under way does nothing, and neither does one on a job that
    // is no longer active.
    if (!m_cancelling && m_job && m_job->active())
        cancelJob();
}

QCoro::Task<> AiJobDetailState::cancelJob()
{
    QPointer<AiJobDetailState> self(this);
    // Set before the first suspension, so the guard in cancel() already holds when that call
    // returns.
    m_cancelling = true;
    Q_EMIT changed();
    try {
        co_await m_api.cancelJob(m_jobId);
        // Awaited rather than just started, so m_cancelling stays set until the job's new state
        // has been read. Self is tested first because the page may have closed during the request.
        if (self)
            co_await load();
    } catch (const core::ApiException &e) {
        // An API failure is shown in its own words; the broader handler below must stay second, or
        // it would take these too.
        if (self)
            Q_EMIT toast(e.message(), true);
    } catch (const std::exception &e) {
        if (self)
            Q_EMIT toast(core::friendlyError(e), true);
    }
    if (!self)
        co_return;
    // Reached after success and failure alike, so the button never stays blocked while the page
    // lives.
    m_cancelling = false;
    Q_EMIT changed();
}

void AiJobDetailState::shareFile(const QVariantMap &file)
{
    // The message callback can run after the page has closed, so it holds a guarded pointer
    // instead of this.
    QPointer<AiJobDetailState> self(this);
    core::openRemoteFile(m_api.client(), file.value(u"url"_s).toString(),
                         file.value(u"name"_s).toString(), true, [self](const QString &text) {
                             if (self)
                                 Q_EMIT self->toast(text, true);
                         });
}

void AiJobDetailState::editFile(const QVariantMap &file)
{
    const QString address = file.value(u"officeOpenUrl"_s).toString();
    // The address comes from the job's data, so it is checked before it is handed to another
    // application.
    if (!isOpenableLink(address, true)) {
        Q_EMIT toast(u"Tautan ini tidak dapat dibuka."_s, true);
        return;
    }
    (void)core::openExternal(address);
}

void AiJobDetailState::openThread() const
{
    // A job that belongs to no thread has nothing to open, and the call does nothing.
    if (m_job && m_job->threadId)
        openThreadPage(*m_job->threadId);
}

void AiJobDetailState::openFile(const QVariantMap &file)
{
    QPointer<AiJobDetailState> self(this);
    // Differs from shareFile() only in the flag, false here and true there.
    core::openRemoteFile(m_api.client(), file.value(u"url"_s).toString(),
                         file.value(u"name"_s).toString(), false, [self](const QString &text) {
                             if (self)
                                 Q_EMIT self->toast(text, true);
                         });
}

} // namespace velto::ai

#include "moc_ai_jobs_screen.cpp"
