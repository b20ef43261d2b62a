/*
 * Plugs the chat feature into the app. install() runs its set-up once: it registers the QML pages
 * under their view names, gives the notifications, the chat list and the conversation screen the
 * functions they ask one another through, and adds hooks for sign-in, sign-out and the network's
 * return. What needs a router waits in wireRouter(), which install() hands over as a router hook;
 * it fills the call hooks and the navigation functions of ChatShell. The objects involved are
 * process-wide instances, so most callbacks look them up when they run instead of keeping
 * pointers.
 */
#include "features/chat/chat_session.h"

#include "core/api/api_exception.h"
#include "core/async.h"
#include "core/auth/session_hooks.h"
#include "core/json_text.h"
#include "core/network_status.h"
#include "core/notifications/notifs.h"
#include "core/router/route_table.h"
#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"
#include "features/chat/call_coordinator.h"
#include "features/chat/chat_api.h"
#include "features/chat/chat_log.h"
#include "features/chat/chat_outbox.h"
#include "features/chat/chat_realtime.h"
#include "features/chat/chat_screen_state.h"
#include "features/chat/chat_shell.h"
#include "features/chat/conversation_screen_state.h"
#include "features/chat/expression/sticker_bytes.h"
#include "features/chat/expression/sticker_panel_state.h"
#include "features/chat/incoming_call_watcher.h"
#include "widgets/desktop_layout.h"
#include "widgets/velto_one_app_state.h"

#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;

namespace velto::chat {

namespace {

// The server's status of a call: "missing" when the call is gone or not the user's.
QCoro::Task<std::optional<QString>> callStatus(QString callId)
{
    core::Json answer;
    try {
        // callId is taken by value, so the coroutine keeps its own copy while it is suspended
        // here; a reference could dangle by the time the answer arrives.
        answer = co_await ChatApi::instance().call(callId);
    } catch (const core::ApiException &e) {
        // Only these two statuses count as an answer about the call. Another one, such as 500, is
        // rethrown, so a failed request is not mistaken for a call that is gone.
        if (e.status() == 404 || e.status() == 403)
            co_return u"missing"_s;
        throw;
    }
    // find() gives end() also when the answer is no JSON object, so a list or null ends in nullopt
    // too. That result means the status is unknown, as distinct from "missing".
    const auto call = answer.find("call");
    if (call == answer.end() || !call->is_object())
        co_return std::nullopt;
    co_return core::memberText(*call, "status");
}

// Incoming and accepted calls reach their screen through the router.
void wireRouter(core::RouterRules &rules)
{
    // The watcher keeps this callback and it holds rules by reference, so rules must live for as
    // long as calls can be reported. The same goes for the ChatShell functions below.
    IncomingCallWatcher::instance().setOnIncoming(
        [&rules](const QString &conversationId, const QString &callId, const QString &type) {
            rules.openIncomingCall(conversationId, callId, type);
        });
    core::CallHooks hooks;
    hooks.isHandled = [](const QString &callId) {
        const CallCoordinator &calls = CallCoordinator::instance();
        return calls.isAccepted(callId) || calls.holds(callId);
    };
    hooks.hasActiveCall = [] { return CallCoordinator::instance().isActive(); };
    hooks.callStatus = &callStatus;
    hooks.markHandled = [](const QString &callId) {
        IncomingCallWatcher::instance().markHandled(callId);
    };
    hooks.markAccepted = [](const QString &callId) {
        return CallCoordinator::instance().markAccepted(callId);
    };
    hooks.raiseFromPush = [](const core::Json &message) {
        IncomingCallWatcher::instance().raiseFromPush(message);
    };
    // The hooks are moved away here, so each one has to be set above this line.
    rules.setCallHooks(std::move(hooks));
    ChatShell::instance().open = [&rules](const QString &location) {
        rules.router().push(location);
    };
    // The pop must come first: with list and conversation A on the stack, replacing with B leaves
    // list and B. In the other order the pop would take B off again.
    ChatShell::instance().replace = [&rules](const QString &location) {
        rules.router().pop();
        rules.router().push(location);
    };
    ChatShell::instance().close = [&rules] { rules.router().pop(); };
    ChatShell::instance().go = [&rules](const QString &location) { rules.router().go(location); };
    // Goes to the desktop layout, not the router, so the router's stack is not touched from here.
    ChatShell::instance().detail = [](const QString &location) {
        core::DesktopLayout::instance().openDetail(location);
    };
    ChatShell::instance().errorToast = [](const QString &text) {
        core::VeltoOneAppState::instance().showToast(text, true);
    };
    ChatShell::instance().infoToast = [](const QString &text) {
        core::VeltoOneAppState::instance().showToast(text);
    };
    // An active call keeps the lock screen away.
    auto &root = core::VeltoOneAppState::instance();
    // root is also the context object, so the connection ends with it and the captured reference
    // is not used afterwards.
    QObject::connect(&CallCoordinator::instance(), &CallCoordinator::activeChanged, &root,
                     [&root] { root.setInCall(CallCoordinator::instance().isActive()); });
}

} // namespace

void install()
{
    // A second run would add the hooks again, and one sign-in would then start everything twice.
    // The flag has no lock, so calls must come from one thread.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The page paths are plain strings: a moved or renamed QML file is not noticed by the compiler
    // and needs its URL changed here.
    core::RouteTable::registerView(u"ChatScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Chat/ChatSplitPage.qml"_s));
    core::RouteTable::registerView(u"ConversationScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Chat/ChatConversationSplit.qml"_s));
    core::RouteTable::registerView(u"NewChatScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Chat/NewChatScreen.qml"_s));
    core::RouteTable::registerView(u"ConversationInfoScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Chat/ConversationInfoScreen.qml"_s));
    core::RouteTable::registerView(u"CallScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Chat/call/CallScreen.qml"_s));
    core::RouteTable::registerView(u"CallsScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Chat/call/CallsScreen.qml"_s));
    core::RouteTable::registerView(u"StoriesScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Chat/StoriesScreen.qml"_s));
    core::RouteTable::registerView(
        u"StickerManagerScreen"_s,
        QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StickerManagerScreen.qml"_s));
    core::RouteTable::registerView(
        u"StickerStudioScreen"_s,
        QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StickerStudioScreen.qml"_s));
    core::RouteTable::registerView(
        u"StickerPackScreen"_s, QUrl(u"qrc:/qt/qml/Velto/Chat/expression/StickerPackScreen.qml"_s));
    core::RouteTable::registerView(
        u"WaStickerImportScreen"_s,
        QUrl(u"qrc:/qt/qml/Velto/Chat/expression/WaStickerImportScreen.qml"_s));
    // The conversation in front raises no notification of its own, shows as read in the list, and
    // reading it clears its notifications.
    core::Notifs::instance().setActiveConversation(
        [] { return ConversationScreenState::activeConversationId(); });
    // A function is passed instead of an id because the conversation in front changes while the
    // app runs; each question gets the current one.
    ChatScreenState::setConversationInFront(
        [] { return ConversationScreenState::activeConversationId(); });
    ConversationScreenState::setNotificationClearer(
        [](const QString &id) { core::Notifs::instance().clearConversation(id); });
    // The send queue belongs to the signed-in user: it joins the session scope at start-up. A
    // queue stored in an earlier run goes out at sign-in, whenever the realtime connection opens
    // and when the network comes back, whichever screen is in front.
    ChatOutbox::instance().follow(ChatRealtime::instance());
    core::NetworkStatus::instance().addSyncHook(
        []() -> QCoro::Task<> { co_await ChatOutbox::instance().flush(); });
    joinStickerLibraryToSession();
    plugStickersIntoStudio();
    core::VeltoOneAppState::instance().addRouterHook(&wireRouter);
    auto &hooks = core::SessionHooks::instance();
    hooks.addSignedIn(u"chat"_s, []() -> QCoro::Task<> {
        IncomingCallWatcher::instance().start();
        // Detached, so a long queue does not hold up the realtime start below.
        core::detach(ChatOutbox::instance().flush(), lcChat(), "outbox flush");
        co_await ChatRealtime::instance().start();
    });
    hooks.addSignedOut(u"chat"_s, []() -> QCoro::Task<> {
        IncomingCallWatcher::instance().stop();
        // Awaited before the id is dropped, so the realtime client has finished stopping while the
        // user's id is still known; the next user then does not inherit it.
        co_await ChatRealtime::instance().stop();
        ChatApi::instance().forgetMyId();
    });
}

} // namespace velto::chat
