#include "widgets/leave_guard.h"

#include "core/router/safe_go_router.h"

#include <QQuickItem>
#include <QTimer>
#include <QVariantMap>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

// A page is placed a few turns of the event loop after it is made (its loaders set its parent).
constexpr int kArmTries = 10;

// The item a non-visual object declared in a view belongs to.
QQuickItem *hostItem(QObject *object)
{
    for (QObject *at = object; at; at = at->parent()) {
        if (auto *item = qobject_cast<QQuickItem *>(at))
            return item;
    }
    return nullptr;
}

// The router page (RoutePage) the item stands in.
QQuickItem *routePageOf(QQuickItem *item)
{
    for (; item; item = item->parentItem()) {
        if (item->objectName() == u"routePage"_s)
            return item;
    }
    return nullptr;
}

// Every guard alive, so that a way out the program takes inside a page can find the page's.
std::vector<LeaveGuard *> &liveGuards()
{
    static std::vector<LeaveGuard *> guards;
    return guards;
}

} // namespace

LeaveGuard::LeaveGuard(QObject *parent) : QObject(parent)
{
    liveGuards().push_back(this);
}

LeaveGuard::~LeaveGuard()
{
    std::erase(liveGuards(), this);
    disarm();
    if (m_router && m_routerHeld)
        m_router->cancelLeave();
}

void LeaveGuard::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    if (active) {
        m_released = false;
        m_tries = 0;
        arm();
    } else {
        disarm();
    }
    Q_EMIT activeChanged();
}

void LeaveGuard::componentComplete()
{
    m_complete = true;
    if (m_active)
        arm();
}

void LeaveGuard::arm()
{
    if (!m_complete || !m_active || m_released)
        return;
    QQuickItem *page = routePageOf(hostItem(parent()));
    auto *router = page ? qvariant_cast<SafeGoRouter *>(page->property("router")) : nullptr;
    if (!router) {
        // Not (yet) on a router stack: a page shown alone answers only its own ways out.
        if (++m_tries <= kArmTries)
            QTimer::singleShot(0, this, &LeaveGuard::arm);
        return;
    }
    if (m_router != router) {
        if (m_router)
            disconnect(m_router, nullptr, this, nullptr);
        m_router = router;
        connect(router, &SafeGoRouter::locationChanged, this, &LeaveGuard::routerMoved);
    }
    const int serial = page->property("route").toMap().value(u"serial"_s).toInt();
    router->setLeaveGuard(this, serial, [this] { routerAsks(); });
}

void LeaveGuard::disarm()
{
    if (m_router)
        m_router->clearLeaveGuard(this);
}

LeaveGuard *LeaveGuard::holdingIn(const QQuickItem *item)
{
    if (!item)
        return nullptr;
    for (LeaveGuard *guard : liveGuards()) {
        if (!guard->m_active || guard->m_released)
            continue;
        for (const QQuickItem *at = hostItem(guard->parent()); at; at = at->parentItem()) {
            if (at == item)
                return guard;
        }
    }
    return nullptr;
}

void LeaveGuard::routerAsks()
{
    m_ownHeld = nullptr;
    m_routerHeld = true;
    Q_EMIT pendingChanged();
    Q_EMIT asked();
}

void LeaveGuard::routerMoved()
{
    // Another navigation went ahead while the question was open (an outside open pushed a page
    // over this one): the way out it was asked about no longer fits the stacks, and "Buang"
    // must not run it over another page. The router has dropped its own held navigation.
    if (!isPending())
        return;
    m_routerHeld = false;
    m_ownHeld = nullptr;
    Q_EMIT pendingChanged();
    if (m_question)
        QMetaObject::invokeMethod(m_question, "close");
}

void LeaveGuard::setQuestion(QObject *question)
{
    if (m_question == question)
        return;
    m_question = question;
    Q_EMIT questionChanged();
}

void LeaveGuard::tryLeave(const QJSValue &leave)
{
    tryLeave([leave] {
        if (leave.isCallable())
            QJSValue(leave).call();
    });
}

void LeaveGuard::tryLeave(std::function<void()> leave)
{
    if (!m_active || m_released) {
        if (leave)
            leave();
        return;
    }
    if (m_routerHeld && m_router)
        m_router->cancelLeave();
    m_routerHeld = false;
    m_ownHeld = std::move(leave);
    Q_EMIT pendingChanged();
    Q_EMIT asked();
}

void LeaveGuard::proceed()
{
    // A question already void (see routerMoved) lets nothing go: the work stays guarded.
    if (!isPending())
        return;
    const bool routerHeld = m_routerHeld;
    std::function<void()> own = std::move(m_ownHeld);
    m_routerHeld = false;
    m_ownHeld = nullptr;
    m_released = true;
    disarm();
    Q_EMIT pendingChanged();
    if (routerHeld && m_router)
        m_router->proceedLeave();
    else if (own)
        own();
}

void LeaveGuard::release()
{
    cancel();
    m_released = true;
    disarm();
}

void LeaveGuard::cancel()
{
    if (m_routerHeld && m_router)
        m_router->cancelLeave();
    const bool was = isPending();
    m_routerHeld = false;
    m_ownHeld = nullptr;
    if (was)
        Q_EMIT pendingChanged();
}

} // namespace velto::core

#include "moc_leave_guard.cpp"
