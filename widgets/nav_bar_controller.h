#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQmlIntegration/qqmlintegration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <type_traits>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

// One movement of a scrolling view inside the shell, as the bar's scroll rule reads it.
struct ScrollNotice
{
    // Which way the user moved the content; None for a change the user did not make.
    enum class User { None, TowardsEnd, TowardsStart };

    int depth = 0; // scrolling views between this one and the page (0: the page's own)
    bool vertical = true;
    User user = User::None;
    double extentBefore = 0; // content above the viewport, never below 0
};

// Whether the shell's bottom bar shows: scrolling hides and shows it, changing branch brings it
// back, and any part of the program can hold it hidden until it releases the hold. The bar is
// visible only when the flag is set and nothing holds it.
class NavBarController final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The bar follows scrolling and branch changes (holds aside).
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    // How many holds keep the bar hidden.
    Q_PROPERTY(int holdCount READ holdCount NOTIFY holdCountChanged)

public:
    // A hold; never reused, so releasing a stale token does nothing.
    using Token = int;

    static NavBarController &instance();
    static NavBarController *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool isVisible() const { return m_visible; }
    [[nodiscard]] int holdCount() const { return static_cast<int>(m_holds.size()); }
    void setVisible(bool visible);

    // Hides the bar until the returned token is released.
    Q_INVOKABLE [[nodiscard]] int hold();
    // Gives a hold back; a token that is not held changes nothing.
    Q_INVOKABLE void release(int token);

    // Runs show (as a rule: opens a sheet and waits until it closes) with the bar held hidden,
    // and returns its result or rethrows its failure; the hold goes back either way.
    template <typename T>
    QCoro::Task<T> sheet(std::function<QCoro::Task<T>()> show);

    // The visibility a scroll asks for, or nothing when it leaves the bar alone.
    [[nodiscard]] static std::optional<bool> scrollVisibility(const ScrollNotice &notice);
    // Applies scrollVisibility().
    void onScroll(const ScrollNotice &notice);

    // A back request from the window: answered by the shell on screen (see setBackHandler);
    // false when no shell took it.
    Q_INVOKABLE bool handleBack();
    // The shell that answers back requests from now on; owner's end removes it.
    void setBackHandler(QObject *owner, std::function<bool()> handler);
    void clearBackHandler(const QObject *owner);

    // Drops every hold and shows the bar (tests).
    void reset();

Q_SIGNALS:
    void visibleChanged();
    void holdCountChanged();

private:
    NavBarController() = default;

    // Holds the bar for as long as it lives.
    class Hold
    {
    public:
        explicit Hold(NavBarController &controller)
            : m_controller(&controller), m_token(controller.hold())
        {}
        ~Hold()
        {
            if (m_controller)
                m_controller->release(m_token);
        }
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        QPointer<NavBarController> m_controller;
        Token m_token;
    };

    bool m_visible = true;
    QSet<Token> m_holds;
    Token m_next = 0;
    QPointer<QObject> m_backOwner;
    std::function<bool()> m_back;
};

template <typename T>
QCoro::Task<T> NavBarController::sheet(std::function<QCoro::Task<T>()> show)
{
    // Taken before the first suspension; released when the wait ends, fails or is abandoned.
    const Hold hold(*this);
    if constexpr (std::is_void_v<T>) {
        co_await show();
    } else {
        T result = co_await show();
        co_return result;
    }
}

// Keeps the shell's bottom bar hidden while it exists and is active.
class NavBarHider : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Whether it holds the bar hidden.
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit NavBarHider(QQuickItem *parent = nullptr);
    ~NavBarHider() override;

    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();

protected:
    void componentComplete() override;

private:
    void sync();

    bool m_active = true;
    bool m_complete = false;
    std::optional<NavBarController::Token> m_token;
};

} // namespace velto::core
