/*
 * Gathers incoming calls from socket events, push payloads and the polled call history, and sends
 * them all through raise(), which opens, queues or drops each one. start() connects the signals,
 * and syncTimer() switches the poll on or off as the socket and the foreground state change. A
 * call that arrives during another one waits in m_waiting until the coordinator turns inactive;
 * raiseWaiting() then asks the server for its status and passes it to raise() again if it still
 * rings. The sources share m_handled, so a call reported by two of them opens one screen.
 */
#include "features/chat/incoming_call_watcher.h"

#include "core/api/vov_oda.h"
#include "core/async.h"
#include "core/clock.h"
#include "core/format/dates.h"
#include "core/json_text.h"
#include "core/network_status.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_realtime.h"

#include <QPointer>

#include <algorithm>

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

// Callers treat an empty result as an absent field: raise() drops a call without ids, and an empty
// type becomes "audio".
QString textOf(const Json &map, const char *key)
{
    return core::memberText(map, key, {});
}

} // namespace

IncomingCallWatcher::IncomingCallWatcher(ChatApi &api, ChatRealtime &realtime)
    : m_api(api), m_realtime(realtime)
{}

// Defined here, where ClockTimer is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
IncomingCallWatcher::~IncomingCallWatcher() = default;

IncomingCallWatcher &IncomingCallWatcher::instance()
{
    static IncomingCallWatcher watcher(ChatApi::instance(), ChatRealtime::instance());
    return watcher;
}

void IncomingCallWatcher::start()
{
    // A second set of connections would deliver each event twice.
    if (m_bound)
        return;
    m_bound = true;
    m_events =
        connect(&m_realtime, &ChatRealtime::eventReceived, this, &IncomingCallWatcher::onEvent);
    m_foreground =
        connect(&core::AppForeground::instance(), &core::AppForeground::foregroundChanged, this,
                &IncomingCallWatcher::syncTimer);
    m_socket = connect(&m_realtime, &ChatRealtime::connectedChanged, this,
                       &IncomingCallWatcher::syncTimer);
    m_coordinator =
        connect(&CallCoordinator::instance(), &CallCoordinator::activeChanged, this, [this] {
            // Only the change to inactive matters here; the change to active leaves the queue as
            // it is.
            if (!CallCoordinator::instance().isActive() && !m_waiting.empty())
                core::detach(raiseWaiting(), lcChat(), "calls that rang meanwhile");
        });
    // The signals report later changes only, so the present socket and foreground state is applied
    // once by hand.
    syncTimer();
}

void IncomingCallWatcher::stop()
{
    m_bound = false;
    disconnect(m_events);
    disconnect(m_foreground);
    disconnect(m_socket);
    disconnect(m_coordinator);
    m_waiting.clear();
    // With m_bound already false this takes the stopping branch. The same flag ends a
    // raiseWaiting() that is suspended in a request.
    syncTimer();
}

bool IncomingCallWatcher::isPolling() const
{
    return m_timer && m_timer->isActive();
}

void IncomingCallWatcher::syncTimer()
{
    // While the socket is open it brings incoming calls itself: the history is not polled, and
    // the timer does not wake the program for nothing.
    if (!m_bound || !core::AppForeground::instance().isForeground() || m_realtime.isConnected()) {
        if (m_timer)
            m_timer->stop();
        return;
    }
    if (!m_timer) {
        m_timer = core::Clock::instance().createTimer();
        connect(m_timer.get(), &core::ClockTimer::timeout, this,
                [this] { core::detach(check(), lcChat(), "call history poll"); });
    }
    // A running timer is left alone, since restarting it on each signal would push the next poll
    // back.
    if (!m_timer->isActive())
        m_timer->start(kPollInterval, true);
}

QCoro::Task<> IncomingCallWatcher::check()
{
    // The socket delivers incoming calls while it is open; only signed-in users are polled for.
    if (m_realtime.isConnected() || !m_api.client().hasSession())
        co_return;
    auto &api = m_api;
    std::vector<Json> calls;
    try {
        // The user's own id is needed below to tell calls to this user from calls they placed, so
        // without it the run ends.
        if (!api.myId())
            co_await api.loadMe();
        if (!api.myId())
            co_return;
        calls = co_await api.callHistory();
    } catch (const std::exception &e) {
        qCDebug(lcChat) << "call history poll failed:" << e.what();
        co_return;
    }
    const QString me = *api.myId();
    const QDateTime now = core::Clock::instance().now().toUTC();
    for (const Json &call : calls) {
        if (textOf(call, "status") != u"ringing"_s || textOf(call, "targetId") != me)
            continue;
        const auto started = core::Dates::parseIso(textOf(call, "startedAt"));
        // With the limit of 45, a call that started 44 seconds ago is raised and one that started
        // 45 seconds ago is skipped, as is one whose start cannot be parsed.
        if (!started || started->toUTC().secsTo(now) >= kRingingSeconds)
            continue;
        const QString type = textOf(call, "type");
        raise(textOf(call, "conversationId"), textOf(call, "id"),
              type.isEmpty() ? u"audio"_s : type);
    }
}

void IncomingCallWatcher::raiseFromPush(const Json &payload)
{
    if (textOf(payload, "type") != u"call"_s || textOf(payload, "callId").isEmpty())
        return;
    const QString type = textOf(payload, "callType");
    raise(textOf(payload, "conversationId"), textOf(payload, "callId"),
          type.isEmpty() ? u"audio"_s : type);
}

void IncomingCallWatcher::onEvent(const Json &event)
{
    if (textOf(event, "event") != u"incoming-call"_s)
        return;
    const auto call = event.find("call");
    if (call == event.end() || !call->is_object())
        return;
    const QString type = textOf(*call, "type");
    raise(textOf(*call, "conversationId"), textOf(*call, "id"), type.isEmpty() ? u"audio"_s : type);
}

QCoro::Task<> IncomingCallWatcher::raiseWaiting()
{
    // The queue is emptied before the loop because raise() may put a call back into m_waiting when
    // another call has become active meanwhile.
    const auto waiting = std::exchange(m_waiting, {});
    QPointer<IncomingCallWatcher> self(this);
    for (const Waiting &call : waiting) {
        const QString callId = call.callId;
        // Stays empty when the request fails or the answer has no call object, so such a call is
        // not raised here. It was not marked as handled either, so another source can still bring
        // it.
        QString status;
        try {
            const Json answer = co_await m_api.call(callId);
            const auto call = answer.find("call");
            if (call != answer.end() && call->is_object())
                status = textOf(*call, "status");
        } catch (const std::exception &e) {
            qCDebug(lcChat) << "a call that rang meanwhile cannot be read:" << e.what();
        }
        // The watcher may have been destroyed or stopped while the request was suspended; members
        // may be touched only after this test.
        if (!self || !m_bound)
            co_return;
        if (status == u"ringing"_s)
            raise(call.conversationId, callId, call.type);
    }
}

void IncomingCallWatcher::raise(const QString &conversationId, const QString &callId,
                                const QString &type)
{
    if (conversationId.isEmpty() || callId.isEmpty())
        return;
    const auto &coordinator = CallCoordinator::instance();
    // Repeats are normal, because the history poll returns the same ringing call on each run until
    // it is answered, ends or grows too old.
    if (m_handled.contains(callId) || coordinator.isAccepted(callId) || coordinator.holds(callId)) {
        return;
    }
    if (coordinator.isActive()) {
        // One call page at a time: this call is not handled yet, and is raised when the call on
        // screen is over if it still rings then.
        if (std::none_of(m_waiting.begin(), m_waiting.end(),
                         [&](const Waiting &w) { return w.callId == callId; }))
            m_waiting.push_back({callId, conversationId, type});
        return;
    }
    std::erase_if(m_waiting, [&](const Waiting &w) { return w.callId == callId; });
    // Marked before the callback runs, so a report of the same call arriving from within the
    // callback is dropped.
    m_handled.insert(callId);
    if (m_onIncoming)
        m_onIncoming(conversationId, callId, type);
}

} // namespace velto::chat

#include "moc_incoming_call_watcher.cpp"
