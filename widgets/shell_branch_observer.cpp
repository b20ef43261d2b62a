#include "widgets/shell_branch_observer.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>

namespace velto::core {

namespace {

QHash<int, QPointer<ShellBranchObserver>> &byBranch()
{
    static QHash<int, QPointer<ShellBranchObserver>> observers;
    return observers;
}

// Dialogs, sheets, menus and drop-down lists are popups; a tool tip is not something the user
// opened and leaves the bar alone.
bool isPopup(const QObject &object)
{
    return object.inherits("QQuickPopup") && !object.inherits("QQuickToolTip");
}

} // namespace

ShellBranchRegistry &ShellBranchRegistry::instance()
{
    static ShellBranchRegistry registry;
    return registry;
}

ShellBranchObserver::ShellBranchObserver(QObject *parent) : QObject(parent) {}

ShellBranchObserver::~ShellBranchObserver()
{
    auto &observers = byBranch();
    const auto it = observers.find(m_branch);
    // A registered observer that goes leaves its index empty.
    if (it != observers.end() && (it->isNull() || it->data() == this)) {
        observers.erase(it);
        Q_EMIT ShellBranchRegistry::instance().changed(m_branch);
    }
}

ShellBranchObserver *ShellBranchObserver::forBranch(int index, QObject *parent)
{
    auto *observer = new ShellBranchObserver(parent);
    observer->m_branch = index;
    observer->registerSelf();
    return observer;
}

ShellBranchObserver *ShellBranchObserver::of(int index)
{
    return byBranch().value(index).data();
}

void ShellBranchObserver::registerSelf()
{
    if (m_branch < 0)
        return;
    byBranch().insert(m_branch, this);
    Q_EMIT ShellBranchRegistry::instance().changed(m_branch);
}

void ShellBranchObserver::componentComplete()
{
    registerSelf();
}

void ShellBranchObserver::setBranch(int branch)
{
    if (branch == m_branch)
        return;
    m_branch = branch;
    Q_EMIT branchChanged();
}

void ShellBranchObserver::setPageCount(int count)
{
    if (count == m_pageCount)
        return;
    const bool pushed = hasPushed();
    m_pageCount = count;
    Q_EMIT pageCountChanged();
    if (pushed != hasPushed())
        Q_EMIT hasPushedChanged();
}

void ShellBranchObserver::setScope(QQuickItem *scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    Q_EMIT scopeChanged();
    scheduleFind();
}

void ShellBranchObserver::setOverlay(QQuickItem *overlay)
{
    if (overlay == m_overlay)
        return;
    disconnect(m_overlayConnection);
    m_overlay = overlay;
    // An opening popup moves its item into the overlay: the moment to look for new popups.
    if (overlay) {
        m_overlayConnection = connect(overlay, &QQuickItem::childrenChanged, this,
                                      &ShellBranchObserver::scheduleFind);
    }
    Q_EMIT overlayChanged();
    scheduleFind();
}

void ShellBranchObserver::scheduleFind()
{
    // The overlay also changes while a page and its popups are being destroyed: the tree is
    // walked once things have settled, on the next turn of the event loop.
    if (m_findPending)
        return;
    m_findPending = true;
    QMetaObject::invokeMethod(this, &ShellBranchObserver::findPopups, Qt::QueuedConnection);
}

void ShellBranchObserver::findPopups()
{
    m_findPending = false;
    if (!m_scope)
        return;
    QSet<QObject *> seen;
    collectPopups(m_scope, seen);
}

void ShellBranchObserver::collectPopups(QObject *object, QSet<QObject *> &seen)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    if (isPopup(*object))
        watch(object);
    // Popups are children of the object that declares them; pages reach the stack as visual
    // children only, so both trees are walked.
    for (QObject *child : object->children())
        collectPopups(child, seen);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        for (QQuickItem *child : item->childItems())
            collectPopups(child, seen);
    }
}

void ShellBranchObserver::watch(QObject *popup)
{
    if (!m_watched.contains(popup)) {
        const QMetaObject *meta = popup->metaObject();
        const int index = meta->indexOfProperty("visible");
        if (index < 0)
            return;
        const QMetaProperty visible = meta->property(index);
        const QMetaMethod slot =
            staticMetaObject.method(staticMetaObject.indexOfMethod("popupVisibilityChanged()"));
        connect(popup, visible.notifySignal(), this, slot);
        connect(popup, &QObject::destroyed, this, [this, popup] {
            m_watched.remove(popup);
            setOpen(popup, false);
        });
        m_watched.insert(popup);
    }
    setOpen(popup, popup->property("visible").toBool());
}

void ShellBranchObserver::popupVisibilityChanged()
{
    if (QObject *popup = sender())
        setOpen(popup, popup->property("visible").toBool());
}

void ShellBranchObserver::setOpen(QObject *popup, bool open)
{
    const bool before = popupOpen();
    if (open)
        m_openPopups.insert(popup);
    else
        m_openPopups.remove(popup);
    if (before != popupOpen())
        Q_EMIT popupOpenChanged();
}

} // namespace velto::core

#include "moc_shell_branch_observer.cpp"
