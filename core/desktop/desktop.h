#pragma once

#include "core/platform/desktop_window.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct VeltoDesktopChannel;
struct VeltoWindowOps;

namespace velto::core {

class Autostart;
class DesktopIntake;

// The application's service for its main window: follows its state (visible, focused, full
// screen), decides what the close button does (hide to the tray or quit), runs the quit hooks
// before the process ends, switches full screen and the launch at sign-in, and is the
// application's end of the desktop channel "velto/desktop" towards the runner.
class Desktop final : public QObject, public DesktopWindowListener
{
    Q_OBJECT
    // The window is in full screen.
    Q_PROPERTY(bool fullscreen READ isFullscreen NOTIFY fullscreenChanged)
    // The window is shown and not minimised.
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    // The window has the input focus.
    Q_PROPERTY(bool focused READ isFocused NOTIFY focusedChanged)
    // The close button hides the window to the tray instead of quitting.
    Q_PROPERTY(bool closeToTray READ closeToTray WRITE setCloseToTray NOTIFY closeToTrayChanged)

public:
    using Hook = std::function<QCoro::Task<>()>;
    using Bytes = std::vector<uint8_t>;

    // How long quit waits for each quit hook.
    static constexpr std::chrono::milliseconds kQuitHookLimit{2000};

    // A service over window; null autostart and intake mean the process ones.
    explicit Desktop(DesktopWindow &window, Autostart *autostart = nullptr,
                     DesktopIntake *intake = nullptr, QObject *parent = nullptr);
    ~Desktop() override;

    // The process service, over the Qt main window.
    static Desktop &instance();

    // The runner's end of "velto/desktop" (may be null); set before init.
    void setChannel(VeltoDesktopChannel *channel) { m_channel = channel; }
    [[nodiscard]] VeltoDesktopChannel *channel() const { return m_channel; }

    // Once per process: the crash log, the window's listener and prevent-close, the stored
    // close-to-tray choice, the channel's handler, the launch intake with the launch arguments
    // and the launch at sign-in entry. Throws when a step before the last one fails.
    void init(const QStringList &arguments);
    // Asks the runner for the launches handed over before the application was ready and gives
    // them to the intake; any failure ends the drain quietly.
    void drainPending();

    // Hands the runner the window operations and reports the window ready to be shown.
    void attachWindow(const VeltoWindowOps &ops);
    // Reports the window gone (once) and closes the application's end of the channel.
    void closeChannel();

    void showWindow();
    void hideToTray();
    // Runs the quit hooks (each at most kQuitHookLimit), destroys the window and ends the
    // process with exit code 0; runs at most once.
    QCoro::Task<> quit();
    void setFullscreen(bool on);
    void toggleFullscreen();
    void setCloseToTray(bool on);
    [[nodiscard]] bool startWithWindows();
    void setStartWithWindows(bool on);

    // Whether a tray icon exists to bring a hidden window back; without one the close button
    // quits, since a hidden window could not be reached again. Set by the tray.
    void setTrayAvailable(bool available) { m_trayAvailable = available; }

    void setOnTrayHint(std::function<void()> hint) { m_onTrayHint = std::move(hint); }
    void addQuitHook(Hook hook) { m_quitHooks.push_back(std::move(hook)); }
    void addPowerResumeHook(Hook hook) { m_powerResumeHooks.push_back(std::move(hook)); }
    // Ends the process (tests replace it); default: the event loop ends with the code.
    void setExitHandler(std::function<void(int)> handler) { m_exit = std::move(handler); }

    // One method call from the runner; returns the encoded reply envelope.
    Bytes handleNative(const uint8_t *message, size_t size);

    [[nodiscard]] bool isInitialised() const { return m_initialised; }
    [[nodiscard]] bool startedInTray() const { return m_startedInTray; }
    [[nodiscard]] bool isQuitting() const { return m_quitting; }
    [[nodiscard]] bool isFullscreen() const { return m_fullscreen; }
    [[nodiscard]] bool isVisible() const { return m_visible; }
    // Minimised to the task bar (not visible either, but reachable there).
    [[nodiscard]] bool isMinimized() const { return m_window.isMinimized(); }
    [[nodiscard]] bool isFocused() const { return m_focused; }
    [[nodiscard]] bool closeToTray() const { return m_closeToTray; }

    void onWindowClose() override;
    void onWindowFocus() override;
    void onWindowBlur() override;
    void onWindowMinimize() override;
    void onWindowRestore() override;
    void onWindowEnterFullScreen() override;
    void onWindowLeaveFullScreen() override;

Q_SIGNALS:
    void fullscreenChanged();
    void visibleChanged();
    void focusedChanged();
    void closeToTrayChanged();

private:
    void setVisible(bool visible);
    void setFocused(bool focused);
    void setFullscreenFlag(bool on);
    void setCloseToTrayFlag(bool on);
    [[nodiscard]] Autostart &autostart() const;
    [[nodiscard]] DesktopIntake &intake() const;

    DesktopWindow &m_window;
    Autostart *m_autostart;
    DesktopIntake *m_intake;
    VeltoDesktopChannel *m_channel = nullptr;
    bool m_windowAttached = false;
    bool m_startedInTray = false;
    bool m_initialised = false;
    bool m_quitting = false;
    bool m_fullscreen = false;
    bool m_visible = true;
    bool m_focused = true;
    bool m_closeToTray = true;
    bool m_wasMaximized = false;
    bool m_trayAvailable = false;
    std::function<void()> m_onTrayHint;
    std::vector<Hook> m_quitHooks;
    std::vector<Hook> m_powerResumeHooks;
    std::function<void(int)> m_exit;
};

} // namespace velto::core
