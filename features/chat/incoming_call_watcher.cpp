#include "features/chat/incoming_call_watcher.h"

#include "core/json_text.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_realtime.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace velto::chat {
namespace {

QString textOf(const Json &map, const char *key)
{
    return core::memberText(map, key, {});
}

} // namespace

IncomingCallWatcher &IncomingCallWatcher::instance()
{
    static IncomingCallWatcher watcher;
    return watcher;
}

void IncomingCallWatcher::start()
{
    if (m_bound)
        return;
    m_bound = true;
    m_events = connect(&ChatRealtime::instance(), &ChatRealtime::eventReceived, this,
                       &IncomingCallWatcher::onEvent);
    // The history poll while the socket is down comes with the chat's call work.
}

void IncomingCallWatcher::stop()
{
    m_bound = false;
    disconnect(m_events);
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

void IncomingCallWatcher::raise(const QString &conversationId, const QString &callId,
                                const QString &type)
{
    if (conversationId.isEmpty() || callId.isEmpty())
        return;
    const auto &coordinator = CallCoordinator::instance();
    if (m_handled.contains(callId) || coordinator.isAccepted(callId) ||
        coordinator.activeId() == callId) {
        return;
    }
    m_handled.insert(callId);
    if (m_onIncoming)
        m_onIncoming(conversationId, callId, type);
}

} // namespace velto::chat

#include "moc_incoming_call_watcher.cpp"
