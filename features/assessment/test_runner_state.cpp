/*
 * Runs one attempt from its first display until it is submitted, closed by the server or left. An
 * edit goes into m_answers or m_flagged and then into m_pending, from where a short per-question
 * delay sends it alone and a periodic flush sends what remains as a batch. Sequence numbers tell
 * whether a reply covers the latest edit, so a newer one stays queued. The countdown and event
 * times follow the server through values synced from its replies. goResult() and runLeave() set
 * m_closed, after which edits, ticks and late replies have no effect.
 */
#include "features/assessment/test_runner_state.h"

#include "core/api/api_exception.h"
#include "core/api_path.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/friendly_error.h"
#include "core/json_text.h"
#include "core/platform/desktop_window.h"
#include "core/platform/secure_screen.h"
#include "features/assessment/asm_handover.h"
#include "features/assessment/asm_log.h"
#include "features/assessment/assessment_api.h"

#include <QDateTime>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::assessment {

namespace {

// Waiting times before a change is sent: an answer waits longest, so a quick series of taps
// becomes one request, while a flag goes sooner. The third applies when a question changed again
// during its save.
constexpr int kAnswerDelayMs = 700;
constexpr int kFlagDelayMs = 250;
constexpr int kResaveDelayMs = 300;
// Interval of the fallback flush, which picks up changes and integrity events whose own request
// failed.
constexpr int kFlushMs = 12'000;
// Smallest gap between two automatic submits, so that a failing one is not repeated on each tick
// of the one-second timer.
constexpr qint64 kAutoSubmitGapMs = 10'000;

const QString kGenericError = u"Terjadi kesalahan. Coba lagi."_s;

} // namespace

TestRunnerState::TestRunnerState(QObject *parent)
    : QObject(parent), m_api(AssessmentApi::instance())
{
    // With this as the context object, Qt drops the connection when the page is destroyed.
    connect(&core::QtDesktopWindow::instance(), &core::QtDesktopWindow::lifecycleChanged, this,
            [this](Qt::ApplicationState state) { applicationStateChanged(state); });
}

TestRunnerState::~TestRunnerState()
{
    // Matches the acquire() in start(); a page that was never started has nothing to release.
    if (m_started)
        core::SecureScreen::instance().release();
    stopTimers();
    // Changes still queued go out once more, unawaited: the page is closing.
    if (!m_pending.empty() && !m_submitting) {
        // The lambda captures nothing and takes id and batch by value, because the coroutine
        // outlives this object. Its parameters are kept in the coroutine's own frame.
        auto send = [](AssessmentApi &api, QString id, QList<BatchAnswer> batch) -> QCoro::Task<> {
            try {
                co_await api.saveBatch(std::move(id), std::move(batch));
            } catch (...) {
                qCInfo(lcAssessment) << "last batch on close failed";
            }
        };
        core::detach(send(m_api, m_attemptId, batchOf()), lcAssessment(), "runner close batch");
    }
}

void TestRunnerState::setAttemptId(const QString &id)
{
    // The id must be set before start(), which looks up the handed-over attempt and loads by it.
    if (id == m_attemptId)
        return;
    m_attemptId = id;
    Q_EMIT attemptChanged();
}

void TestRunnerState::start()
{
    // A second call does nothing, so the secure screen is acquired once and the timers are created
    // once.
    if (m_started)
        return;
    m_started = true;
    core::SecureScreen::instance().acquire();
    // An attempt just created by the intro page is taken from the handover, which saves a request.
    // On a direct visit or a resume nothing is waiting and load() fetches it.
    if (std::optional<AttemptView> handed = takeAttempt(m_attemptId)) {
        apply(*handed);
        Q_EMIT attemptChanged();
        Q_EMIT changed();
        Q_EMIT ticked();
    } else {
        core::detach(load(), lcAssessment(), "runner load");
    }
    // The timers may start before the load has finished: tick() returns while there is no view,
    // and the flush finds nothing queued.
    m_ticker = core::Clock::instance().createTimer();
    connect(m_ticker.get(), &core::ClockTimer::timeout, this, [this] { tick(); });
    m_ticker->start(std::chrono::milliseconds(1000), true);
    m_flushTimer = core::Clock::instance().createTimer();
    connect(m_flushTimer.get(), &core::ClockTimer::timeout, this, [this] {
        // The page is passed as a parameter, not captured, since a closure would be gone by the
        // time the coroutine resumes. self is tested again before the events because the page may
        // be destroyed during the batch.
        auto run = [](QPointer<TestRunnerState> self) -> QCoro::Task<> {
            if (self && !self->m_pending.empty())
                co_await self->flushBatch();
            if (self && !self->m_events.isEmpty())
                co_await self->flushEvents();
        };
        core::detach(run(this), lcAssessment(), "runner flush");
    });
    m_flushTimer->start(std::chrono::milliseconds(kFlushMs), true);
}

void TestRunnerState::retry()
{
    // Cleared before the signal, so the old error disappears while the new request runs.
    m_error.clear();
    Q_EMIT attemptChanged();
    core::detach(load(), lcAssessment(), "runner load");
}

QCoro::Task<> TestRunnerState::load()
{
    QPointer<TestRunnerState> self(this);
    try {
        QString id = m_attemptId;
        const AttemptLookup lookup = co_await m_api.attempt(std::move(id));
        if (!self || m_closed)
            co_return;
        // A reply without a view means there is no attempt to continue here. The result page is
        // opened without a handed-over result and fetches its own.
        if (!lookup.view) {
            goResult(std::nullopt, {});
            co_return;
        }
        apply(*lookup.view);
        m_error.clear();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_error = e.message();
    } catch (...) {
        if (!self)
            co_return;
        m_error = kGenericError;
    }
    // Reached after success and after failure alike, so the view shows either the questions or the
    // error.
    Q_EMIT attemptChanged();
    Q_EMIT changed();
    Q_EMIT ticked();
}

// Takes over the server's state as a whole: answers and flags held locally are replaced. That
// suits a load; resync() avoids it, so as not to undo edits that are still queued.
void TestRunnerState::apply(const AttemptView &view)
{
    m_view = view;
    m_answers.clear();
    m_flagged.clear();
    for (const AsmItem &item : view.items) {
        m_answers[item.pos] = item.answer;
        if (item.flagged)
            m_flagged.insert(item.pos);
    }
    syncRemaining(view.remainingSec);
    syncServerTime(view.serverNow);
    // Opens the first unanswered question: with the first two answered, index 2. If all are
    // answered it stays at 0.
    m_index = 0;
    for (int i = 0; i < view.items.size(); ++i)
        if (!answerFilled(answerOf(view.items[i].pos))) {
            m_index = i;
            break;
        }
}

void TestRunnerState::syncRemaining(std::optional<qint64> seconds)
{
    // A reply without a remaining time leaves the running countdown as it was.
    if (!seconds)
        return;
    // The seconds and the moment they arrived belong together; remaining() needs both.
    m_remainingAtSync = *seconds;
    m_syncedAtMs = core::Clock::instance().monotonicMs();
}

void TestRunnerState::syncServerTime(const std::optional<QString> &serverNow)
{
    if (!serverNow)
        return;
    const QDateTime server = QDateTime::fromString(*serverNow, Qt::ISODateWithMs);
    // The offset is server time minus device time: a server 2.5 seconds ahead gives +2500. An
    // unreadable time keeps the previous offset.
    if (server.isValid())
        m_serverOffsetMs = core::Clock::instance().now().msecsTo(server);
}

int TestRunnerState::remaining() const
{
    // The monotonic clock is used so that changing the device's time does not alter the countdown.
    // With 60 seconds at the sync and 2500 ms gone, the whole-second division gives 58. Past the
    // deadline the result goes below zero.
    const qint64 elapsed = core::Clock::instance().monotonicMs() - m_syncedAtMs;
    return static_cast<int>(m_remainingAtSync - elapsed / 1000);
}

QString TestRunnerState::serverNowIso() const
{
    // Device time corrected by the offset, so events carry the server's time even when the device
    // clock is wrong.
    return core::Clock::instance()
        .now()
        .addMSecs(m_serverOffsetMs)
        .toUTC()
        .toString(Qt::ISODateWithMs);
}

void TestRunnerState::tick()
{
    if (!m_view || m_closed)
        return;
    // Untimed tests are not submitted from here, and a submit already running is not doubled.
    if (m_view->timed() && remaining() < 1 && !m_submitting) {
        const qint64 now = core::Clock::instance().monotonicMs();
        // The first expiry submits at once. If that fails at 50 000 ms, the next try comes on the
        // first tick after 60 000 ms.
        if (!m_lastAutoSubmitMs || now - *m_lastAutoSubmitMs > kAutoSubmitGapMs) {
            m_lastAutoSubmitMs = now;
            core::detach(runSubmit(true), lcAssessment(), "runner auto submit");
        }
    }
    Q_EMIT ticked();
}

Json TestRunnerState::answerOf(qint64 pos) const
{
    const auto it = m_answers.find(pos);
    // A position without an entry reads as null, the same as a cleared answer.
    return it == m_answers.end() ? Json() : it->second;
}

const AsmItem *TestRunnerState::current() const
{
    // Null before the load or for an index outside the list, so callers must test it. The pointer
    // leads into m_view and is valid only until apply() replaces the view.
    if (!m_view || m_index < 0 || m_index >= m_view->items.size())
        return nullptr;
    return &m_view->items[m_index];
}

void TestRunnerState::setAnswer(qint64 pos, Json value)
{
    // Refused from the start of a submit, so that what is sent matches what the person last saw.
    if (m_submitting || m_closed)
        return;
    // Stored before queueSave(), which reads the value back through answerOf().
    m_answers[pos] = std::move(value);
    Q_EMIT changed();
    queueSave(pos, kAnswerDelayMs);
}

void TestRunnerState::toggleFlag()
{
    const AsmItem *item = current();
    if (!item || m_closed)
        return;
    const qint64 pos = item->pos;
    if (m_flagged.contains(pos))
        m_flagged.remove(pos);
    else
        m_flagged.insert(pos);
    Q_EMIT changed();
    // The flag travels with the current answer in one entry, so changing either sends both.
    queueSave(pos, kFlagDelayMs);
}

void TestRunnerState::queueSave(qint64 pos, int delayMs)
{
    // Each change gets a higher number, by which a reply is matched to the edit it carried.
    ++m_seq;
    Pending entry{answerOf(pos), m_flagged.contains(pos), m_seq};
    const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                 [pos](const auto &p) { return p.first == pos; });
    // One entry per question: two edits to the same question, numbered 7 and 8, leave a single
    // entry with 8. It keeps its place in the list.
    if (it != m_pending.end())
        it->second = std::move(entry);
    else
        m_pending.emplace_back(pos, std::move(entry));
    // Offline stays on show until a request succeeds; a new edit alone does not prove that the
    // connection is back.
    if (m_saveState != SaveState::Offline)
        setSaveState(SaveState::Saving);
    startDebounce(pos, delayMs);
}

void TestRunnerState::startDebounce(qint64 pos, int delayMs)
{
    // The lookup creates an empty slot on first use. The timer is then kept and used again for
    // later edits of that question, so its signal is connected once.
    std::unique_ptr<core::ClockTimer> &timer = m_debounce[pos];
    if (!timer) {
        timer = core::Clock::instance().createTimer();
        connect(timer.get(), &core::ClockTimer::timeout, this,
                [this, pos] { core::detach(savePos(pos), lcAssessment(), "runner save"); });
    }
    timer->start(std::chrono::milliseconds(delayMs));
}

// Sends the queued change of one question. A failed one mostly stays in m_pending, where the
// periodic flush finds it.
QCoro::Task<> TestRunnerState::savePos(qint64 pos)
{
    const auto entryOf = [this](qint64 p) {
        return std::find_if(m_pending.begin(), m_pending.end(),
                            [p](const auto &e) { return e.first == p; });
    };
    // One save per question at a time, so an older answer cannot overtake a newer one. An edit
    // that arrives meanwhile is picked up at the end of the running save.
    if (m_saving.contains(pos) || m_closed || entryOf(pos) == m_pending.end())
        co_return;
    // The running batch already carries this very edit, so sending it alone would be a duplicate.
    // If the batch fails the entry is still queued.
    if (const auto carried = m_batchSeq.constFind(pos);
        carried != m_batchSeq.cend() && *carried == entryOf(pos)->second.seq)
        co_return;
    QPointer<TestRunnerState> self(this);
    // A copy, because m_pending may be changed or reallocated during the wait.
    const Pending sent = entryOf(pos)->second;
    m_saving.insert(pos);
    qCDebug(lcAssessment) << "save" << pos << "seq" << sent.seq;
    // Removes the entry only if it is still the one sent. If 7 was sent and 8 was queued
    // meanwhile, the entry stays.
    const auto dropIfSame = [&] {
        const auto it = entryOf(pos);
        if (it != m_pending.end() && it->second.seq == sent.seq)
            m_pending.erase(it);
    };
    try {
        QString id = m_attemptId;
        Json answer = sent.answer;
        const SaveResult reply =
            co_await m_api.saveAnswer(std::move(id), pos, std::move(answer), sent.flagged);
        if (!self)
            co_return;
        dropIfSame();
        syncRemaining(reply.remainingSec);
        // Other questions may still be waiting, so "Tersimpan" appears only once the queue is
        // empty.
        setSaveState(m_pending.empty() ? SaveState::Saved : SaveState::Saving);
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        if (isClosed(e)) {
            // This branch returns early and so has to clear the mark itself.
            m_saving.remove(pos);
            goResult(std::nullopt, e.message());
            co_return;
        }
        // A refusal drops the change; a missing connection, a server fault or a passing
        // condition (time-out, too early, too many requests) keeps it for the next flush.
        const int status = e.status();
        const bool passing = status == 0 || status >= 500 || status == 401 || status == 408 ||
                             status == 425 || status == 429;
        if (passing) {
            setSaveState(SaveState::Offline);
        } else {
            dropIfSame();
            Q_EMIT toast(core::friendlyError(e.message()), true);
        }
    } catch (...) {
        if (!self)
            co_return;
        setSaveState(SaveState::Offline);
    }
    m_saving.remove(pos);
    // A newer edit whose delay ran out during this save was turned away by the check at the top,
    // so its timer is started again. When offline it is left to the periodic flush.
    const auto newer = entryOf(pos);
    if (newer != m_pending.end() && newer->second.seq != sent.seq && !m_closed &&
        m_saveState != SaveState::Offline)
        startDebounce(pos, kResaveDelayMs);
}

QList<BatchAnswer> TestRunnerState::batchOf() const
{
    QList<BatchAnswer> batch;
    for (const auto &[pos, entry] : m_pending)
        batch.append({entry.answer, entry.flagged, pos});
    return batch;
}

// Sends the whole queue in one request. True means that nothing is left unsaved; false covers a
// failure, a closed attempt, a flush already running and edits made during the request.
QCoro::Task<bool> TestRunnerState::flushBatch()
{
    if (m_pending.empty())
        co_return true;
    if (m_flushing || m_closed)
        co_return false;
    QPointer<TestRunnerState> self(this);
    m_flushing = true;
    const std::vector<std::pair<qint64, Pending>> copy = m_pending;
    // Tells savePos() which edits are on their way in this batch.
    for (const auto &[pos, entry] : copy)
        m_batchSeq.insert(pos, entry.seq);
    // Runs on each way out of the coroutine, early returns included. The self test is needed
    // because the page may be gone by then.
    const auto done = qScopeGuard([this, self] {
        if (self)
            m_batchSeq.clear();
    });
    try {
        QString id = m_attemptId;
        QList<BatchAnswer> batch = batchOf();
        const SaveResult reply = co_await m_api.saveBatch(std::move(id), std::move(batch));
        if (!self)
            co_return false;
        for (const auto &[pos, entry] : copy) {
            const auto it = std::find_if(m_pending.begin(), m_pending.end(),
                                         [p = pos](const auto &e) { return e.first == p; });
            // As with single saves, an entry edited during the request has a new number and stays
            // queued.
            if (it != m_pending.end() && it->second.seq == entry.seq)
                m_pending.erase(it);
        }
        syncRemaining(reply.remainingSec);
        m_flushing = false;
        setSaveState(m_pending.empty() ? SaveState::Saved : SaveState::Saving);
        co_return m_pending.empty();
    } catch (const core::ApiException &e) {
        if (!self)
            co_return false;
        m_flushing = false;
        if (isClosed(e)) {
            goResult(std::nullopt, e.message());
            co_return false;
        }
        setSaveState(SaveState::Offline);
    } catch (...) {
        if (!self)
            co_return false;
        m_flushing = false;
        setSaveState(SaveState::Offline);
    }
    co_return false;
}

// True for errors that mean the attempt no longer accepts anything, whereupon callers move to the
// result. A 409 counts unless its code is "active_attempt".
bool TestRunnerState::isClosed(const core::ApiException &e)
{
    const QString code = e.code().value_or(QString());
    if (code == u"deadline_passed" || code == u"attempt_closed" || e.status() == 410)
        return true;
    return e.status() == 409 && code != u"active_attempt";
}

void TestRunnerState::logEvent(const QString &kind)
{
    // Without a loaded view the policy counts as "ignore", and nothing is recorded.
    const QString policy = m_view ? m_view->integrity.policy : u"ignore"_s;
    if (policy == u"ignore")
        return;
    // The time is taken when the event happens, not when it is sent, which may be much later.
    m_events.append({kind, serverNowIso()});
}

QCoro::Task<> TestRunnerState::flushEvents()
{
    if (m_events.isEmpty() || m_sendingEvents || m_closed)
        co_return;
    QPointer<TestRunnerState> self(this);
    m_sendingEvents = true;
    // Emptying the queue first lets events logged during the request gather separately. batch is
    // kept, as sent is moved into the call.
    QList<IntegrityEvent> batch = std::exchange(m_events, {});
    try {
        QString id = m_attemptId;
        QList<IntegrityEvent> sent = batch;
        const IntegrityResponse reply = co_await m_api.integrity(std::move(id), std::move(sent));
        if (!self)
            co_return;
        m_sendingEvents = false;
        // The server may end the attempt in answer to the events. Its result is handed on, with
        // its warning or the default sentence as the message.
        if (reply.autoSubmitted) {
            goResult(reply.result,
                     reply.warning.value_or(
                         u"Tes dikumpulkan otomatis karena pelanggaran integritas berulang."_s));
            co_return;
        }
        if (reply.warning) {
            m_warning = reply.warning;
            Q_EMIT changed();
        }
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        m_sendingEvents = false;
        if (isClosed(e)) {
            goResult(std::nullopt, e.message());
            co_return;
        }
        // Failed events go back in front of newer ones: with a and b sent and c logged meanwhile,
        // the queue becomes a, b, c.
        m_events = batch + m_events;
    } catch (...) {
        if (!self)
            co_return;
        m_sendingEvents = false;
        m_events = batch + m_events;
    }
}

void TestRunnerState::applicationStateChanged(Qt::ApplicationState state)
{
    if (!m_view || m_closed)
        return;
    // Hidden and suspended may follow one another; m_backgrounded makes them a single event. The
    // merely inactive state is not counted.
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended) {
        if (m_backgrounded)
            return;
        m_backgrounded = true;
        logEvent(u"app_background"_s);
        // Sent at once rather than at the next flush, since the system may halt the app before the
        // timer fires.
        core::detach(flushEvents(), lcAssessment(), "integrity events");
        core::detach(flushBatch(), lcAssessment(), "runner flush");
    } else if (state == Qt::ApplicationActive && m_backgrounded) {
        m_backgrounded = false;
        logEvent(u"app_resume"_s);
        core::detach(flushEvents(), lcAssessment(), "integrity events");
        core::detach(resync(), lcAssessment(), "runner resync");
        if (!m_pending.empty())
            core::detach(flushBatch(), lcAssessment(), "runner flush");
    }
}

// Refreshes the countdown and the clock offset after a return from the background. Answers and the
// open question stay untouched, because local edits may be newer than the server's copy.
QCoro::Task<> TestRunnerState::resync()
{
    QPointer<TestRunnerState> self(this);
    try {
        QString id = m_attemptId;
        const AttemptLookup lookup = co_await m_api.attempt(std::move(id));
        if (!self || m_closed)
            co_return;
        if (!lookup.view) {
            goResult(std::nullopt, {});
            co_return;
        }
        syncRemaining(lookup.view->remainingSec);
        syncServerTime(lookup.view->serverNow);
        Q_EMIT ticked();
    } catch (const core::ApiException &e) {
        // Other failures are passed over: the old countdown runs on and later requests report a
        // lost connection.
        if (self && isClosed(e))
            goResult(std::nullopt, {});
    } catch (...) {
    }
}

void TestRunnerState::submit()
{
    core::detach(runSubmit(false), lcAssessment(), "runner submit");
}

// Submits in a fixed order: block edits, let running saves end, flush the queue, then submit.
// Submitting earlier could close the attempt before the last answers arrive.
QCoro::Task<> TestRunnerState::runSubmit(bool automatic)
{
    if (m_submitting || m_closed)
        co_return;
    QPointer<TestRunnerState> self(this);
    m_submitting = true;
    Q_EMIT changed();
    // No further single saves should begin; what they would have sent is still in m_pending and
    // goes with the batch.
    for (auto &[pos, timer] : m_debounce)
        timer->stop();
    // Waits at most 20 times 150 ms, so 3 seconds, for requests already under way, then goes on
    // regardless.
    for (int i = 0; i < 20 && (!m_saving.isEmpty() || m_flushing); ++i) {
        co_await core::Clock::instance().sleep(std::chrono::milliseconds(150));
        if (!self)
            co_return;
    }
    const bool flushed = co_await flushBatch();
    // The flush itself may have found the attempt closed and opened the result.
    if (!self || m_closed)
        co_return;
    // A person can repair the connection and try again, so a manual submit stops here. An
    // automatic one goes on, as the time is up.
    if (!flushed && !automatic) {
        m_submitting = false;
        Q_EMIT changed();
        Q_EMIT toast(
            u"Sebagian jawaban belum tersimpan. Periksa koneksi lalu coba kumpulkan lagi."_s, true);
        co_return;
    }
    try {
        QString id = m_attemptId;
        ResultView result = co_await m_api.submit(std::move(id));
        if (!self)
            co_return;
        goResult(std::move(result),
                 automatic ? u"Waktu habis — jawaban dikumpulkan otomatis."_s : QString());
    } catch (const core::ApiException &e) {
        if (!self)
            co_return;
        if (isClosed(e)) {
            goResult(std::nullopt, e.message());
            co_return;
        }
        // Editing is possible again, and with the time over tick() may submit once more after the
        // gap.
        m_submitting = false;
        Q_EMIT changed();
        Q_EMIT toast(core::friendlyError(e.message()), true);
    } catch (...) {
        if (!self)
            co_return;
        m_submitting = false;
        Q_EMIT changed();
        Q_EMIT toast(kGenericError, true);
    }
}

// The single way to the result page. Several requests can find the attempt closed at about the
// same time; the first call wins and the rest return.
void TestRunnerState::goResult(std::optional<ResultView> result, const QString &message)
{
    if (m_closed)
        return;
    // Set before any signal, so a handler that calls back finds the attempt closed. Clearing the
    // queue also keeps the destructor from sending a last batch.
    m_closed = true;
    stopTimers();
    m_pending.clear();
    if (!message.isEmpty())
        Q_EMIT toast(message, false);
    // Handed over before resultReady, so the result page finds it when it loads.
    if (result)
        handResult(m_attemptId, std::move(*result));
    Q_EMIT changed();
    Q_EMIT resultReady(u"/assessment/result/"_s + core::pathSegment(m_attemptId));
}

void TestRunnerState::leave()
{
    core::detach(runLeave(), lcAssessment(), "runner leave");
}

QCoro::Task<> TestRunnerState::runLeave()
{
    QPointer<TestRunnerState> self(this);
    // If the flush finds the attempt closed, goResult() has taken over and leaveReady is not
    // emitted. If it merely fails the page still leaves, and the destructor sends the queue once
    // more.
    co_await flushBatch();
    if (!self || m_closed)
        co_return;
    m_closed = true;
    stopTimers();
    Q_EMIT changed();
    Q_EMIT leaveReady();
}

void TestRunnerState::stopTimers()
{
    // The timers do not exist before start(), and the destructor may run without it.
    if (m_ticker)
        m_ticker->stop();
    if (m_flushTimer)
        m_flushTimer->stop();
    for (auto &[pos, timer] : m_debounce)
        timer->stop();
}

void TestRunnerState::setSaveState(SaveState state)
{
    // Saves report their state often; only a real change refreshes the view.
    if (state == m_saveState)
        return;
    m_saveState = state;
    Q_EMIT changed();
}

QString TestRunnerState::saveText() const
{
    switch (m_saveState) {
    case SaveState::Idle:
        return u"Simpan otomatis aktif"_s;
    case SaveState::Saving:
        return u"Menyimpan…"_s;
    case SaveState::Saved:
        return u"Tersimpan"_s;
    case SaveState::Offline:
        return u"Belum tersimpan · dicoba ulang"_s;
    }
    return {};
}

QString TestRunnerState::title() const
{
    if (!m_view)
        return u"Memuat tes…"_s;
    return u"Soal "_s + QString::number(m_index + 1) + u" dari "_s + QString::number(itemCount());
}

int TestRunnerState::itemCount() const
{
    return m_view ? static_cast<int>(m_view->items.size()) : 0;
}

int TestRunnerState::answeredCount() const
{
    if (!m_view)
        return 0;
    // Counted anew from m_answers on each call, so the figure follows an edit without a counter to
    // maintain.
    return static_cast<int>(
        std::count_if(m_view->items.cbegin(), m_view->items.cend(),
                      [this](const AsmItem &item) { return answerFilled(answerOf(item.pos)); }));
}

void TestRunnerState::goTo(int index)
{
    // Invalid indexes are ignored. Without a view itemCount() is 0, so no index passes.
    if (index < 0 || index >= itemCount() || index == m_index)
        return;
    m_index = index;
    Q_EMIT changed();
}

void TestRunnerState::dismissWarning()
{
    m_warning.reset();
    Q_EMIT changed();
}

QString TestRunnerState::leaveText() const
{
    // A duration below one minute means an untimed test, for which the warning about the running
    // clock is left out.
    if (!m_view || m_view->durationMin < 1)
        return u"Jawaban Anda sudah tersimpan. Anda dapat melanjutkan dari Beranda Asesmen."_s;
    return u"Jawaban Anda sudah tersimpan, tetapi waktu tetap berjalan. Anda dapat melanjutkan "
           u"dari Beranda Asesmen sebelum waktu habis."_s;
}

} // namespace velto::assessment

#include "moc_test_runner_state.cpp"
