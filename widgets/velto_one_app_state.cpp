#include "widgets/velto_one_app_state.h"

#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/deeplinks/app_link_intake.h"
#include "core/deeplinks/deep_links.h"
#include "core/desktop/desktop.h"
#include "core/desktop/desktop_services.h"
#include "core/errors/error_reporter.h"
#include "core/features/features_controller.h"
#include "core/lock/app_lock.h"
#include "core/logging.h"
#include "core/network_status.h"
#include "core/notifications/notifs.h"
#include "core/push.h"
#include "core/qml_singleton.h"
#include "core/router/router_rules.h"
#include "core/router/safe_go_router.h"
#include "core/settings/app_settings.h"
#include "core/theme/system_appearance.h"
#include "core/theme/velto_palette.h"
#include "core/ui/external_links.h"
#include "core/update/app_update_service.h"
#include "widgets/back_layers.h"
#include "widgets/control_accessible.h"
#include "widgets/desktop_layout.h"
#include "widgets/export_flow.h"
#include "widgets/nav_bar_controller.h"
#include "widgets/nav_state.h"
#include "widgets/password_accessible.h"
#include "widgets/startup_sequence.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {
Q_LOGGING_CATEGORY(lcRoot, "velto.root", QtInfoMsg)
// Start-up timing: "first frame of the login screen" once it is on screen (debug level).
// Writes the start-up line after the first frame that shows the login screen. The route reaches
// "/login" before the root is mounted, and the splash's frame swapped meanwhile would still arrive
// queued: only a frame synchronised after this point holds the login screen (the GUI thread,
// which starts each synchronisation, mounts the root before it returns to its event loop). Both
// signals come on the render thread and are taken there, so the line is written when the frame
// is swapped, not when the busy GUI thread gets round to it.
void traceLoginFrame(SafeGoRouter &router)
{
    if (!lcStartup().isDebugEnabled())
        return;
    auto *context = new QObject(&router);
    const auto check = [context, &router] {
        if (QUrl(router.topLocation()).path() != u"/login")
            return;
        const auto windows = QGuiApplication::topLevelWindows();
        auto *window = windows.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(windows.first());
        if (!window)
            return;
        QObject::disconnect(&router, nullptr, context, nullptr);
        // 0: waiting for a synchronisation, 1: the login screen is in the scene, 2: written.
        auto stage = std::make_shared<std::atomic<int>>(0);
        QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, context,
            [stage] {
                int waiting = 0;
                stage->compare_exchange_strong(waiting, 1);
            },
            Qt::DirectConnection);
        QObject::connect(
            window, &QQuickWindow::frameSwapped, context,
            [stage, context] {
                int synced = 1;
                if (!stage->compare_exchange_strong(synced, 2))
                    return;
                qCDebug(lcStartup) << "first frame of the login screen";
                QMetaObject::invokeMethod(context, &QObject::deleteLater, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    };
    QObject::connect(&router, &SafeGoRouter::locationChanged, context, check);
    check();
}

// Runs work after the window's next frame, or at once when no window is on screen: services the
// first screen does not need (and the plugins they load) wait until that screen is shown.
void afterNextFrame(QObject *context, std::function<void()> work)
{
    const auto windows = QGuiApplication::topLevelWindows();
    auto *window = windows.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(windows.first());
    if (!window || !window->isExposed()) {
        work();
        return;
    }
    // Swapped on the render thread, so the call is queued to this thread.
    QObject::connect(window, &QQuickWindow::frameSwapped, context, std::move(work),
                     Qt::SingleShotConnection);
}
} // namespace

VeltoOneAppState::VeltoOneAppState() = default;
VeltoOneAppState::~VeltoOneAppState() = default;

VeltoOneAppState &VeltoOneAppState::instance()
{
    // Made once and never destroyed: every view of the window binds to the router it holds, and
    // the window can outlive the statics. When the process ends through exit() while the event
    // loop runs (Qt ends it so when the display goes away), the engine and its window are never
    // torn down, while the statics are; a router destroyed under the live views would run their
    // bindings against nothing. Outliving them, it goes with the process.
    static auto *state = new VeltoOneAppState;
    return *state;
}

VeltoOneAppState *VeltoOneAppState::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<VeltoOneAppState>();
}

void VeltoOneAppState::addRouterHook(std::function<void(RouterRules &)> hook)
{
    if (m_rules)
        hook(*m_rules);
    else
        m_routerHooks.push_back(std::move(hook));
}

void VeltoOneAppState::mount()
{
    if (m_rules)
        return;
    m_rules = std::make_unique<RouterRules>();
    ui::installPasswordFieldAccessibility();
    ui::installControlAccessibility();
    // Copies an earlier run left when it was killed go with this session, as new ones do.
    ExportFlow::removeExportsWithTheSession();
    // The lock screen hides the window unless a call runs; its "Keluar akun" signs out for real.
    connect(&AppLock::instance(), &AppLock::lockedChanged, this, &VeltoOneAppState::updateCovered);
    updateCovered();
    AppLock::setIsCovering([this] { return isCovered(); });
    AppLock::setOnSignOut([] { return AuthController::instance().signOut(); });
    for (const auto &hook : std::exchange(m_routerHooks, {}))
        hook(*m_rules);
    Notifs::instance().setOnAcceptCall([rules = m_rules.get()](const QString &conversationId,
                                                               const QString &callId,
                                                               const QString &type) {
        rules->openAcceptedCall(conversationId, callId, type);
    });
    Notifs::instance().setOnOpen([this](const Json &payload) { openNotification(payload); });
    // A call pushed while the program runs rings in the window.
    Push::instance().setOnMessage(
        [rules = m_rules.get()](const QString &, const QString &, const Json &message) {
            if (message.value("type", Json()) != "call")
                return;
            if (const auto &calls = rules->callHooks(); calls.raiseFromPush)
                calls.raiseFromPush(message);
        });
    // Update prompts show in the root navigation.
    AppUpdateService::instance().setNavigator(&m_rules->router());
    AuthController &auth = AuthController::instance();
    VisibleFeatures::instance().attach(auth, FeaturesController::instance());
    connect(&auth, &AuthController::stateChanged, this, &VeltoOneAppState::followSignIn);
    followSignIn();
    traceLoginFrame(m_rules->router());
    m_rules->wire(auth, FeaturesController::instance());
    attachDeepLinks();

    // The palette follows the theme setting and, in the system mode, the desktop's light or dark
    // setting (or, where the desktop states none, the brightness of its palette).
    connect(&AppSettings::instance(), &AppSettings::themeModeChanged, this,
            &VeltoOneAppState::syncTheme);
    connect(&SystemAppearance::instance(), &SystemAppearance::changed, this,
            &VeltoOneAppState::syncTheme);
    QCoreApplication::instance()->installEventFilter(this);
    DesktopLayout::instance().attach(Desktop::instance());
    AppForeground::instance().install();
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                &VeltoOneAppState::onLifecycle);
        m_rules->setAppActive(QGuiApplication::applicationState() == Qt::ApplicationActive);
    }
    // Loads the network-information backend, which the login screen's first frame can do without.
    afterNextFrame(this, [this] {
        initDesktopTray();
        detach(NetworkStatus::instance().start(), lcRoot(), "NetworkStatus.start");
        // The notification that started the program opens its page once a session shows.
        try {
            const Json launch = Notifs::instance().launchData();
            if (!launch.is_null())
                DeepLinks::instance().openNotification(launch, u"local_launch"_s, true);
        } catch (const std::exception &e) {
            ErrorReporter::instance().report(e, QString(), u"deeplink_launch"_s);
        }
        DeepLinks::instance().kick();
        detach(AppUpdateService::instance().check(), lcRoot(), "AppUpdateService.check");
    });
    Q_EMIT mounted();
}

SafeGoRouter *VeltoOneAppState::router() const
{
    return m_rules ? &m_rules->router() : nullptr;
}

void VeltoOneAppState::followSignIn()
{
    const bool signedIn = AuthController::instance().status() == AuthStatus::SignedIn;
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    // The lock covers a signed-in session only, and it must be in place before the signed-in
    // layout is built for the new state.
    updateCovered();
    Q_EMIT signedInChanged();
    DeepLinks::instance().kick();
}

void VeltoOneAppState::setInCall(bool inCall)
{
    if (inCall == m_inCall)
        return;
    m_inCall = inCall;
    Q_EMIT inCallChanged();
    updateCovered();
}

bool VeltoOneAppState::isCovered() const
{
    // Signed out there is nothing of the user's to hide: the login screen stays usable (a lock
    // left on by an ended session must not shut the user out of signing in again).
    return m_signedIn && AppLock::instance().isLocked() && !m_inCall;
}

void VeltoOneAppState::updateCovered()
{
    const bool covered = isCovered();
    if (covered == m_covered)
        return;
    m_covered = covered;
    Q_EMIT coveredChanged();
    DeepLinks::instance().kick();
}

void VeltoOneAppState::openNotification(const Json &payload)
{
    DeepLinks::instance().openNotification(payload, u"local"_s);
}

void VeltoOneAppState::attachDeepLinks()
{
    SafeGoRouter &router = m_rules->router();
    auto host = std::make_shared<DeepLinkHost>();
    host->isSignedIn = [this] { return m_signedIn; };
    host->isReady = [&router] {
        const MatchList list = router.current();
        return !list.matches.empty() && list.uri.path() != u"/login";
    };
    host->isCovered = [this] { return isCovered(); };
    host->currentLocation = [&router] { return router.topLocation(); };
    host->go = [&router](const QString &location) { router.go(location); };
    host->push = [&router](const QString &location) { router.pushFromOutside(location); };
    host->isHealthy = [&router] {
        const MatchList list = router.current();
        return !list.matches.empty() && !list.isError();
    };
    host->toast = [this](const QString &text) { showToast(text); };
    // A link the system opened nothing for (no browser) is told, not dropped.
    core::setLinkNotOpenedNotice([this](const QString &text) { showToast(text, true); });
    // The chat's call hooks, read when used: the chat may hand them over later.
    RouterRules *rules = m_rules.get();
    host->isCallHandled = [rules](const QString &callId) {
        const auto &calls = rules->callHooks();
        return calls.isHandled && calls.isHandled(callId);
    };
    host->markCallHandled = [rules](const QString &callId) {
        if (const auto &calls = rules->callHooks(); calls.markHandled)
            calls.markHandled(callId);
    };
    host->callStatus = [rules](QString callId) -> QCoro::Task<std::optional<QString>> {
        const auto &calls = rules->callHooks();
        if (!calls.callStatus)
            co_return std::nullopt;
        co_return co_await calls.callStatus(std::move(callId));
    };
    // Waiting opens are retried on every navigation; sign-in and the lock kick on their own.
    connect(&router, &SafeGoRouter::locationChanged, &DeepLinks::instance(),
            [] { DeepLinks::instance().kick(); });
    DeepLinks::instance().attach(std::move(host));
    AppLinkIntake::instance().start();
}

void VeltoOneAppState::syncTheme()
{
    if (VeltoColors::use(wantsDark()))
        qCDebug(lcRoot) << "palette switched, dark:" << VeltoColors::isDark();
}

bool VeltoOneAppState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange)
        syncTheme();
    return QObject::eventFilter(watched, event);
}

void VeltoOneAppState::onLifecycle(Qt::ApplicationState state)
{
    AppLock::instance().onLifecycle(state);
    if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
        detach(ErrorReporter::instance().flush(), lcRoot(), "ErrorReporter.flush");
    if (state == Qt::ApplicationActive) {
        detach(AuthController::instance().onResumed(), lcRoot(), "AuthController.onResumed");
        detach(AppUpdateService::instance().check(), lcRoot(), "AppUpdateService.check");
        detach(NetworkStatus::instance().kick(), lcRoot(), "NetworkStatus.kick");
        if (AuthController::instance().status() == AuthStatus::SignedIn)
            detach(FeaturesController::instance().refresh(true), lcRoot(),
                   "FeaturesController.refresh");
    }
    if (m_rules)
        m_rules->setAppActive(state == Qt::ApplicationActive);
}

std::optional<QString> VeltoOneAppState::newItemLocation(const QString &path, bool chatEnabled)
{
    // Plain prefix tests, in this order.
    if (path.startsWith(u"/notes"))
        return u"/notes/new"_s;
    if (path.startsWith(u"/forms"))
        return u"/forms/new"_s;
    if (path.startsWith(u"/social") || path.startsWith(u"/feed"))
        return u"/social/new"_s;
    if (chatEnabled)
        return u"/chat/new"_s;
    return std::nullopt;
}

void VeltoOneAppState::openSearch()
{
    if (m_signedIn && m_rules && !isCovered())
        m_rules->router().push(u"/search"_s);
}

void VeltoOneAppState::openNew()
{
    if (!m_signedIn || !m_rules || isCovered())
        return;
    const QString path = QUrl(m_rules->router().topLocation()).path();
    if (const auto location = newItemLocation(path, VisibleFeatures::instance().enabled(u"chat"_s)))
        m_rules->router().push(*location);
}

void VeltoOneAppState::toggleFullscreen()
{
    if (isCovered())
        return;
    Desktop::instance().toggleFullscreen();
}

bool VeltoOneAppState::back()
{
    if (isCovered())
        return false;
    // One layer at a time: an open sheet, dialog or viewer closes before anything else moves.
    if (BackLayers::closeTop())
        return true;
    Desktop &desktop = Desktop::instance();
    if (desktop.isFullscreen()) {
        desktop.setFullscreen(false);
        return true;
    }
    if (!m_rules)
        return false;
    // The page of a running call is not left by a back action: the call ends by its own control.
    const QStringList parts =
        QUrl(m_rules->router().topLocation()).path().split(u'/', Qt::SkipEmptyParts);
    if (m_inCall && parts.size() == 3 && parts[0] == u"chat"_s && parts[2] == u"call"_s)
        return true;
    // A page pushed inside the shown page goes before the page itself.
    if (BackLayers::backInnerPage())
        return true;
    SafeGoRouter &router = m_rules->router();
    if (router.pop())
        return true;
    // Without the sidebar, a branch other than Home goes back to Home.
    if (NavBarController::instance().handleBack())
        return true;
    // A full-window page that stands alone (opened from the sidebar, then the window was
    // narrowed, so the sidebar is gone) has nothing beneath it: back leads Home, the only other
    // way out of it on a narrow window.
    const MatchList shown = router.current();
    if (m_signedIn && !SidebarScope::instance().present() && shown.matches.size() == 1 &&
        !shown.matches.front().shell) {
        router.go(u"/"_s);
        return true;
    }
    return false;
}

} // namespace velto::core

#include "moc_velto_one_app_state.cpp"
