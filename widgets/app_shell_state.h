#pragma once

#include "core/router/safe_go_router.h"

#include <QObject>
#include <QPointer>
#include <QtQmlIntegration/qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

class NavItemModel;
class ShellBranchObserver;

// The height the shell's bottom bar takes from the content below it: scrolling pages add it to
// the space at the end of their lists. 0 whenever the bar is not shown.
class ShellInsets final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The bottom inset in logical pixels.
    Q_PROPERTY(double bottom READ bottom NOTIFY bottomChanged)

public:
    static ShellInsets &instance();
    static ShellInsets *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] double bottom() const { return m_owner ? m_bottom : 0; }
    // owner (the shell on screen) publishes bottom; a shell that goes stops publishing.
    void publish(QObject *owner, double bottom);
    void withdraw(const QObject *owner);

Q_SIGNALS:
    void bottomChanged();

private:
    ShellInsets() = default;
    QPointer<QObject> m_owner;
    double m_bottom = 0;
};

// The shell page's rules: which items the bottom bar holds, whether the bar is shown at all
// (a branch root without pages or popups above it, no sidebar), whether it is slid in, the inset
// it takes, taps on its items and back requests.
class AppShellState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The router whose shell this is.
    Q_PROPERTY(velto::core::SafeGoRouter *router READ router WRITE setRouter NOTIFY routerChanged)
    // The bar's items, one per shown branch.
    Q_PROPERTY(velto::core::NavItemModel *items READ items CONSTANT)
    // More than four items: the smaller label size.
    Q_PROPERTY(bool compact READ isCompact NOTIFY itemsChanged)
    // The bar is part of the page (branch root, nothing pushed, no sidebar).
    Q_PROPERTY(bool barShown READ barShown NOTIFY barChanged)
    // The shown bar is slid in: no popup or keyboard open, not scrolled away, not held.
    Q_PROPERTY(bool barVisible READ barVisible NOTIFY barChanged)
    // The height the bar takes from the content (64 while shown, else 0).
    Q_PROPERTY(double bottomInset READ bottomInset NOTIFY barChanged)

public:
    static constexpr double kBarHeight = 64;

    explicit AppShellState(QObject *parent = nullptr);
    ~AppShellState() override;

    [[nodiscard]] SafeGoRouter *router() const { return m_router; }
    void setRouter(SafeGoRouter *router);
    [[nodiscard]] NavItemModel *items() const { return m_items; }
    [[nodiscard]] bool isCompact() const;
    [[nodiscard]] bool barShown() const { return m_barShown; }
    [[nodiscard]] bool barVisible() const { return m_barVisible; }
    [[nodiscard]] double bottomInset() const { return m_barShown ? kBarHeight : 0; }

    // The user tapped the item of branch: go there with its pages kept, or back to its first
    // page when it is the current branch already.
    Q_INVOKABLE void tap(int branch);
    // A back request: with the bar shown outside the home branch it goes home and answers true;
    // otherwise false, and the caller handles it as usual.
    Q_INVOKABLE bool handleBack();

Q_SIGNALS:
    void routerChanged();
    void itemsChanged();
    void barChanged();

private:
    void onBranch();
    void followObserver();
    void rebuildItems();
    void update();

    QPointer<SafeGoRouter> m_router;
    NavItemModel *m_items = nullptr;
    QPointer<ShellBranchObserver> m_observer;
    QList<QMetaObject::Connection> m_observerConnections;
    QList<QMetaObject::Connection> m_routerConnections;
    int m_lastBranch = 0;
    bool m_barShown = false;
    bool m_barVisible = false;
};

} // namespace velto::core
