/*
 * Runs one AI conversation: it holds the messages, sends questions and folds streamed events into
 * the answer, telling QML through signals. send() adds a question and an empty answer, then uses
 * startJob() for background work or runChat() for a stream; decide() streams into an existing
 * message. Both streams go through runTurn(), where a turn number and an open flag decide whether
 * late events still count. endTurn() closes a turn and finish() then settles its message. Work
 * resumed after an await checks a QPointer first, since the screen may have closed.
 */
#include "features/ai/ai_conversation.h"

#include "core/api/api_exception.h"
#include "core/api/stream_response.h"
#include "core/api/vov_oda.h"
#include "core/clock.h"
#include "core/prefs.h"
#include "features/ai/ai_api.h"
#include "features/ai/ai_events.h"
#include "features/ai/ai_json.h"
#include "features/ai/ai_limits.h"
#include "features/ai/ai_log.h"
#include "features/ai/ai_markdown.h"
#include "features/ai/ai_threads.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::ai {

using core::ApiException;
using core::Json;
using json::at;

namespace {

const QString kDepthKey = u"ai.depth"_s;
const QString kWebKey = u"ai.web"_s;

void markRunning(AiMessage &message, const QString &status)
{
    // Steps that already ended keep their status. stop() passes "error" and finish() passes
    // "done", and whichever runs first decides.
    for (AiStep &step : message.steps) {
        if (step.status == u"running"_s)
            step.status = status;
    }
}

std::string stdText(const QString &text)
{
    return text.toStdString();
}

} // namespace

AiConversation::AiConversation(AiApi &api, AiThreads &threads, QObject *parent)
    : QObject(parent), m_api(api), m_threads(threads),
      m_render(core::Clock::instance().createTimer()),
      m_watchdog(core::Clock::instance().createTimer())
{
    // Text pieces do not announce themselves but start this timer, so a burst of them costs the
    // view one refresh.
    connect(m_render.get(), &core::ClockTimer::timeout, this, [this] {
        Q_EMIT messagesChanged();
        Q_EMIT scrollToEnd(false, false);
    });
    // Started by runTurn() and restarted by each accepted event, so it fires after a stretch of
    // silence, not after a total duration.
    connect(m_watchdog.get(), &core::ClockTimer::timeout, this, &AiConversation::silenceElapsed);
}

AiConversation::~AiConversation()
{
    // A running turn is abandoned: its request stops and none of its results land.
    if (m_cancel)
        m_cancel->cancel();
}

void AiConversation::setMode(const QString &mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT optionsChanged();
}

void AiConversation::setDepthPreference(const QString &depth)
{
    if (depth == m_depth)
        return;
    m_depth = depth;
    core::Prefs::instance().setText(kDepthKey, depth);
    Q_EMIT optionsChanged();
}

void AiConversation::setWebPreference(bool on)
{
    if (on == m_web)
        return;
    m_web = on;
    core::Prefs::instance().setBool(kWebKey, on);
    Q_EMIT optionsChanged();
}

void AiConversation::setBackground(bool on)
{
    if (on == m_background)
        return;
    m_background = on;
    Q_EMIT optionsChanged();
}

void AiConversation::setMentions(std::vector<Json> mentions)
{
    m_mentions = std::move(mentions);
    Q_EMIT optionsChanged();
}

std::optional<QString> AiConversation::maxDepth() const
{
    // The profile's limit takes precedence; the usage answer fills in when the profile is not
    // loaded or carries none.
    if (m_profile) {
        if (auto value = json::text(at(*m_profile, "maxDepth")))
            return value;
    }
    if (m_usage)
        return json::text(at(*m_usage, "maxDepth"));
    return std::nullopt;
}

QString AiConversation::effectiveDepth() const
{
    // The stored preference is left alone when it is above the limit. Requests then use "auto",
    // and the choice applies again once the limit allows it.
    return depthAllowed(m_depth, maxDepth()) ? m_depth : u"auto"_s;
}

bool AiConversation::webOn() const
{
    // Research mode turns the web on even when the preference is off, but nothing does so without
    // an available web connector.
    return m_webAvailable && (m_web || m_mode == u"research"_s);
}

bool AiConversation::isKaryawan() const
{
    return m_profile && json::text(at(*m_profile, "tier")) == u"karyawan"_s;
}

bool AiConversation::canDocs() const
{
    // Only a JSON true grants this. A missing field, a string or a profile not yet loaded all mean
    // no.
    return m_profile && at(*m_profile, "canGenerateDocs") == Json(true);
}

bool AiConversation::canMentionFiles() const
{
    return m_profile && at(*m_profile, "canMentionFiles") == Json(true);
}

bool AiConversation::canBackground() const
{
    // The loaded profile is required first, because isKaryawan() is also false while the tier is
    // unknown.
    return m_profile && !isKaryawan();
}

void AiConversation::start(std::optional<QString> threadId)
{
    // Set before load(), which returns at once when there is no thread id. The loaders are started
    // without waiting for one another, so their answers can arrive in any order.
    m_threadId = std::move(threadId);
    if (m_threadId)
        load();
    loadPrefs();
    loadProfile();
    loadUsage();
    loadConnectors();
    loadApprovals();
}

void AiConversation::loadPrefs()
{
    const auto &prefs = core::Prefs::instance();
    m_depth = prefs.text(kDepthKey).value_or(u"auto"_s);
    m_web = prefs.boolean(kWebKey).value_or(false);
    Q_EMIT optionsChanged();
}

QCoro::Task<> AiConversation::loadProfile()
{
    QPointer<AiConversation> self(this);
    try {
        auto profile = co_await m_api.profile();
        // An unusable answer or a failure leaves the earlier profile in place. The user is not
        // told; a failure only reaches the debug log.
        if (self && profile && profile->is_object()) {
            m_profile = std::move(profile);
            Q_EMIT stateChanged();
            Q_EMIT optionsChanged();
        }
    } catch (const std::exception &e) {
        qCDebug(lcAi) << "profile:" << e.what();
    }
}

QCoro::Task<> AiConversation::loadUsage()
{
    QPointer<AiConversation> self(this);
    try {
        auto usage = co_await m_api.usage();
        if (self && usage && usage->is_object()) {
            m_usage = std::move(usage);
            Q_EMIT stateChanged();
        }
    } catch (const std::exception &e) {
        qCDebug(lcAi) << "usage:" << e.what();
    }
}

QCoro::Task<> AiConversation::loadConnectors()
{
    QPointer<AiConversation> self(this);
    try {
        const auto answer = co_await m_api.connectors();
        if (!self || !answer)
            co_return;
        const auto list = json::listOf(*answer, "connectors");
        m_connectorsLoaded = true;
        // Until this answer arrives m_webAvailable keeps its earlier value, and webOn() follows
        // it. Either of the two ids will do, provided the connector is available.
        m_webAvailable = std::any_of(list.begin(), list.end(), [](const Json &c) {
            const QString id = connectorId(c);
            return (id == u"web"_s || id == u"web_search"_s) && connectorAvailable(c);
        });
        // "Riset web" chosen before the connectors were known leaves with its chip: a mode the
        // composer no longer shows is not sent.
        if (!m_webAvailable && m_mode == u"research"_s)
            m_mode = u"auto"_s;
        Q_EMIT optionsChanged();
    } catch (const std::exception &e) {
        qCDebug(lcAi) << "connectors:" << e.what();
    }
}

QCoro::Task<> AiConversation::load()
{
    if (!m_threadId)
        co_return;
    QPointer<AiConversation> self(this);
    // A copy, because m_threadId can change while the request is under way. Comparing the two
    // afterwards shows whether this answer is still wanted.
    const QString id = *m_threadId;
    m_loading = true;
    m_loadError.clear();
    Q_EMIT stateChanged();
    QString failure;
    try {
        QString path = u"/ai/threads/"_s + QString::fromUtf8(QUrl::toPercentEncoding(id));
        const Json answer = co_await m_api.client().get(std::move(path));
        if (!self)
            co_return;
        const Json &list = at(answer, "messages");
        if (!list.is_null() && !list.is_array())
            throw ApiException(0, QString::fromUtf16(core::ApiText::kInvalidResponse));
        // A late answer never overwrites a newer conversation or a running turn.
        if (m_threadId == id && !m_busy)
            showMessages(list);
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (const std::exception &e) {
        qCWarning(lcAi) << "thread load:" << e.what();
        failure = QString::fromUtf16(core::ApiText::kInvalidResponse);
    }
    // A newer thread's load owns the loading flag and the error now.
    if (!self || m_threadId != id)
        co_return;
    // With messages already on screen a failed reload is only a toast, so they stay readable. With
    // none, the error takes the place of the conversation.
    if (!failure.isEmpty()) {
        if (!m_messages.empty())
            Q_EMIT toast(failure, true);
        else
            m_loadError = failure;
    }
    m_loading = false;
    Q_EMIT stateChanged();
}

void AiConversation::showMessages(const Json &stored)
{
    // Built apart and moved in at the end, so an entry that throws while being read leaves the
    // shown messages untouched.
    std::vector<MessagePtr> messages;
    for (const Json &entry : json::maps(stored))
        messages.push_back(std::make_shared<AiMessage>(AiMessage::fromJson(entry, m_api.client())));
    m_messages = std::move(messages);
    Q_EMIT messagesChanged();
    Q_EMIT scrollToEnd(true, true);
}

void AiConversation::openThread(const QString &id)
{
    // An open turn is ended while its message is still listed. Its later events then fail the
    // checks in runTurn() and cannot change the newly opened thread.
    stop();
    m_threadId = id;
    m_messages.clear();
    m_mentions.clear();
    m_loadError.clear();
    Q_EMIT messagesChanged();
    Q_EMIT optionsChanged();
    load();
}

void AiConversation::newThread()
{
    stop();
    m_threadId.reset();
    m_messages.clear();
    m_mentions.clear();
    m_loadError.clear();
    // Mode and background return to their defaults for a new conversation, whereas openThread()
    // leaves them as chosen.
    m_mode = u"auto"_s;
    m_background = false;
    Q_EMIT messagesChanged();
    Q_EMIT optionsChanged();
    Q_EMIT stateChanged();
}

void AiConversation::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT stateChanged();
}

QCoro::Task<> AiConversation::send(QString text)
{
    const QString question = text.trimmed();
    // Checked before anything changes, so a refused question leaves the mentions in place for the
    // next attempt.
    if (question.isEmpty() || m_busy)
        co_return;
    auto user = std::make_shared<AiMessage>(u"user"_s, question);
    QStringList fileIds;
    // The exchange empties m_mentions, so the documents go with this question alone and not with
    // the next one.
    for (const Json &mention : std::exchange(m_mentions, {})) {
        AiSource source;
        source.id = json::text(at(mention, "id")).value_or(QString());
        // The drive id is the source's own id, which lets a tap on the mention open the file like
        // a source from an answer.
        source.driveFileId = source.id;
        source.name = json::text(at(mention, "name")).value_or(u"Dokumen"_s);
        source.kind = u"drive"_s;
        source.mime = json::text(at(mention, "mime"));
        source.mentioned = true;
        user->sources.push_back(source);
        fileIds.append(source.id);
    }
    auto answer = std::make_shared<AiMessage>(u"assistant"_s);
    answer->streaming = true;
    // Set before the first await, so a second send() made while this one is suspended returns at
    // its busy check.
    m_busy = true;
    m_messages.push_back(user);
    m_messages.push_back(answer);
    Q_EMIT messagesChanged();
    Q_EMIT stateChanged();
    Q_EMIT optionsChanged();
    Q_EMIT scrollToEnd(true, false);

    QPointer<AiConversation> self(this);
    if (m_background && canBackground()) {
        // True means the answer is settled, by a started job or by an error. False means no job
        // was created, and the same message is then streamed directly.
        const bool dealt = co_await startJob(question, fileIds, answer);
        if (!self || dealt)
            co_return;
    }
    co_await runChat(question, fileIds, answer);
}

QCoro::Task<> AiConversation::runChat(QString text, QStringList fileIds, MessagePtr message)
{
    AiChatRequest request;
    request.message = text;
    request.threadId = m_threadId;
    request.fileIds = fileIds;
    request.depth = effectiveDepth();
    request.mode = m_mode;
    request.web = webOn();
    // The call captures this pointer instead of the conversation, so it does not reach through a
    // conversation that may have been destroyed.
    AiApi *api = &m_api;
    // A refused document is said in the server's own words.
    auto driveRefusal = [message](std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const ApiException &e) {
            const auto &code = e.code();
            // Returning true tells runTurn() that the error is already written, which keeps
            // failTurn() from replacing it. Other failures return false and get the general
            // wording.
            if (code && (*code == u"file_denied"_s || *code == u"no_drive"_s)) {
                message->error = e.message();
                return true;
            }
        } catch (...) {
        }
        return false;
    };
    QPointer<AiConversation> self(this);
    // Named, not temporaries of the awaited call: GCC 12 destroys a temporary of a co_await's
    // full-expression twice.
    StreamCall call = [api, request](std::function<bool(const AiEvent &)> sink,
                                     std::shared_ptr<core::CancelToken> cancel) {
        return api->chat(request, std::move(sink), std::move(cancel));
    };
    FailureHandler handler = driveRefusal;
    const bool ended = co_await runTurn(message, std::move(call), std::move(handler));
    // When ended is false, stop(), the silence limit or the length limit has already called
    // finish(), or the screen is gone.
    if (self && ended)
        finish(message);
}

QCoro::Task<bool> AiConversation::runTurn(MessagePtr message, StreamCall call,
                                          FailureHandler handler)
{
    auto token = std::make_shared<core::CancelToken>();
    m_cancel = token;
    m_turnMessage = message;
    m_turnOpen = true;
    // The number tells this turn from a later one. If turn 4 is stopped and turn 5 begins, an
    // event still coming from 4 fails the comparison even though a turn is open.
    const quint64 turn = ++m_turn;
    m_busy = true;
    m_watchdog->start(m_silence);
    QPointer<AiConversation> self(this);
    auto sink = [self, turn, message](const AiEvent &event) {
        // Returning false asks the stream to stop. The watchdog is restarted only after this
        // check, so a stale stream cannot keep a newer turn alive.
        if (!self || self->m_turn != turn || !self->m_turnOpen)
            return false;
        self->m_watchdog->start(self->m_silence);
        self->apply(message, event);
        // A cut answer ends its turn inside apply(); the stream stops being read.
        return self->m_turnOpen;
    };
    // The failure is held until the turn is known to be current. A cancelled request often ends in
    // an exception, and that must not mark a message stop() has already settled.
    std::exception_ptr failure;
    try {
        co_await call(sink, token);
    } catch (...) {
        failure = std::current_exception();
    }
    // A stop, a time-out or the closed screen has already ended this turn.
    if (!self || m_turn != turn || !m_turnOpen)
        co_return false;
    // Closed before the failure is handled, so the watchdog cannot fire for a turn that is over.
    // The caller still has to call finish(), which clears the busy state.
    endTurn();
    if (failure && !(handler && handler(failure)))
        failTurn(message, failure);
    co_return true;
}

QCoro::Task<> AiConversation::loadApprovals()
{
    QPointer<AiConversation> self(this);
    try {
        const auto answer = co_await m_api.pendingApprovals();
        if (!self || !answer)
            co_return;
        std::vector<AiApproval> pending;
        for (const Json &entry : json::listOf(*answer, "approvals")) {
            auto approval = AiApproval::fromJson(entry);
            // Approvals that can no longer be decided are dropped here, so the pending list starts
            // with ones the user can act on.
            if (approval.actionable())
                pending.push_back(std::move(approval));
        }
        m_pending = std::move(pending);
        Q_EMIT stateChanged();
    } catch (const std::exception &e) {
        qCDebug(lcAi) << "approvals:" << e.what();
    }
}

QCoro::Task<> AiConversation::decide(MessagePtr message, QString approvalId, QString decision)
{
    if (m_busy) {
        Q_EMIT toast(u"Tunggu jawaban saat ini selesai."_s, false);
        co_return;
    }
    // Looked up by id each time. An approval event during the stream erases and appends entries in
    // this vector, which would leave a stored pointer dangling.
    auto find = [message, approvalId]() -> AiApproval * {
        for (AiApproval &a : message->approvals) {
            if (a.id == approvalId)
                return &a;
        }
        return nullptr;
    };
    if (!find())
        co_return;
    find()->status = u"working"_s;
    message->streaming = true;
    // The message is reused for the continuation, so an error or a stop from its earlier turn must
    // not colour the outcome worked out below.
    message->error.reset();
    message->stopped = false;
    m_busy = true;
    // Makes apply() put a blank line between the text already there and the first new piece.
    m_paragraphBreak = message;
    Q_EMIT messagesChanged();
    Q_EMIT stateChanged();

    bool failed = false;
    auto expiry = [&failed, find](std::exception_ptr failure) {
        failed = true;
        try {
            std::rethrow_exception(failure);
        } catch (const ApiException &e) {
            // Both statuses mean the approval can no longer be decided. It is marked expired and
            // the failure counts as handled, so the message itself gets no error.
            if (e.status() == 404 || e.status() == 410) {
                if (AiApproval *a = find()) {
                    a->status = u"expired"_s;
                    a->note = e.status() == 404
                                  ? u"Persetujuan tidak ditemukan atau sudah kedaluwarsa."_s
                                  : e.message();
                }
                return true;
            }
        } catch (...) {
        }
        return false;
    };
    AiApi *api = &m_api;
    QPointer<AiConversation> self(this);
    StreamCall call = [api, approvalId, decision](std::function<bool(const AiEvent &)> sink,
                                                  std::shared_ptr<core::CancelToken> cancel) {
        return api->decide(approvalId, decision, std::move(sink), std::move(cancel));
    };
    FailureHandler handler = expiry;
    const bool ended = co_await runTurn(message, std::move(call), std::move(handler));
    if (!self)
        co_return;
    m_paragraphBreak.reset();
    // Only a status still at "working" is settled here. One set by an approval event or by the
    // expiry handler is more specific and stays.
    if (AiApproval *a = find(); a && a->status == u"working"_s) {
        // A stop is tested first, as it says nothing about the decision and the card returns to
        // pending. An error event or a silence time-out shows up in message->error and counts as
        // failed.
        if (message->stopped)
            a->status = u"pending"_s;
        else if (failed || message->error)
            a->status = u"failed"_s;
        else
            a->status = decision == u"approve"_s ? u"approved"_s : u"rejected"_s;
        if (a->status == u"failed"_s)
            a->note = message->error;
    }
    std::erase_if(m_pending, [&](const AiApproval &a) { return a.id == approvalId; });
    // If the turn was ended elsewhere, finish() ran before the approval got its final status, so
    // the messages have to be announced once more.
    if (ended)
        finish(message);
    else
        Q_EMIT messagesChanged();
}

QCoro::Task<> AiConversation::decidePending(QString approvalId, QString decision)
{
    // Searched again after the await, because loadApprovals() can replace m_pending and
    // prunePending() can erase from it meanwhile.
    auto find = [this, approvalId]() -> AiApproval * {
        for (AiApproval &a : m_pending) {
            if (a.id == approvalId)
                return &a;
        }
        return nullptr;
    };
    if (!find())
        co_return;
    find()->status = u"working"_s;
    Q_EMIT stateChanged();
    QPointer<AiConversation> self(this);
    QString collected;
    QString status;
    std::optional<QString> note;
    try {
        std::optional<QString> refusal;
        // There is no message to stream into here, so the text is gathered for the card's note.
        // Capturing locals by reference works because the stream is awaited while they exist.
        AiEventSink collect = [&collected, &refusal](const AiEvent &event) {
            if (event.type == u"delta"_s) {
                collected += json::text(at(event.data, "text")).value_or(QString());
                // The note obeys the same length limit as an answer. Returning false ends the
                // reading once the text has been cut.
                if (collected.size() > kMaxAnswerChars) {
                    collected = boundedAnswer(collected);
                    return false;
                }
            }
            if (event.type == u"error"_s) {
                refusal = json::text(at(event.data, "message")).value_or(u"Gagal"_s);
                return false;
            }
            return true;
        };
        co_await m_api.decide(approvalId, decision, std::move(collect), {}, true);
        // Raised after the stream has returned, so a refusal inside it takes the same path as a
        // failed request. Its status 0 is not 404, hence "failed".
        if (refusal)
            throw ApiException(0, *refusal);
        status = decision == u"approve"_s ? u"approved"_s : u"rejected"_s;
        // Without any text the note stays unset instead of becoming an empty one.
        if (!collected.isEmpty())
            note = collected;
    } catch (const ApiException &e) {
        status = e.status() == 404 ? u"expired"_s : u"failed"_s;
        note = e.message();
    } catch (const std::exception &e) {
        qCWarning(lcAi) << "approval decision:" << e.what();
        status = u"failed"_s;
        note = u"Terjadi kesalahan. Coba lagi."_s;
    }
    if (!self)
        co_return;
    if (AiApproval *a = find()) {
        a->status = status;
        a->note = note;
    }
    Q_EMIT stateChanged();
}

void AiConversation::prunePending()
{
    // For approvals whose time ran out after they were loaded. The signal follows even when
    // nothing was removed.
    std::erase_if(m_pending, [](const AiApproval &a) { return !a.actionable(); });
    Q_EMIT stateChanged();
}

void AiConversation::endTurn()
{
    // From here on the turn's sink returns false. m_busy and m_cancel are left for finish(), so
    // the two belong together, in this order.
    m_turnOpen = false;
    m_turnMessage.reset();
    m_watchdog->stop();
}

void AiConversation::stop()
{
    // Calling this without an open turn does nothing, which is why openThread() and newThread()
    // can call it first without checking.
    if (!m_turnOpen)
        return;
    if (m_cancel)
        m_cancel->cancel();
    // The copy keeps the message within reach, since endTurn() resets m_turnMessage.
    const MessagePtr message = m_turnMessage;
    endTurn();
    message->stopped = true;
    // Must come before finish(), which marks steps still running as done when the message has no
    // error. A stopped step would otherwise look completed.
    markRunning(*message, u"error"_s);
    finish(message);
}

void AiConversation::silenceElapsed()
{
    if (!m_turnOpen)
        return;
    if (m_cancel)
        m_cancel->cancel();
    const MessagePtr message = m_turnMessage;
    endTurn();
    // Set before finish(), so the error is in place when it decides whether running steps may be
    // marked done.
    message->error =
        u"Velto AI terlalu lama tidak merespons. Coba lagi atau pakai \"Kerjakan di latar\"."_s;
    finish(message);
}

void AiConversation::failTurn(const MessagePtr &message, std::exception_ptr failure)
{
    // The stored exception is thrown again so that its type picks the text. The std::exception
    // handler stays last, as it would otherwise catch the more specific types derived from it.
    try {
        std::rethrow_exception(failure);
    } catch (const core::RequestCancelled &) {
        // The user stopped or left; nothing to say.
    } catch (const ApiException &e) {
        message->error = aiErrorMessage(e);
        if (e.status() == 429)
            loadUsage();
    } catch (const AiStreamDropped &) {
        message->error = u"Koneksi terputus saat menerima jawaban."_s;
    } catch (const std::exception &e) {
        qCDebug(lcAi) << "Velto AI stream:" << e.what();
        message->error = u"Jawaban tidak dapat dibaca. Coba lagi."_s;
    }
}

void AiConversation::finish(const MessagePtr &message)
{
    // A refresh still waiting is dropped because the full update is announced below.
    m_render->stop();
    message->streaming = false;
    if (!message->error)
        markRunning(*message, u"done"_s);
    // Released before the signals, so a slot reacting to them already sees an idle conversation.
    m_busy = false;
    m_cancel.reset();
    // The turn may have created or changed a thread and used up quota, so both the thread list and
    // the usage figures are refreshed.
    invalidateThreads();
    loadUsage();
    Q_EMIT messagesChanged();
    Q_EMIT stateChanged();
    Q_EMIT scrollToEnd(false, false);
}

void AiConversation::invalidateThreads()
{
    m_threads.invalidate();
}

void AiConversation::apply(const MessagePtr &message, const AiEvent &event)
{
    const QString &type = event.type;
    const Json &data = event.data;
    if (type == u"delta"_s) {
        const QString piece = json::text(at(data, "text")).value_or(QString());
        if (piece.isEmpty())
            return;
        // Only the message decide() is continuing gets the break: "Baik." followed by "Selesai."
        // becomes two paragraphs. The mark is then cleared, so later pieces join on directly.
        if (m_paragraphBreak == message && !message->text.isEmpty())
            message->text += u"\n\n"_s;
        m_paragraphBreak.reset();
        message->text += piece;
        // An answer that outgrows what can be shown is cut with a note, and its stream ends: the
        // rest would only fill memory.
        if (message->text.size() > kMaxAnswerChars) {
            message->text = boundedAnswer(message->text);
            // Closing the turn here makes the sink report false and runTurn() return false, so
            // finish() does not run a second time.
            if (m_turnOpen && m_turnMessage == message) {
                if (m_cancel)
                    m_cancel->cancel();
                endTurn();
                finish(message);
            }
            return;
        }
        // A running timer is not restarted; otherwise a steady flow of pieces would keep pushing
        // the refresh back.
        if (!m_render->isActive())
            m_render->start(kRenderInterval);
        return;
    }
    if (type == u"thread"_s) {
        // A first question has no thread id. Storing the one the server names makes the next
        // question continue the same thread.
        if (auto id = json::text(at(data, "threadId")))
            m_threadId = id;
    } else if (type == u"step"_s) {
        message->upsertStep(AiStep::fromJson(data, static_cast<int>(message->steps.size())));
    } else if (type == u"source"_s) {
        message->addSource(AiSource::fromJson(data));
    } else if (type == u"file"_s) {
        message->files.push_back(AiFile::fromJson(data, m_api.client()));
    } else if (type == u"approval"_s) {
        auto approval = AiApproval::fromJson(data);
        // A repeated approval replaces the one with the same id and moves to the end, so the card
        // shows its latest state without a duplicate.
        std::erase_if(message->approvals, [&](const AiApproval &a) { return a.id == approval.id; });
        message->approvals.push_back(std::move(approval));
    } else if (type == u"composition"_s) {
        const Json &id = at(data, "compositionId");
        // The same rule for compositions: a newer proposal with this id takes the place of the
        // older one.
        std::erase_if(message->compositions,
                      [&](const Json &c) { return at(c, "compositionId") == id; });
        message->compositions.push_back(data);
    } else if (type == u"job"_s) {
        const auto id = json::str(at(data, "jobId"));
        if (id && !message->jobIds.contains(*id))
            message->jobIds.append(*id);
    } else if (type == u"done"_s) {
        applyDone(message, data);
    } else if (type == u"error"_s) {
        QString text = json::firstStr(data, {"message", "error"}).value_or(u"Terjadi kesalahan."_s);
        const auto code = json::text(at(data, "code"));
        // The limit wording is preferred when the code has one; otherwise the server's text is
        // shown. The error is only recorded here, and the turn stays open until its stream
        // returns.
        message->error = aiLimitMessage(code, &data, text).value_or(text);
        if (code == u"quota_exceeded"_s || code == u"rate_limited"_s)
            loadUsage();
    } else {
        return; // a type this screen does not know
    }
    Q_EMIT messagesChanged();
    Q_EMIT stateChanged();
    Q_EMIT scrollToEnd(false, false);
}

void AiConversation::applyDone(const MessagePtr &message, const Json &data)
{
    if (auto id = json::text(at(data, "threadId")))
        m_threadId = id;
    if (auto depth = json::text(at(data, "depth")))
        message->depth = depth;
    if (auto model = json::text(at(data, "model")))
        message->model = model;
    const Json usage = json::map(at(data, "usage"));
    const Json &credits = at(usage, "credits");
    // Added up rather than overwritten, because a message continued by decide() gets a done event
    // per turn: 1.5 and then 0.5 shows 2.
    if (credits.is_number())
        message->credits = message->credits.value_or(0) + credits.get<double>();
    const Json &remaining = at(usage, "remainingToday");
    // Updates the shown allowance at once from this answer. With a limit of 50 and 12 remaining,
    // used becomes 38; without a numeric limit the old used figure stays.
    if (remaining.is_number() && m_usage && at(*m_usage, "today").is_object()) {
        Json today = at(*m_usage, "today");
        today["remaining"] = remaining;
        const Json &limit = at(today, "limit");
        if (limit.is_number())
            today["used"] = limit.get<double>() - remaining.get<double>();
        (*m_usage)["today"] = std::move(today);
    }
    // The text is complete, but m_busy stays set until the stream has returned and finish() has
    // run.
    message->streaming = false;
}

QCoro::Task<bool> AiConversation::startJob(QString text, QStringList fileIds, MessagePtr message)
{
    Json body{{"message", stdText(text)}};
    if (m_threadId)
        body["threadId"] = stdText(*m_threadId);
    body["mode"] = stdText(m_mode);
    // "auto" is left out of the request, so a depth is sent only when a specific one applies.
    if (effectiveDepth() != u"auto"_s)
        body["depth"] = stdText(effectiveDepth());
    if (!fileIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString &id : fileIds)
            ids.push_back(stdText(id));
        body["fileIds"] = std::move(ids);
    }
    body["web"] = webOn();
    QPointer<AiConversation> self(this);
    std::optional<Json> result;
    std::optional<QString> failure;
    // Nothing but assignments in the handler: GCC 12 destroys a coroutine's locals twice when a
    // handler returns from it.
    try {
        result = co_await m_api.createJob(body);
    } catch (const ApiException &e) {
        failure = aiErrorMessage(e);
    }
    // True although nothing was settled: it makes send() return instead of streaming from an
    // object that no longer exists.
    if (!self)
        co_return true;
    co_return jobStarted(result, failure, message);
}

bool AiConversation::jobStarted(const std::optional<Json> &result,
                                const std::optional<QString> &failure, const MessagePtr &message)
{
    if (failure) {
        message->error = failure;
    } else if (!result) {
        // The message stays streaming and m_busy stays set on this path, because runChat() carries
        // on with both.
        Q_EMIT toast(u"Pekerjaan latar belum tersedia — dijawab langsung."_s, false);
        return false;
    } else {
        if (auto thread = json::text(at(*result, "threadId")))
            m_threadId = thread;
        message->text = u"Siap, permintaan ini saya kerjakan di latar. Anda boleh menutup layar "
                        u"ini — notifikasi akan masuk saat hasilnya siap."_s;
        if (auto jobId = json::firstStr(*result, {"jobId", "id"}))
            message->jobIds.append(*jobId);
        // The background choice covers one job; the next question is answered directly unless it
        // is switched on again.
        m_background = false;
        invalidateThreads();
    }
    // No turn was opened for a job, so finish() is not called and the busy and streaming states
    // are cleared here, for a started job and a failed one.
    message->streaming = false;
    m_busy = false;
    Q_EMIT messagesChanged();
    Q_EMIT stateChanged();
    Q_EMIT optionsChanged();
    return true;
}

} // namespace velto::ai

#include "moc_ai_conversation.cpp"
