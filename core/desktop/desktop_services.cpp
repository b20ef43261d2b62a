#include "core/desktop/desktop_services.h"

#include "channel/velto_app.h"
#include "core/async.h"
#include "core/auth/auth_controller.h"
#include "core/auth/session_hooks.h"
#include "core/clock.h"
#include "core/deeplinks/deep_links.h"
#include "core/desktop/crash_log.h"
#include "core/desktop/desktop.h"
#include "core/desktop/desktop_live.h"
#include "core/desktop/desktop_tray.h"
#include "core/errors/error_reporter.h"
#include "core/features/features_controller.h"
#include "core/logging.h"
#include "core/network_status.h"
#include "core/notifications/desktop_toasts.h"
#include "core/notifications/notification_center.h"
#include "core/notifications/notifs.h"
#include "core/offline_collection.h"
#include "core/pdf/pdf_spares.h"
#include "core/platform/secure_screen.h"
#include "core/platform/trusted_clock.h"
#include "core/platform/window_sight.h"
#include "core/push.h"
#include "core/update/windows_updater.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <nlohmann/json.hpp>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

constexpr auto kPdfStandbyDelay = 10s;

// The main window as the runner sees it: the operations it calls on the Qt window and the
// placement changes reported back (coalesced, since a drag moves the window many times).
class RunnerWindow final : public QObject
{
public:
    explicit RunnerWindow(QWindow *window) : m_window(window), m_normal(window->geometry())
    {
        m_ops.context = this;
        m_ops.nativeHandle = [](void *c) { return uintptr_t(self(c)->m_window->winId()); };
        m_ops.state = [](void *c) { return self(c)->state(); };
        m_ops.normalGeometry = [](void *c, int *x, int *y, int *w, int *h) {
            self(c)->m_normal.getRect(x, y, w, h);
            return 1;
        };
        m_ops.setNormalGeometry = [](void *c, int x, int y, int w, int h) {
            self(c)->m_normal = QRect(x, y, w, h);
            self(c)->m_window->setGeometry(self(c)->m_normal);
        };
        m_ops.setMinimumSize = [](void *c, int w, int h) {
            self(c)->m_window->setMinimumSize(QSize(w, h));
        };
        m_ops.show = [](void *c, int maximized) {
            maximized ? self(c)->m_window->showMaximized() : self(c)->m_window->showNormal();
            // Shown by the runner: the window counts as visible as after a restore.
            Desktop::instance().onWindowRestore();
        };
        m_ops.restore = [](void *c) { self(c)->m_window->showNormal(); };
        m_ops.activate = [](void *c) {
            self(c)->m_window->raise();
            self(c)->m_window->requestActivate();
        };
        m_ops.onAnyScreen = [](void *, int x, int y, int w, int h) {
            const QRect rect(x, y, w, h);
            for (const QScreen *screen : QGuiApplication::screens()) {
                if (screen->geometry().intersects(rect))
                    return 1;
            }
            return 0;
        };
        m_ops.workArea = [](void *, int x, int y, int *ax, int *ay, int *aw, int *ah) {
            const QScreen *screen = QGuiApplication::screenAt(QPoint(x, y));
            if (!screen)
                screen = QGuiApplication::primaryScreen();
            if (!screen)
                return 0;
            const QRect area = screen->availableGeometry();
            *ax = area.x();
            *ay = area.y();
            *aw = area.width();
            *ah = area.height();
            return 1;
        };
        const auto moved = [this] { onMoved(); };
        connect(window, &QWindow::xChanged, this, moved);
        connect(window, &QWindow::yChanged, this, moved);
        connect(window, &QWindow::widthChanged, this, moved);
        connect(window, &QWindow::heightChanged, this, moved);
        connect(window, &QWindow::windowStateChanged, this, moved);
    }

    [[nodiscard]] const VeltoWindowOps &ops() const { return m_ops; }

private:
    static RunnerWindow *self(void *context) { return static_cast<RunnerWindow *>(context); }

    [[nodiscard]] int state() const
    {
        const Qt::WindowStates states = m_window->windowStates();
        int bits = 0;
        if (m_window->isVisible())
            bits |= VELTO_WINDOW_VISIBLE;
        if (states.testFlag(Qt::WindowMinimized))
            bits |= VELTO_WINDOW_MINIMIZED;
        if (states.testFlag(Qt::WindowMaximized))
            bits |= VELTO_WINDOW_MAXIMIZED;
        if (!m_window->flags().testFlag(Qt::FramelessWindowHint))
            bits |= VELTO_WINDOW_DECORATED;
        return bits;
    }

    void onMoved()
    {
        if (m_window->isVisible() && m_window->windowStates() == Qt::WindowNoState)
            m_normal = m_window->geometry();
        if (!m_report) {
            m_report = Clock::instance().createTimer();
            connect(m_report.get(), &ClockTimer::timeout, this, [] {
                VeltoDesktopChannel *channel = Desktop::instance().channel();
                if (channel && channel->windowEvent)
                    channel->windowEvent(channel, VELTO_WINDOW_PLACEMENT_CHANGED);
            });
        }
        m_report->start(300ms);
    }

    QPointer<QWindow> m_window;
    QRect m_normal;
    VeltoWindowOps m_ops{};
    std::unique_ptr<ClockTimer> m_report;
};

std::unique_ptr<RunnerWindow> g_runnerWindow;

void onPush(const Json &message)
{
    Desktop &desktop = Desktop::instance();
    const bool foreground = desktop.isVisible() && desktop.isFocused();
    // The in-app reaction (an incoming call rings in the window) comes whether or not the window
    // is in front; the toast decides on its own.
    Push::instance().deliver(message);
    Notifs::instance().handlePush(message, foreground);
    if (!foreground && message.is_object() && message.value("type", Json()) == "call")
        desktop.showWindow();
    // Every other message may have added to the notification history.
    if (!message.is_object() || message.value("type", Json()) != "permissions_changed")
        detach(NotificationCenter::instance().refreshCount(), lcDesktop(),
               "NotificationCenter.refreshCount");
    // The user's features changed on the server: the catalogue and the feature-off rule follow
    // at once instead of at the next poll.
    if (message.is_object() && message.value("type", Json()) == "permissions_changed" &&
        AuthController::instance().status() == AuthStatus::SignedIn)
        detach(FeaturesController::instance().refresh(true), lcDesktop(),
               "FeaturesController.refresh");
}

void wireSession()
{
    SessionHooks &hooks = SessionHooks::instance();
    hooks.addSignedIn(u"desktop_live"_s, []() -> QCoro::Task<> {
        DesktopLive::instance().start();
        co_return;
    });
    hooks.addSignedOut(u"desktop_live"_s, []() -> QCoro::Task<> {
        DesktopLive::instance().stop();
        co_return;
    });
    // Whatever the signed-out screens show stays out of screen captures where the system can
    // keep it out (it cannot on the desktop: the request changes nothing there).
    hooks.addSignedOut(u"secure_screen"_s, []() -> QCoro::Task<> {
        SecureScreen::instance().acquire();
        co_return;
    });
    // The session's first PDF is checked and drawn by children started ahead, once the start-up's
    // own work is done; sign-out ends them.
    hooks.addSignedIn(u"pdf_standby"_s, []() -> QCoro::Task<> {
        QTimer::singleShot(kPdfStandbyDelay, qApp, [] {
            if (AuthController::instance().status() == AuthStatus::SignedIn)
                pdf::standByPdfSpares();
        });
        co_return;
    });
    // The feature set belongs to the signed-in account.
    AuthController &auth = AuthController::instance();
    QObject::connect(&auth, &AuthController::stateChanged, &FeaturesController::instance(), [] {
        const AuthController &controller = AuthController::instance();
        if (controller.status() == AuthStatus::Loading)
            return;
        const auto &me = controller.me();
        FeaturesController::instance().setUserId(me ? std::optional<QString>(me->user.sub)
                                                    : std::nullopt);
    });
}

// The network is back: the signed-in user's offline collections go out, and a user who clocks
// in gets a fresh server time anchor.
QCoro::Task<> syncOffline()
{
    const AuthController &auth = AuthController::instance();
    if (auth.status() != AuthStatus::SignedIn || !auth.me())
        co_return;
    const Me me = *auth.me();
    co_await OfflineCollection::syncLoaded();
    if (me.user.absensiId && !me.user.absensiId->isEmpty())
        co_await TrustedClock::instance().refresh(me.user.sub);
}

void wireDesktop()
{
    Desktop &desktop = Desktop::instance();
    desktop.setOnTrayHint([] {
        Notifs::instance().showSimple(
            Json{{"type", "general"},
                 {"title", "Velto Duz tetap berjalan"},
                 {"body", "Notifikasi pesan & panggilan tetap masuk. Buka lagi dari ikon baki "
                          "sistem, atau pilih Keluar di menu ikon itu."}});
    });
    desktop.addPowerResumeHook([]() -> QCoro::Task<> {
        CrashLog::instance().write(u"power"_s, {{u"event"_s, u"resume"_s}});
        DesktopLive::instance().kick();
        co_await NetworkStatus::instance().kick();
    });
    desktop.addQuitHook([]() -> QCoro::Task<> {
        DesktopLive::instance().stop();
        co_await ErrorReporter::instance().flush();
        CrashLog::instance().flush();
    });
    NetworkStatus::instance().addSyncHook([]() -> QCoro::Task<> {
        DesktopLive::instance().kick();
        co_return;
    });
    NetworkStatus::instance().addSyncHook(&syncOffline);
    DesktopLive::instance().setOnPush(&onPush);
    // The live stream's unread count is the notification centre's counter: every count the
    // server announces (a reconnect's "hello" may repeat the stream's last count while the
    // centre's has moved since), and the reset at sign-out.
    QObject::connect(
        &DesktopLive::instance(), &DesktopLive::unreadChanged, &NotificationCenter::instance(),
        [] { NotificationCenter::instance().setUnread(DesktopLive::instance().unread()); });
    QObject::connect(&DesktopLive::instance(), &DesktopLive::unreadAnnounced,
                     &NotificationCenter::instance(),
                     [](int unread) { NotificationCenter::instance().setUnread(unread); });
    DesktopToasts::bringToFront = [] { Desktop::instance().showWindow(); };
    // An installer the updater has started ends the program through the same quit as the tray's
    // item, so the quit hooks (error reports, crash log) run first.
    WindowsUpdater::instance().onQuit = [] {
        detach(Desktop::instance().quit(), lcDesktop(), "Desktop.quit");
    };
    DesktopTray::instance().setOnNavigate(
        [](const QString &route) { DeepLinks::instance().openRoute(route, u"tray"_s); });
}

} // namespace

void initDesktopServices(const QStringList &arguments, VeltoDesktopChannel *channel)
{
    // Wired first, so that a window service that fails to start leaves the hooks in place.
    wireDesktop();
    wireSession();
    Desktop &desktop = Desktop::instance();
    if (channel && channel->version == VELTO_DESKTOP_CHANNEL_VERSION)
        desktop.setChannel(channel);
    desktop.init(arguments);
}

void initDesktopTray()
{
    DesktopTray::instance().init(NotificationCenter::instance());
}

void attachDesktopEngine(QQmlEngine &engine)
{
    ErrorReporter::instance().attachEngine(engine);
}

void attachDesktopWindow(QWindow *window)
{
    if (!window)
        return;
    QtDesktopWindow::instance().setWindow(window);
    WindowSight::instance().watch(window);
    Desktop &desktop = Desktop::instance();
    if (desktop.channel()) {
        g_runnerWindow = std::make_unique<RunnerWindow>(window);
        desktop.attachWindow(g_runnerWindow->ops());
    } else if (!desktop.startedInTray()) {
        window->show();
    }
}

void shutdownDesktopServices()
{
    Desktop::instance().closeChannel();
    // Its timer must not outlive the event loop.
    g_runnerWindow.reset();
}

} // namespace velto::core
