#pragma once

#include "core/settings/app_settings.h"
#include "core/theme/system_appearance.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <chrono>
#include <functional>
#include <vector>

struct VeltoDesktopChannel;
class QQmlEngine;
class QJSEngine;

namespace velto::core {

// How long start-up waits for a step unless the step says otherwise.
inline constexpr std::chrono::milliseconds kInitStepLimit{5000};

// One named step of start-up: a body that prepares a process-wide service and the longest time
// start-up waits for it.
struct InitStep
{
    using Body = std::function<QCoro::Task<>()>;

    QString name;
    Body body;
    std::chrono::milliseconds limit = kInitStepLimit;
};

// Runs the step's body and waits for it at most its limit on the program clock. A throw (also one
// before the body hands back its task), a failed task or the limit passing first is reported with
// the kind "init" and the context {"step": name}. Never throws. A body that overstays is not
// cancelled: it goes on unwaited while start-up continues.
QCoro::Task<> initStep(InitStep step);

// What start-up runs, in order: the step "desktop", the splash, the other steps one after the
// other, then the palette, the root and the launches that waited for it.
struct StartupPlan
{
    InitStep desktop;
    // The steps run while the splash shows.
    std::vector<InitStep> steps;
    // Right after the splash was asked for (the program hands its window over to be shown).
    std::function<void()> onSplash;
    // Awaited right after onSplash, before the steps: the program lets the splash's first frame
    // be drawn there, which the steps and the root's making would otherwise hold back. It ends by
    // itself (a limit of its own); empty: nothing is awaited.
    std::function<QCoro::Task<>()> splashFrame;
    // Awaited after the steps, before the palette and the root: the program lets its window's
    // first frame get under way there, which the root's making would otherwise hold back. It
    // ends by itself (a limit of its own); empty: nothing is awaited.
    std::function<QCoro::Task<>()> beforeRoot;
    // After the palette is chosen and before the root mounts: wiring that needs the prepared
    // services (session hooks, restoring the session).
    std::function<void()> beforeMount;
    // Prepares the root's state; the root's view follows when this returns.
    std::function<void()> mountRoot;
    // Hands the launches that arrived before the root to the desktop intake; not awaited.
    std::function<void()> drainPending;
};

// The program's start-up: runs the plan once and tells the main window what to show, nothing,
// the boot splash or the application root.
class StartupSequence final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The boot splash fills the window: from the end of step "desktop" until the root mounts.
    Q_PROPERTY(bool splashShown READ splashShown NOTIFY stageChanged)
    // The application root is mounted; it stays until the process ends.
    Q_PROPERTY(bool rootMounted READ rootMounted NOTIFY stageChanged)
    // The operating system asks for a dark appearance (read when the splash is shown).
    Q_PROPERTY(bool systemDark READ systemDark NOTIFY stageChanged)

public:
    // A sequence of its own (tests; the program uses instance()). Not default-constructible on
    // purpose: Qt 6.4 would then construct a QML singleton of its own instead of create().
    explicit StartupSequence(QObject *parent);
    ~StartupSequence() override;

    static StartupSequence &instance();
    static StartupSequence *create(QQmlEngine *, QJSEngine *);

    // The program's plan over the process services: "desktop" with the launch arguments (without
    // the program's name) and the runner's channel (may be null), then "intl", "settings",
    // "app_lock", "usage", "push" (8 s) and "notifications"; the root's state mounts and the
    // runner's queued launches are drained. onSplash and beforeMount are the caller's.
    [[nodiscard]] static StartupPlan programPlan(const QStringList &arguments,
                                                 VeltoDesktopChannel *channel);

    // Runs the plan: each step caught and reported on its own, every other failure reported with
    // the kind "zone" (which ends the run). Never throws.
    QCoro::Task<> run(StartupPlan plan);
    // Starts run() in the event loop and returns at once.
    void start(StartupPlan plan);

    [[nodiscard]] bool splashShown() const { return m_stage == Stage::Splash; }
    [[nodiscard]] bool rootMounted() const { return m_stage == Stage::Root; }
    [[nodiscard]] bool systemDark() const { return systemIsDark(); }

Q_SIGNALS:
    void stageChanged();

private:
    enum class Stage { Blank, Splash, Root };

    QCoro::Task<> runSteps(StartupPlan plan);
    void setStage(Stage stage);

    Stage m_stage = Stage::Blank;
};

} // namespace velto::core
