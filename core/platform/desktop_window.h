#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class QWindow;

namespace velto::core {

// Receives the events of the program's main window.
class DesktopWindowListener
{
public:
    virtual ~DesktopWindowListener() = default;
    // The close button was pressed while prevent-close is on.
    virtual void onWindowClose() = 0;
    virtual void onWindowFocus() = 0;
    virtual void onWindowBlur() = 0;
    virtual void onWindowMinimize() = 0;
    virtual void onWindowRestore() = 0;
    virtual void onWindowEnterFullScreen() = 0;
    virtual void onWindowLeaveFullScreen() = 0;
};

// The window-management facility: acts on the program's main window and reports its events.
// Operations on a window that is not there yet do nothing.
class DesktopWindow
{
public:
    virtual ~DesktopWindow() = default;

    virtual void setListener(DesktopWindowListener *listener) = 0;
    // With prevent-close on, the close button only raises onWindowClose.
    virtual void setPreventClose(bool on) = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void restore() = 0;
    [[nodiscard]] virtual bool isMinimized() const = 0;
    [[nodiscard]] virtual bool isMaximized() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    [[nodiscard]] virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    virtual void destroy() = 0;
};

// The facility over a Qt window (the application's main window on every platform).
class QtDesktopWindow final : public QObject, public DesktopWindow
{
    Q_OBJECT
public:
    explicit QtDesktopWindow(QObject *parent = nullptr);
    ~QtDesktopWindow() override;

    static QtDesktopWindow &instance();

    void setWindow(QWindow *window);
    [[nodiscard]] QWindow *window() const;

    void setListener(DesktopWindowListener *listener) override { m_listener = listener; }
    void setPreventClose(bool on) override { m_preventClose = on; }
    void hide() override;
    void show() override;
    void focus() override;
    void restore() override;
    [[nodiscard]] bool isMinimized() const override;
    [[nodiscard]] bool isMaximized() const override;
    void maximize() override;
    void unmaximize() override;
    [[nodiscard]] bool isFullScreen() const override;
    void setFullScreen(bool on) override;
    void destroy() override;

    // Where the program stands for work that must notice the person leaving it: the
    // application's state, except that a hidden or minimised main window counts as hidden.
    [[nodiscard]] Qt::ApplicationState lifecycle() const { return m_lifecycle; }

Q_SIGNALS:
    void lifecycleChanged(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onStateChanged(Qt::WindowStates state);
    void updateLifecycle();

    QPointer<QWindow> m_window;
    Qt::ApplicationState m_lifecycle = Qt::ApplicationActive;
    DesktopWindowListener *m_listener = nullptr;
    bool m_preventClose = false;
    Qt::WindowStates m_state = Qt::WindowNoState;
};

// Test double: records the operations and keeps the state they set.
class FakeDesktopWindow final : public DesktopWindow
{
public:
    void setListener(DesktopWindowListener *l) override { listener = l; }
    void setPreventClose(bool on) override { preventClose = on; }
    void hide() override;
    void show() override;
    void focus() override;
    void restore() override;
    [[nodiscard]] bool isMinimized() const override { return minimized; }
    [[nodiscard]] bool isMaximized() const override { return maximized; }
    void maximize() override;
    void unmaximize() override;
    [[nodiscard]] bool isFullScreen() const override { return fullScreen; }
    void setFullScreen(bool on) override;
    void destroy() override;

    DesktopWindowListener *listener = nullptr;
    bool preventClose = false;
    bool shown = true;
    bool minimized = false;
    bool maximized = false;
    bool fullScreen = false;
    bool destroyed = false;
    std::vector<QString> calls;
};

} // namespace velto::core
