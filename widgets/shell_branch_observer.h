#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QSet>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::core {

// Tells when the observer registered for a branch index changes.
class ShellBranchRegistry final : public QObject
{
    Q_OBJECT
public:
    static ShellBranchRegistry &instance();

Q_SIGNALS:
    void changed(int branch);

private:
    ShellBranchRegistry() = default;
};

// What one shell branch shows above its first page: pages pushed on it, and popups (dialogs,
// sheets, menus, drop-down lists) opened from inside it. The shell hides its bottom bar while
// either is there. One observer is registered per branch index; a new shell registers new ones
// in place of the old.
class ShellBranchObserver : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The branch index this observer registers for (set once, before it is complete).
    Q_PROPERTY(int branch READ branch WRITE setBranch NOTIFY branchChanged)
    // Pages on the branch's stack, the first page included (its StackView's depth).
    Q_PROPERTY(int pageCount READ pageCount WRITE setPageCount NOTIFY pageCountChanged)
    // The branch's view: popups created inside it count as the branch's.
    Q_PROPERTY(QQuickItem *scope READ scope WRITE setScope NOTIFY scopeChanged)
    // The window's popup layer (QML's Overlay.overlay): a popup that opens appears in it.
    Q_PROPERTY(QQuickItem *overlay READ overlay WRITE setOverlay NOTIFY overlayChanged)
    // A page lies above the branch's first page.
    Q_PROPERTY(bool hasPushed READ hasPushed NOTIFY hasPushedChanged)
    // A popup is open in the branch.
    Q_PROPERTY(bool popupOpen READ popupOpen NOTIFY popupOpenChanged)

public:
    explicit ShellBranchObserver(QObject *parent = nullptr);
    ~ShellBranchObserver() override;

    // A new observer for index, registered in place of any earlier one.
    [[nodiscard]] static ShellBranchObserver *forBranch(int index, QObject *parent = nullptr);
    // The observer registered for index, or null.
    [[nodiscard]] static ShellBranchObserver *of(int index);

    [[nodiscard]] int branch() const { return m_branch; }
    void setBranch(int branch);
    [[nodiscard]] int pageCount() const { return m_pageCount; }
    void setPageCount(int count);
    [[nodiscard]] QQuickItem *scope() const { return m_scope; }
    void setScope(QQuickItem *scope);
    [[nodiscard]] QQuickItem *overlay() const { return m_overlay; }
    void setOverlay(QQuickItem *overlay);
    [[nodiscard]] bool hasPushed() const { return m_pageCount > 1; }
    [[nodiscard]] bool popupOpen() const { return !m_openPopups.isEmpty(); }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void branchChanged();
    void pageCountChanged();
    void scopeChanged();
    void overlayChanged();
    void hasPushedChanged();
    void popupOpenChanged();

private:
    Q_INVOKABLE void popupVisibilityChanged();
    void registerSelf();
    void scheduleFind();
    void findPopups();
    void collectPopups(QObject *object, QSet<QObject *> &seen);
    void watch(QObject *popup);
    void setOpen(QObject *popup, bool open);

    int m_branch = -1;
    int m_pageCount = 0;
    QPointer<QQuickItem> m_scope;
    QPointer<QQuickItem> m_overlay;
    QMetaObject::Connection m_overlayConnection;
    bool m_findPending = false;
    QSet<QObject *> m_watched;
    QSet<QObject *> m_openPopups;
};

} // namespace velto::core
