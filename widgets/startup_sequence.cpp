#include "widgets/startup_sequence.h"

#include "core/async.h"
#include "core/clock.h"
#include "core/desktop/desktop.h"
#include "core/desktop/desktop_services.h"
#include "core/errors/error_reporter.h"
#include "core/format/dates.h"
#include "core/lock/app_lock.h"
#include "core/logging.h"
#include "core/notifications/notification_center.h"
#include "core/notifications/notifs.h"
#include "core/push.h"
#include "core/qml_singleton.h"
#include "core/theme/system_appearance.h"
#include "core/theme/velto_palette.h"
#include "core/usage/usage_tracker.h"
#include "widgets/nav_state.h"
#include "widgets/velto_one_app_state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>

#include <nlohmann/json.hpp>

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace velto::core {
namespace {

// A step's body racing its time limit: settles once, from whichever side comes first, and wakes
// the waiting step from the event loop (never from inside a timer's or the body's own call).
class StepRace final : public QObject
{
public:
    void settle(std::exception_ptr failure, bool timedOut)
    {
        if (m_settled)
            return;
        m_settled = true;
        m_failure = std::move(failure);
        m_timedOut = timedOut;
        if (m_waiter) {
            QMetaObject::invokeMethod(
                this, [handle = std::exchange(m_waiter, {})] { handle.resume(); },
                Qt::QueuedConnection);
        }
    }

    [[nodiscard]] bool isSettled() const { return m_settled; }
    [[nodiscard]] bool timedOut() const { return m_timedOut; }
    [[nodiscard]] const std::exception_ptr &failure() const { return m_failure; }

    auto operator co_await()
    {
        struct Awaiter
        {
            StepRace &race;
            bool await_ready() const noexcept { return race.m_settled; }
            void await_suspend(std::coroutine_handle<> handle) noexcept { race.m_waiter = handle; }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

private:
    bool m_settled = false;
    bool m_timedOut = false;
    std::exception_ptr m_failure;
    std::coroutine_handle<> m_waiter;
};

// Runs body to its end, also after its step stopped waiting for it.
QCoro::Task<> runBody(InitStep::Body body, std::shared_ptr<StepRace> race, QString name)
{
    std::exception_ptr failure;
    try {
        // Called inside the try: a body that throws before handing back its task counts as failed.
        co_await body();
    } catch (...) {
        failure = std::current_exception();
    }
    if (race->isSettled()) {
        // Late: the time-out was reported already.
        if (failure)
            qCWarning(lcStartup) << "init step" << name << "failed after its time limit";
        else
            qCInfo(lcStartup) << "init step" << name << "completed after its time limit";
        co_return;
    }
    race->settle(failure, false);
}

void reportStep(const ErrorInfo &error, const QString &name)
{
    Json context = Json::object();
    context["step"] = name.toStdString();
    ErrorReporter::instance().report(error, QString(), u"init"_s, context);
}

// The date formats of every screen are Indonesian: make sure Qt's locale data carries them, and
// build the locale once here rather than on the first screen.
QCoro::Task<> initIntl()
{
    const QLocale &locale = Dates::indonesian();
    if (locale.language() != QLocale::Indonesian)
        throw std::runtime_error("the locale data has no Indonesian");
    (void)locale.monthName(1);
    co_return;
}

} // namespace

QCoro::Task<> initStep(InitStep step)
{
    auto race = std::make_shared<StepRace>();
    const std::unique_ptr<ClockTimer> timer = Clock::instance().createTimer();
    QObject::connect(timer.get(), &ClockTimer::timeout, race.get(),
                     [r = race.get()] { r->settle({}, true); });
    timer->start(step.limit);
    // Not awaited: a body that overstays keeps running on its own.
    runBody(std::move(step.body), race, step.name);
    co_await *race;
    timer->stop();
    if (race->timedOut()) {
        qCWarning(lcStartup) << "init step" << step.name << "ran out of time";
        reportStep({u"TimeoutException"_s,
                    u"Future not completed within %1 ms"_s.arg(qint64(step.limit.count()))},
                   step.name);
    } else if (race->failure()) {
        qCWarning(lcStartup) << "init step" << step.name << "failed";
        reportStep(ErrorInfo::of(race->failure()), step.name);
    }
}

StartupSequence::StartupSequence(QObject *parent) : QObject(parent) {}

StartupSequence::~StartupSequence() = default;

StartupSequence &StartupSequence::instance()
{
    static StartupSequence sequence(nullptr);
    return sequence;
}

StartupSequence *StartupSequence::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<StartupSequence>();
}

StartupPlan StartupSequence::programPlan(const QStringList &arguments, VeltoDesktopChannel *channel)
{
    StartupPlan plan;
    plan.desktop = {u"desktop"_s, [arguments, channel]() -> QCoro::Task<> {
                        initDesktopServices(arguments, channel);
                        co_return;
                    }};
    plan.steps.push_back({u"intl"_s, &initIntl});
    plan.steps.push_back({u"settings"_s, []() -> QCoro::Task<> {
                              AppSettings::instance().init();
                              co_return;
                          }});
    plan.steps.push_back({u"app_lock"_s, [] { return AppLock::instance().init(); }});
    // The usage tracker's stored queue and choice; start-up goes on after 5 s while it finishes.
    plan.steps.push_back({u"usage"_s, [] { return UsageTracker::instance().install(); }, 5s});
    // No push-messaging service exists on the desktop: the step only makes the instance.
    plan.steps.push_back({u"push"_s,
                          []() -> QCoro::Task<> {
                              (void)Push::instance();
                              co_return;
                          },
                          8s});
    plan.steps.push_back(
        {u"notifications"_s, []() -> QCoro::Task<> {
             Notifs::instance().init(false);
             // The centre's counter is the navigation's "notifications" badge.
             QObject::connect(&NotificationCenter::instance(), &NotificationCenter::unreadChanged,
                              &NavBadges::instance(), [] {
                                  NavBadges::instance().set(
                                      u"notifications"_s, NotificationCenter::instance().unread());
                              });
             co_return;
         }});
    plan.mountRoot = [] { VeltoOneAppState::instance().mount(); };
    plan.drainPending = [] { Desktop::instance().drainPending(); };
    return plan;
}

QCoro::Task<> StartupSequence::run(StartupPlan plan)
{
    try {
        co_await runSteps(std::move(plan));
    } catch (...) {
        qCWarning(lcStartup) << "start-up stopped by an error outside its steps";
        ErrorReporter::instance().report(ErrorInfo::of(std::current_exception()), QString(),
                                         u"zone"_s);
    }
}

void StartupSequence::start(StartupPlan plan)
{
    detach(run(std::move(plan)), lcStartup(), "start-up");
}

QCoro::Task<> StartupSequence::runSteps(StartupPlan plan)
{
    co_await initStep(std::move(plan.desktop));
    // From here on, crash-like failures mark the usage session; init reports never do.
    ErrorReporter::instance().setOnUsageError([] { UsageTracker::instance().markErrored(); });

    setStage(Stage::Splash);
    if (plan.onSplash)
        plan.onSplash();
    if (plan.splashFrame)
        co_await plan.splashFrame();
    for (InitStep &step : plan.steps) {
        const QString name = step.name;
        co_await initStep(std::move(step));
        qCDebug(lcStartup) << "init step" << name << "done";
    }

    if (plan.beforeRoot)
        co_await plan.beforeRoot();
    // Chosen before the root exists, so that its first frame already has the wanted palette.
    VeltoColors::use(wantsDark());
    if (plan.beforeMount)
        plan.beforeMount();
    if (plan.mountRoot)
        plan.mountRoot();
    setStage(Stage::Root);
    qCDebug(lcStartup) << "root mounted";
    // Launches queued while the splash showed reach the intake only now that the root listens.
    if (plan.drainPending)
        plan.drainPending();
}

void StartupSequence::setStage(Stage stage)
{
    if (m_stage == stage)
        return;
    m_stage = stage;
    Q_EMIT stageChanged();
}

} // namespace velto::core

#include "moc_startup_sequence.cpp"
