#include "features/chat/chat_session.h"

#include "core/auth/session_hooks.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/incoming_call_watcher.h"

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

void installSessionHooks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto &hooks = core::SessionHooks::instance();
    hooks.addSignedIn(u"chat"_s, []() -> QCoro::Task<> {
        IncomingCallWatcher::instance().start();
        co_await ChatRealtime::instance().start();
    });
    hooks.addSignedOut(u"chat"_s, []() -> QCoro::Task<> {
        IncomingCallWatcher::instance().stop();
        co_await ChatRealtime::instance().stop();
        ChatApi::instance().forgetMyId();
    });
}

} // namespace velto::chat
