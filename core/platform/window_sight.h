#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QWindow;

namespace velto::core {

// Tells a window system's word that a window is wholly covered by others; made for the watched
// window by the platform layer where the window system gives that word.
class WindowCoverWatch
{
public:
    virtual ~WindowCoverWatch() = default;
    // The window (again) on screen: asks to be told of its covering, which a change of the
    // window's attributes by the toolkit may have undone.
    virtual void select() = 0;
};

class WindowSight;
// The platform's watch over window's covering, or none where the window system gives no word.
[[nodiscard]] std::unique_ptr<WindowCoverWatch> makeWindowCoverWatch(QWindow *window,
                                                                     WindowSight &sight);

// Whether a person can see the program's main window: shown, not minimised, on the screen (a
// window on another workspace or under a locked screen is taken off it) and, where the window
// system tells, not wholly covered by other windows. X11 tells of covering only without a
// compositor: under one every window counts as uncovered.
class WindowSight final : public QObject
{
    Q_OBJECT
public:
    WindowSight();
    ~WindowSight() override;

    static WindowSight &instance();

    // Follows the window from now on; nullptr stops. Without a window the program counts as seen.
    void watch(QWindow *window);
    [[nodiscard]] bool isSeen() const { return m_seen; }
    [[nodiscard]] bool isCovered() const { return m_covered; }
    // The window system's word that the window is wholly covered, or no longer.
    void setCovered(bool covered);

Q_SIGNALS:
    void seenChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void update();

    QPointer<QWindow> m_window;
    std::unique_ptr<WindowCoverWatch> m_coverWatch;
    bool m_covered = false;
    bool m_exposed = false;
    bool m_seen = true;
};

} // namespace velto::core
