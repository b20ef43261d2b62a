#include "widgets/nav_bar_controller.h"

#include "core/qml_singleton.h"

namespace velto::core {

namespace {

// Scrolled further than this from the top, a scroll towards the end hides the bar.
constexpr double kHideAfter = 24;
// Closer than this to the top, any scroll shows the bar.
constexpr double kShowWithin = 8;

} // namespace

NavBarController &NavBarController::instance()
{
    static NavBarController controller;
    return controller;
}

NavBarController *NavBarController::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<NavBarController>();
}

void NavBarController::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Q_EMIT visibleChanged();
}

int NavBarController::hold()
{
    const Token token = ++m_next;
    m_holds.insert(token);
    Q_EMIT holdCountChanged();
    return token;
}

void NavBarController::release(int token)
{
    if (m_holds.remove(token))
        Q_EMIT holdCountChanged();
}

std::optional<bool> NavBarController::scrollVisibility(const ScrollNotice &notice)
{
    // Only the page's own lists and those directly inside them move the bar, and only
    // vertically: a carousel or a deeply nested list is not the page being read.
    if (notice.depth > 1 || !notice.vertical)
        return std::nullopt;
    if (notice.extentBefore < kShowWithin)
        return true;
    if (notice.user == ScrollNotice::User::TowardsStart)
        return true;
    if (notice.user == ScrollNotice::User::TowardsEnd && notice.extentBefore > kHideAfter)
        return false;
    return std::nullopt;
}

void NavBarController::onScroll(const ScrollNotice &notice)
{
    if (const auto visible = scrollVisibility(notice))
        setVisible(*visible);
}

bool NavBarController::handleBack()
{
    return m_backOwner && m_back && m_back();
}

void NavBarController::setBackHandler(QObject *owner, std::function<bool()> handler)
{
    m_backOwner = owner;
    m_back = std::move(handler);
}

void NavBarController::clearBackHandler(const QObject *owner)
{
    if (m_backOwner != owner)
        return;
    m_backOwner = nullptr;
    m_back = nullptr;
}

void NavBarController::reset()
{
    const bool held = !m_holds.isEmpty();
    m_holds.clear();
    if (held)
        Q_EMIT holdCountChanged();
    setVisible(true);
}

NavBarHider::NavBarHider(QQuickItem *parent) : QQuickItem(parent) {}

NavBarHider::~NavBarHider()
{
    if (m_token)
        NavBarController::instance().release(*m_token);
}

void NavBarHider::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    sync();
    Q_EMIT activeChanged();
}

void NavBarHider::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    sync();
}

void NavBarHider::sync()
{
    if (!m_complete)
        return;
    auto &controller = NavBarController::instance();
    if (m_active && !m_token) {
        m_token = controller.hold();
    } else if (!m_active && m_token) {
        controller.release(*m_token);
        m_token.reset();
    }
}

} // namespace velto::core

#include "moc_nav_bar_controller.cpp"
