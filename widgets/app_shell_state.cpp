/*
 * Works out whether a shell's bottom bar belongs on the page, whether it is slid in, and how much
 * height it costs the content. Signals from the router, the bar controller, the sidebar, the
 * keyboard and the current branch's observer converge on update(), which recomputes both flags
 * from scratch. Its result goes out through barChanged and through ShellInsets, one shared value
 * held by whichever owner published last. The item list takes a separate path, rebuildItems(), run
 * when the features, the router or the branch change.
 */
#include "widgets/app_shell_state.h"

#include "core/desktop/desktop_intake.h"
#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "core/router/safe_go_router.h"
#include "widgets/nav_bar_controller.h"
#include "widgets/nav_items.h"
#include "widgets/nav_state.h"
#include "widgets/shell_branch_observer.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QUrl>

namespace velto::core {

ShellInsets &ShellInsets::instance()
{
    static ShellInsets insets;
    return insets;
}

ShellInsets *ShellInsets::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<ShellInsets>();
}

void ShellInsets::publish(QObject *owner, double bottom)
{
    // Both comparisons go through bottom(), which reads 0 once the owner is gone, so the signal
    // follows what readers see. If a second shell publishes 64 over a first one's 64, ownership
    // moves without a signal.
    const double before = this->bottom();
    m_owner = owner;
    m_bottom = bottom;
    if (this->bottom() != before)
        Q_EMIT bottomChanged();
}

void ShellInsets::withdraw(const QObject *owner)
{
    // A shell that was already replaced may be destroyed late; its withdrawal must not wipe the
    // inset of the current owner.
    if (m_owner != owner)
        return;
    const double before = bottom();
    m_owner = nullptr;
    m_bottom = 0;
    if (before != 0)
        Q_EMIT bottomChanged();
}

AppShellState::AppShellState(QObject *parent) : QObject(parent), m_items(new NavItemModel(this))
{
    auto &controller = NavBarController::instance();
    connect(&controller, &NavBarController::visibleChanged, this, &AppShellState::update);
    connect(&controller, &NavBarController::holdCountChanged, this, &AppShellState::update);
    connect(&SidebarScope::instance(), &SidebarScope::presentChanged, this, &AppShellState::update);
    connect(&VisibleFeatures::instance(), &VisibleFeatures::keysChanged, this,
            &AppShellState::rebuildItems);
    connect(&NavBadges::instance(), &NavBadges::countsChanged, m_items,
            &NavItemModel::refreshBadges);
    // Other branches can be ignored here: onBranch() looks their observer up when they become
    // current.
    connect(&ShellBranchRegistry::instance(), &ShellBranchRegistry::changed, this,
            [this](int branch) {
                if (m_router && branch == m_router->currentBranch())
                    followObserver();
            });
    if (QInputMethod *keyboard = QGuiApplication::inputMethod())
        connect(keyboard, &QInputMethod::visibleChanged, this, &AppShellState::update);
    // Files handed to the program become shares once the shell is up; the intake stops with it.
    if (auto shares = DesktopIntake::listenForShares([] {
            const QStringList keys = VisibleFeatures::instance().keys();
            return QSet<QString>(keys.begin(), keys.end());
        }))
        shares.release()->setParent(this);
    // The newest shell is the one on screen.
    controller.setBackHandler(this, [this] { return handleBack(); });
    rebuildItems();
}

AppShellState::~AppShellState()
{
    NavBarController::instance().clearBackHandler(this);
    // The owner pointer would clear itself on destruction, but silently; withdrawing emits
    // bottomChanged so that bindings drop the old inset.
    ShellInsets::instance().withdraw(this);
}

void AppShellState::setRouter(SafeGoRouter *router)
{
    if (router == m_router)
        return;
    // onBranch() dereferences m_router unchecked, so the old router's signals have to be cut
    // before the pointer is replaced, possibly by null.
    for (const auto &connection : std::as_const(m_routerConnections))
        disconnect(connection);
    m_routerConnections.clear();
    m_router = router;
    if (router) {
        m_lastBranch = router->currentBranch();
        m_routerConnections = {
            connect(router, &SafeGoRouter::currentBranchChanged, this, &AppShellState::onBranch),
            connect(router, &SafeGoRouter::locationChanged, this, &AppShellState::update),
        };
    }
    Q_EMIT routerChanged();
    followObserver();
    rebuildItems();
}

bool AppShellState::isCompact() const
{
    return isCompactBar(m_items->items().size());
}

void AppShellState::onBranch()
{
    const int branch = m_router->currentBranch();
    // A repeated signal for the same branch must not bring back a bar that was scrolled away.
    if (branch == m_lastBranch)
        return;
    m_lastBranch = branch;
    // Changing branch always brings the bar back.
    NavBarController::instance().setVisible(true);
    followObserver();
    rebuildItems();
}

void AppShellState::followObserver()
{
    ShellBranchObserver *observer =
        m_router ? ShellBranchObserver::of(m_router->currentBranch()) : nullptr;
    if (observer != m_observer) {
        for (const auto &connection : std::as_const(m_observerConnections))
            disconnect(connection);
        m_observerConnections.clear();
        m_observer = observer;
        if (observer) {
            m_observerConnections = {
                connect(observer, &ShellBranchObserver::hasPushedChanged, this,
                        &AppShellState::update),
                connect(observer, &ShellBranchObserver::popupOpenChanged, this,
                        &AppShellState::update),
            };
        }
    }
    // Runs even when the observer is unchanged, because callers rely on it to recompute the bar
    // after a router or branch change.
    update();
}

void AppShellState::rebuildItems()
{
    // Compactness derives from the item count, so it has to be read before the model is refilled
    // to notice a flip.
    const bool compact = isCompact();
    const int branch = m_router ? m_router->currentBranch() : 0;
    m_items->setItems(shownNavSpecs(
        [](const QString &key) { return VisibleFeatures::instance().enabled(key); }, branch));
    if (compact != isCompact())
        Q_EMIT itemsChanged();
}

void AppShellState::update()
{
    bool atRoot = false;
    if (m_router) {
        // Only the path is compared, so a root location carrying a query, such as "/x?a=1", still
        // counts as "/x".
        const QString path = QUrl(m_router->topLocation()).path();
        atRoot = RouteTable::branchPaths().contains(path);
    }
    // An open keyboard or popup is left out here and affects only the sliding below: the bar moves
    // away while bottomInset() stays 64, so the content keeps its layout.
    const bool shown =
        atRoot && !(m_observer && m_observer->hasPushed()) && !SidebarScope::instance().present();
    const QInputMethod *keyboard = QGuiApplication::inputMethod();
    const auto &controller = NavBarController::instance();
    const bool visible = shown && !(keyboard && keyboard->isVisible()) &&
                         !(m_observer && m_observer->popupOpen()) && controller.isVisible() &&
                         controller.holdCount() == 0;
    if (shown != m_barShown || visible != m_barVisible) {
        m_barShown = shown;
        m_barVisible = visible;
        Q_EMIT barChanged();
    }
    ShellInsets::instance().publish(this, bottomInset());
}

void AppShellState::tap(int branch)
{
    if (!m_router)
        return;
    if (branch == m_router->currentBranch())
        m_router->go(RouteTable::branchPaths().value(branch));
    else
        m_router->goBranch(branch);
}

bool AppShellState::handleBack()
{
    // Tests m_barShown, not m_barVisible: on the root of branch 2 with the bar scrolled away, back
    // still goes to branch 0. With a page pushed there, the answer is false.
    if (!m_barShown || !m_router || m_router->currentBranch() == 0)
        return false;
    m_router->goBranch(0);
    return true;
}

} // namespace velto::core

#include "moc_app_shell_state.cpp"
