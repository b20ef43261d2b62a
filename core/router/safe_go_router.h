#pragma once

#include "core/router/route_table.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace velto::core {

// One page of a navigator: the matched route and whether it was pushed on top (an imperative
// page) rather than built by navigating to a location.
struct RoutePage
{
    RouteMatch match;
    bool pushed = false;
    // Names this page for as long as it stays on a stack (0 until it is placed on one); a leave
    // guard names the page it keeps by it.
    int serial = 0;
};

// A top-level entry of a match list: a page, or the shell with the pages of its shown branch.
struct TopMatch
{
    bool shell = false;
    int branch = -1;
    std::vector<RoutePage> nested;
    RoutePage page;
};

// The router's resolved state for a location: its top-level matches in order, the location
// itself and an error when matching failed.
struct MatchList
{
    QUrl uri;
    std::vector<TopMatch> matches;
    QString error;

    [[nodiscard]] bool isError() const { return !error.isEmpty(); }
};

// The application's URL router: the root stack of full-window pages, the five-branch shell whose
// branches keep their own page stacks, the redirect run before every navigation and the rule
// that a push which would leave the shown shell branch becomes plain navigation. The QML host
// (RouterView) mirrors its stacks through stackChanged().
//
// A page with unsaved work holds a leave guard: every navigation that would take a guarded page
// off the stacks (go, a push that becomes go, pop, a sidebar entry) is held instead, the guard is
// asked, and the held navigation runs only when it answers with proceedLeave().
class SafeGoRouter final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application builds the one router.")
    // The shell branch shown (0 home, 1 work, 2 chat, 3 people, 4 profile).
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY currentBranchChanged)
    // The location of the page the user sees, query included.
    Q_PROPERTY(QString topLocation READ topLocation NOTIFY locationChanged)
    // The stack number of the root stack in stackChanged() and pages().
    Q_PROPERTY(int rootStack READ rootStackIndex CONSTANT)
    Q_PROPERTY(int branchCount READ branchCountValue CONSTANT)
public:
    // The location to go to instead of location, or nothing to stay.
    using Redirect = std::function<std::optional<QString>(const QUrl &location)>;
    // Called with the location that could not be opened and the reason.
    using ErrorHandler = std::function<void(const QString &location, const QString &error)>;

    static constexpr int kRedirectLimit = 5;
    static constexpr int kRootStack = -1;
    static constexpr int kBranchCount = 5;

    SafeGoRouter(Redirect redirect, ErrorHandler onError, QObject *parent = nullptr);
    ~SafeGoRouter() override;

    // Opens "/" and lets the redirect decide from there.
    Q_INVOKABLE void start();
    // Replaces the stacks with the pages of location.
    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    // As go, but the page at location is built again even when it already shows (its own inner
    // pages and state start over): a sidebar entry of the area one is in.
    Q_INVOKABLE void goFresh(const QString &location);
    // Pushes location on top; when that would tear a page out of the shell or stack one branch
    // on another, goes there instead and returns false.
    Q_INVOKABLE bool push(const QString &location, const QVariant &extra = {});
    // Pushes a location opened from outside the window (a tapped notification): as push, but a
    // page below the top that shows the location already is gone back to instead of built again.
    bool pushFromOutside(const QString &location);
    // Removes the top page; false when only one page is left. A pop held by a leave guard counts
    // as taken (true): the guard asks.
    Q_INVOKABLE bool pop();
    // Shows a shell branch with the page stack it kept.
    Q_INVOKABLE void goBranch(int index);
    // The pages of a stack (kRootStack or a branch index) for the QML host, bottom first.
    Q_INVOKABLE QVariantList pages(int stack) const;
    // Runs the redirect again for the current location (the sign-in state changed).
    void refresh();

    // Guards the page named serial for owner: a navigation that would remove that page is held
    // and ask is called. One guard per owner; the owner's end removes it.
    void setLeaveGuard(QObject *owner, int serial, std::function<void()> ask);
    void clearLeaveGuard(const QObject *owner);
    // Runs the held navigation (the guard's page was let go); other guards still hold. A held
    // navigation lasts only until another one runs: the guard that asked sees the location
    // change and its question is void.
    void proceedLeave();
    // Drops the held navigation: the person stays.
    void cancelLeave();
    [[nodiscard]] bool isLeavePending() const { return static_cast<bool>(m_heldLeave); }
    // The serials of every page on the stacks (shell branches included).
    [[nodiscard]] std::vector<int> pageSerials() const;

    [[nodiscard]] int currentBranch() const { return m_branch; }
    [[nodiscard]] static int rootStackIndex() { return kRootStack; }
    [[nodiscard]] static int branchCountValue() { return kBranchCount; }
    [[nodiscard]] QString topLocation() const { return locationOf(current()); }
    // The location of the page below the top one, or nothing.
    [[nodiscard]] std::optional<QString> locationBelowTop() const;
    [[nodiscard]] MatchList current() const;
    // The match list of location after every redirect, without navigating.
    [[nodiscard]] MatchList resolve(const QString &location, const QVariant &extra = {}) const;

    // Whether a push from current to target must become a go.
    [[nodiscard]] static bool wouldBreakShell(const MatchList &current, const MatchList &target);
    // The location a match list shows.
    [[nodiscard]] static QString locationOf(const MatchList &list);

Q_SIGNALS:
    // A stack (kRootStack or a branch) keeps its first keep pages and gets added on top;
    // animate false replaces without a transition.
    void stackChanged(int stack, int keep, const QVariantList &added, bool animate);
    void currentBranchChanged();
    void locationChanged();

private:
    struct Guard
    {
        QPointer<QObject> owner;
        int serial = 0;
        std::function<void()> ask;
    };
    struct Stacks
    {
        std::vector<TopMatch> root;
        std::array<std::vector<RoutePage>, kBranchCount> branches;
        int branch = 0;
        QUrl uri;
        int nextSerial = 1;
    };

    // Whether navigation may run now; when it would remove a guarded page it is held and that
    // page's guard asked instead.
    [[nodiscard]] bool mayLeave(const std::function<void()> &navigation);
    void dropHeldLeave();
    // The serials of every page on the stacks, from the lowest to the one the user sees.
    [[nodiscard]] std::vector<int> stackingOrder() const;
    void goTo(const QString &location, const QVariant &extra, bool fresh);
    bool pushTo(const QString &location, const QVariant &extra, bool backToHeld = false);
    bool popTop();
    // After the shown stack shrank to the page now on top: takes its location, if navigation
    // built it, and says the location changed.
    void topShown();
    // Takes the shown stack back to a page below its top that shows the location of to, if one
    // does; false when none does.
    bool goBackToHeld(const TopMatch &to);
    void showBranch(int index);
    [[nodiscard]] MatchList listFor(const RouteMatch &match) const;
    void apply(const MatchList &target, bool fresh = false);
    void setBranch(int index);
    void replaceBranch(int index, std::vector<RoutePage> pages, bool fresh = false);
    void stamp(RoutePage &page);
    void fail(const QString &location, const QString &error);
    [[nodiscard]] static QVariantMap pageMap(const RoutePage &page);
    [[nodiscard]] static QVariantMap entryMap(const TopMatch &entry);

    Redirect m_redirect;
    ErrorHandler m_onError;
    std::vector<TopMatch> m_root; // a shell entry's pages live in m_branches
    std::array<std::vector<RoutePage>, kBranchCount> m_branches;
    int m_branch = 0;
    QUrl m_uri;
    int m_failing = 0;
    int m_nextSerial = 1;
    // While a navigation is only tried out (to see which pages it keeps) or runs after its guard
    // let go, guards are not asked again; a trial also sends no signal and reports no failure.
    int m_unguarded = 0;
    bool m_trying = false;
    std::vector<Guard> m_guards;
    std::function<void()> m_heldLeave;
};

} // namespace velto::core
