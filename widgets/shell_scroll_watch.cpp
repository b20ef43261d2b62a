#include "widgets/shell_scroll_watch.h"

#include "widgets/nav_bar_controller.h"

#include <QEvent>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQuickWindow>

#include <algorithm>

namespace velto::core {

namespace {

bool isList(const QObject &object)
{
    return object.inherits("QQuickFlickable");
}

// The page's own lists and those one level inside them move the bar; deeper ones never do.
constexpr int kDeepestWatched = 1;

} // namespace

ShellScrollWatch::ShellScrollWatch(QObject *parent) : QObject(parent) {}

ShellScrollWatch::~ShellScrollWatch()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void ShellScrollWatch::setTarget(QQuickItem *target)
{
    if (target == m_target)
        return;
    disconnect(m_windowConnection);
    m_target = target;
    if (target) {
        m_windowConnection =
            connect(target, &QQuickItem::windowChanged, this, &ShellScrollWatch::followWindow);
    }
    followWindow();
    Q_EMIT targetChanged();
}

void ShellScrollWatch::followWindow()
{
    QQuickWindow *window = m_target ? m_target->window() : nullptr;
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window)
        window->installEventFilter(this);
}

bool ShellScrollWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The window sees a press or a wheel turn before any list does: the lists found now are
    // watched when they start to move.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::Wheel:
        scan();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ShellScrollWatch::scan()
{
    if (m_target)
        collect(m_target, -1);
}

void ShellScrollWatch::collect(QQuickItem *item, int depth)
{
    // Hidden branches and pages below the top one cannot scroll.
    if (!item->isVisible())
        return;
    if (isList(*item)) {
        ++depth;
        if (depth > kDeepestWatched)
            return;
        if (!m_lists.contains(item)) {
            const QMetaObject *meta = item->metaObject();
            const QMetaProperty contentY = meta->property(meta->indexOfProperty("contentY"));
            const QMetaMethod slot =
                staticMetaObject.method(staticMetaObject.indexOfMethod("contentMoved()"));
            connect(item, contentY.notifySignal(), this, slot);
            connect(item, &QObject::destroyed, this, [this, item] { m_lists.remove(item); });
            m_lists.insert(item, {depth, item->property("contentY").toDouble()});
        }
    }
    for (QQuickItem *child : item->childItems())
        collect(child, depth);
}

void ShellScrollWatch::contentMoved()
{
    QObject *list = sender();
    const auto it = m_lists.find(list);
    if (it == m_lists.end())
        return;
    const double y = list->property("contentY").toDouble();
    const double delta = y - it->lastY;
    it->lastY = y;
    // The list's top: its origin less the margin above the content.
    const double top =
        list->property("originY").toDouble() - list->property("topMargin").toDouble();
    ScrollNotice notice;
    notice.depth = it->depth;
    notice.extentBefore = std::max(0.0, y - top);
    // A list moves by itself only when the program positions it; the user drags, flicks or
    // turns the wheel, all of which mark it as moving.
    if (list->property("moving").toBool() && delta != 0) {
        notice.user = delta > 0 ? ScrollNotice::User::TowardsEnd : ScrollNotice::User::TowardsStart;
    }
    NavBarController::instance().onScroll(notice);
}

} // namespace velto::core

#include "moc_shell_scroll_watch.cpp"
