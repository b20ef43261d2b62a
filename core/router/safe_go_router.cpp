/*
 * Keeps a root stack of full-window entries and, for the shell entry in it, one page stack per
 * branch in m_branches. A location is first resolved to a MatchList, redirects included, which
 * then either replaces the stacks (apply) or adds to them (pushTo). Go, push, pop and branch
 * changes first pass mayLeave, which tries them on the stacks and may hold them until proceedLeave
 * or cancelLeave. Listeners follow through stackChanged, which names the stack, how many entries
 * stay and the pages added above them. The serials given by stamp tell page instances apart, and
 * the leave guards rely on them.
 */
#include "core/router/safe_go_router.h"

#include "core/logging.h"

#include <QJSValue>
#include <QLoggingCategory>
#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

// Two shell entries count as the same whatever their branch, because the shell's pages live in
// m_branches and are compared by replaceBranch. Full-window pages must agree in both key and
// location.
bool samePage(const TopMatch &a, const TopMatch &b)
{
    if (a.shell || b.shell)
        return a.shell && b.shell;
    return a.page.match.key == b.page.match.key && a.page.match.location == b.page.match.location;
}

// Split pages come and go without a transition, so that moving between items of one area
// only swaps the detail.
bool transitions(const TopMatch &entry)
{
    return entry.shell || entry.page.match.split.isEmpty();
}

} // namespace

SafeGoRouter::SafeGoRouter(Redirect redirect, ErrorHandler onError, QObject *parent)
    : QObject(parent), m_redirect(std::move(redirect)), m_onError(std::move(onError))
{
    // Where navigation led, for diagnosis; the path only, since queries can carry search text.
    connect(this, &SafeGoRouter::locationChanged, this, [this] {
        qCDebug(lcRouter).noquote() << u"[router] lokasi "_s + QUrl(topLocation()).path();
    });
}

SafeGoRouter::~SafeGoRouter() = default;

void SafeGoRouter::start()
{
    go(u"/"_s);
}

// Follows redirects until a location leads to itself. A failure comes back as a list with its
// error set and no matches, so callers check isError before they read matches.
MatchList SafeGoRouter::resolve(const QString &location, const QVariant &given) const
{
    // A map a view hands on (one that came to it from C++ in a signal) arrives as a script
    // value; the route table takes the map it holds.
    const QVariant extra = given.metaType() == QMetaType::fromType<QJSValue>()
                               ? given.value<QJSValue>().toVariant()
                               : given;
    MatchList list;
    auto url = RouteTable::parseLocation(location);
    list.uri = url.value_or(QUrl());
    if (!url) {
        list.error = u"Lokasi tidak valid: "_s + location;
        return list;
    }
    for (int redirects = 0;; ++redirects) {
        // Matching comes before the redirect, so a location without a route ends as an error even
        // where the redirect would have led away from it.
        const auto match = RouteTable::match(*url, extra);
        if (!match) {
            list.uri = *url;
            list.error = u"Rute tidak dikenal"_s;
            return list;
        }
        std::optional<QString> next = m_redirect ? m_redirect(*url) : std::nullopt;
        // The route's own redirect counts only when the general one has no answer. With
        // redirectQuery the query travels along: "/a?x=1" on a route redirecting to "/b" becomes
        // "/b?x=1", still encoded as it was.
        if (!next && !match->route->redirect.isEmpty()) {
            QUrl target(match->route->redirect);
            if (match->route->redirectQuery)
                target.setQuery(url->query(QUrl::FullyEncoded), QUrl::StrictMode);
            next = target.toString(QUrl::FullyEncoded);
        }
        // The comparison is on the fully encoded text. The same location in another spelling is
        // not yet settled and costs a further round.
        if (!next || *next == url->toString(QUrl::FullyEncoded))
            return listFor(*match);
        // The count holds the redirects already followed. With a limit of 2, two are followed and
        // a third ends in the error, which stops redirects that point at each other.
        if (redirects + 1 > kRedirectLimit) {
            list.uri = *url;
            list.error = u"Terlalu banyak pengalihan"_s;
            return list;
        }
        url = RouteTable::parseLocation(*next);
        if (!url) {
            list.error = u"Lokasi tidak valid: "_s + *next;
            return list;
        }
    }
}

// Gives one of three shapes: a page outside the branches stands alone, a page inside a branch
// becomes the shell with that page nested, and a full-window page belonging to a branch lies on
// the shell with the branch's root page nested, so that a pop has somewhere to return to.
MatchList SafeGoRouter::listFor(const RouteMatch &match) const
{
    MatchList list;
    list.uri = match.location;
    const int branch = match.branch();
    if (branch < 0) {
        list.matches.push_back({false, -1, {}, {match, false}});
        return list;
    }
    TopMatch shell{true, branch, {}, {}};
    if (match.isShellBranch()) {
        shell.nested.push_back({match, false});
        list.matches.push_back(std::move(shell));
        return list;
    }
    if (const auto root = RouteTable::match(QUrl(RouteTable::branchPaths().value(branch))))
        shell.nested.push_back({*root, false});
    list.matches.push_back(std::move(shell));
    list.matches.push_back({false, -1, {}, {match, false}});
    return list;
}

// The branch and nested pages are filled in from m_branch and m_branches, since the copies in
// m_root are not kept up to date when the branch changes or its stack grows.
MatchList SafeGoRouter::current() const
{
    MatchList list;
    list.uri = m_uri;
    list.matches = m_root;
    for (TopMatch &entry : list.matches) {
        if (entry.shell) {
            entry.branch = m_branch;
            entry.nested = m_branches[static_cast<std::size_t>(m_branch)];
        }
    }
    return list;
}

// Says whether a push must become a go. A shell page cannot be added while a full-window page
// covers the shell, or while another branch shows: with branch 0 shown, a page of branch 1 gives
// true. Without a shell on the stack nothing breaks, and pushTo brings one in.
bool SafeGoRouter::wouldBreakShell(const MatchList &current, const MatchList &target)
{
    if (target.isError() || target.matches.empty() || current.matches.empty())
        return false;
    const TopMatch &to = target.matches.back();
    if (!to.shell)
        return false;
    const TopMatch &from = current.matches.back();
    if (!from.shell) {
        return std::any_of(current.matches.begin(), current.matches.end(),
                           [](const TopMatch &entry) { return entry.shell; });
    }
    return from.branch != to.branch;
}

QString SafeGoRouter::locationOf(const MatchList &list)
{
    if (list.matches.empty())
        return {};
    const TopMatch &last = list.matches.back();
    const RoutePage *page = &last.page;
    if (last.shell) {
        if (last.nested.empty())
            return list.uri.toString(QUrl::FullyEncoded);
        page = &last.nested.back();
    }
    // A push leaves the list's uri alone, so a pushed page answers with its own location. After go
    // to "/a" and push of "/b" the uri is still "/a" and the result is "/b".
    if (page->pushed)
        return page->match.location.toString(QUrl::FullyEncoded);
    return list.uri.toString(QUrl::FullyEncoded);
}

// Takes the top off a copy, so the real stacks stay as they are. Nothing comes back when the top
// is all there is.
std::optional<QString> SafeGoRouter::locationBelowTop() const
{
    MatchList list = current();
    if (list.matches.empty())
        return std::nullopt;
    TopMatch &last = list.matches.back();
    // A shell with several pages loses just the innermost one; otherwise the whole top entry goes.
    if (last.shell && last.nested.size() > 1) {
        last.nested.pop_back();
    } else {
        list.matches.pop_back();
        if (list.matches.empty())
            return std::nullopt;
    }
    // A location built by go shows its innermost page; below it lies what that page covers.
    const TopMatch &below = list.matches.back();
    const RoutePage &page = below.shell ? below.nested.back() : below.page;
    return page.match.location.toString(QUrl::FullyEncoded);
}

void SafeGoRouter::go(const QString &location, const QVariant &extra)
{
    // The values are captured by copy because mayLeave may keep the navigation and run it after
    // this call has returned. It may also run twice, once as a trial and once for real.
    const auto navigation = [this, location, extra] { goTo(location, extra, false); };
    if (mayLeave(navigation))
        navigation();
}

void SafeGoRouter::goFresh(const QString &location)
{
    const auto navigation = [this, location] { goTo(location, {}, true); };
    if (mayLeave(navigation))
        navigation();
}

// True means that the page was pushed. False covers a navigation held by a guard, a location that
// failed, and a push that turned into a go.
bool SafeGoRouter::push(const QString &location, const QVariant &extra)
{
    if (!mayLeave([this, location, extra] { pushTo(location, extra); }))
        return false;
    return pushTo(location, extra);
}

// Differs from push in that a page already held lower in the stack is returned to, so true can
// also mean that pages above it were removed.
bool SafeGoRouter::pushFromOutside(const QString &location)
{
    if (!mayLeave([this, location] { pushTo(location, {}, true); }))
        return false;
    return pushTo(location, {}, true);
}

bool SafeGoRouter::pop()
{
    // A held pop was taken: the guard asks, and nothing beneath acts on the same request.
    if (!mayLeave([this] { popTop(); }))
        return true;
    return popTop();
}

void SafeGoRouter::goBranch(int index)
{
    const auto navigation = [this, index] { showBranch(index); };
    if (mayLeave(navigation))
        navigation();
}

void SafeGoRouter::goTo(const QString &location, const QVariant &extra, bool fresh)
{
    const MatchList target = resolve(location, extra);
    if (target.isError()) {
        fail(location, target.error);
        return;
    }
    apply(target, fresh);
}

bool SafeGoRouter::pushTo(const QString &location, const QVariant &extra, bool backToHeld)
{
    const MatchList target = resolve(location, extra);
    if (target.isError()) {
        fail(location, target.error);
        return false;
    }
    // This check has to precede the pushes below: they put a shell page on the stack of its own
    // branch and rely on that branch being the one shown.
    if (wouldBreakShell(current(), target)) {
        if (!m_trying)
            qCInfo(lcRouter).noquote()
                << u"[router] push "_s + location + u" dari luar shell/cabang lain → go"_s;
        apply(target);
        return false;
    }
    // Only the innermost entry is pushed. The shell that listFor puts beneath a full-window page
    // is left out, since the page goes on top of whatever shows.
    const TopMatch &to = target.matches.back();
    // Opening two pages in turn from outside (their notifications tapped one after the other)
    // would otherwise pile up copies of both without end, every one of them alive beneath.
    if (backToHeld && goBackToHeld(to))
        return true;
    if (to.shell && !m_root.empty() && m_root.back().shell) {
        // Same branch: the page goes on the branch's own stack.
        auto &stack = m_branches[static_cast<std::size_t>(to.branch)];
        stack.push_back({to.nested.back().match, true});
        stamp(stack.back());
        Q_EMIT stackChanged(to.branch, static_cast<int>(stack.size()) - 1, {pageMap(stack.back())},
                            true);
    } else {
        TopMatch entry = to;
        if (entry.shell) {
            // No shell is on the root stack here, so the branch stacks start empty and the pushed
            // page is the first of its branch. The stack is filled before setBranch signals, so a
            // listener finds the page there.
            m_branches = {};
            m_branches[static_cast<std::size_t>(entry.branch)] = {
                {entry.nested.back().match, true}};
            stamp(m_branches[static_cast<std::size_t>(entry.branch)].back());
            setBranch(entry.branch);
        } else {
            entry.page.pushed = true;
            stamp(entry.page);
        }
        m_root.push_back(entry);
        Q_EMIT stackChanged(kRootStack, static_cast<int>(m_root.size()) - 1, {entryMap(entry)},
                            transitions(entry));
    }
    Q_EMIT locationChanged();
    return true;
}

// Cuts a stack back to the page that already holds the location. With A, B, C on the stack and A
// asked for, B and C go and the signal says that one entry stays and none is added.
bool SafeGoRouter::goBackToHeld(const TopMatch &to)
{
    if (m_root.empty())
        return false;
    if (to.shell && m_root.back().shell) {
        auto &stack = m_branches[static_cast<std::size_t>(to.branch)];
        const QUrl &location = to.nested.back().match.location;
        const auto held = std::find_if(stack.begin(), stack.end(), [&](const RoutePage &page) {
            return page.match.location == location;
        });
        if (held == stack.end() || held + 1 == stack.end())
            return false;
        stack.erase(held + 1, stack.end());
        Q_EMIT stackChanged(to.branch, static_cast<int>(stack.size()), {}, true);
    } else {
        // A shell page beneath a full-window page cannot be reached by cutting the root stack at a
        // page, so the search covers full-window pages alone.
        if (to.shell)
            return false;
        const QUrl &location = to.page.match.location;
        const auto held = std::find_if(m_root.begin(), m_root.end(), [&](const TopMatch &entry) {
            return !entry.shell && entry.page.match.location == location;
        });
        if (held == m_root.end() || held + 1 == m_root.end())
            return false;
        // Read before the erase, because the page that leaves decides the transition.
        const bool animate = transitions(m_root.back());
        m_root.erase(held + 1, m_root.end());
        Q_EMIT stackChanged(kRootStack, static_cast<int>(m_root.size()), {}, animate);
    }
    topShown();
    return true;
}

// A page built by navigation now shows: its location is the current one.
void SafeGoRouter::topShown()
{
    // Needs a page to be left on the stack that shows; popTop and goBackToHeld see to that by
    // keeping at least one.
    const TopMatch &top = m_root.back();
    const RoutePage &page =
        top.shell ? m_branches[static_cast<std::size_t>(m_branch)].back() : top.page;
    // A pushed page does not touch m_uri, as locationOf takes the location from the page itself.
    if (!page.pushed)
        m_uri = page.match.location;
    Q_EMIT locationChanged();
}

// Removes one page from the stack that shows: the current branch's when the shell is on top,
// otherwise the root stack. The last page of a stack stays, and false tells the caller that
// nothing was removed.
bool SafeGoRouter::popTop()
{
    if (m_root.empty())
        return false;
    if (m_root.back().shell) {
        auto &stack = m_branches[static_cast<std::size_t>(m_branch)];
        if (stack.size() < 2)
            return false;
        stack.pop_back();
        Q_EMIT stackChanged(m_branch, static_cast<int>(stack.size()), {}, true);
    } else {
        if (m_root.size() < 2)
            return false;
        const bool animate = transitions(m_root.back());
        m_root.pop_back();
        Q_EMIT stackChanged(kRootStack, static_cast<int>(m_root.size()), {}, animate);
    }
    topShown();
    return true;
}

// Returns to a branch with its stack as it was left. Without a shell, or with a branch not yet
// visited, it goes to the branch's own path instead. An index out of range is ignored.
void SafeGoRouter::showBranch(int index)
{
    if (index < 0 || index >= kBranchCount)
        return;
    const auto shell = std::find_if(m_root.begin(), m_root.end(),
                                    [](const TopMatch &entry) { return entry.shell; });
    const auto &stack = m_branches[static_cast<std::size_t>(index)];
    if (shell == m_root.end() || stack.empty()) {
        goTo(RouteTable::branchPaths().value(index), {}, false);
        return;
    }
    // The branch may have been left a while ago, so its top location goes through the redirect
    // again. If that now leads elsewhere or fails, goTo handles it and the old stack is not simply
    // shown.
    const QString location = stack.back().match.location.toString(QUrl::FullyEncoded);
    const MatchList target = resolve(location);
    if (target.isError() || target.uri != stack.back().match.location) {
        goTo(location, {}, false);
        return;
    }
    // Full-window pages above the shell would cover the branch, so they go. With the shell at
    // index 0 and two pages on it, one entry of three stays.
    const auto keep = static_cast<int>(std::distance(m_root.begin(), shell)) + 1;
    if (keep < static_cast<int>(m_root.size())) {
        m_root.resize(static_cast<std::size_t>(keep));
        Q_EMIT stackChanged(kRootStack, keep, {}, true);
    }
    // Pages above the first were pushed and carry their own location, so the uri is that of the
    // first page.
    m_uri = stack.front().match.location;
    setBranch(index);
    Q_EMIT locationChanged();
}

// Asks the redirect again for the location that shows. If it still leads to itself the stacks stay
// untouched, pushed pages included.
void SafeGoRouter::refresh()
{
    if (m_root.empty())
        return;
    const QString location = topLocation();
    const MatchList target = resolve(location);
    // The sign-in state changed: where the redirect now leads is not held by a leave guard
    // (the session that held the work has ended).
    if (target.isError() || target.uri.toString(QUrl::FullyEncoded) != location) {
        m_heldLeave = nullptr;
        // goTo asks no guard itself. The count covers navigation started while it runs, such as by
        // the error handler. It is a count because mayLeave raises it too, and the two can nest.
        ++m_unguarded;
        goTo(location, {}, false);
        --m_unguarded;
    }
}

// An owner has one guard at a time, so a new one replaces the old. A null owner or an empty
// question adds nothing. The serial ties the guard to one page instance, not to a location.
void SafeGoRouter::setLeaveGuard(QObject *owner, int serial, std::function<void()> ask)
{
    clearLeaveGuard(owner);
    if (owner && ask)
        m_guards.push_back({owner, serial, std::move(ask)});
}

void SafeGoRouter::clearLeaveGuard(const QObject *owner)
{
    std::erase_if(m_guards,
                  [owner](const Guard &guard) { return !guard.owner || guard.owner == owner; });
}

void SafeGoRouter::proceedLeave()
{
    // The held navigation is taken out before it is checked again, because mayLeave may store it
    // anew for the next guard. The page that was just asked must have cleared its guard by now, or
    // it is found again and asked once more.
    std::function<void()> held = std::move(m_heldLeave);
    m_heldLeave = nullptr;
    // Another guarded page that the same navigation removes still asks.
    if (held && mayLeave(held))
        held();
}

void SafeGoRouter::cancelLeave()
{
    m_heldLeave = nullptr;
}

// Covers the branches not shown as well, since a navigation can remove their pages too. mayLeave
// compares two of these lists to find what would disappear.
std::vector<int> SafeGoRouter::pageSerials() const
{
    std::vector<int> serials;
    for (const TopMatch &entry : m_root) {
        if (!entry.shell)
            serials.push_back(entry.page.serial);
    }
    for (const auto &stack : m_branches) {
        for (const RoutePage &page : stack)
            serials.push_back(page.serial);
    }
    return serials;
}

std::vector<int> SafeGoRouter::stackingOrder() const
{
    // Pages of the branches not shown lie lowest; the shown branch's pages stand where the shell
    // stands among the full-window pages.
    std::vector<int> order;
    // With branch 1 shown, serial 1 in branch 0, serial 2 in branch 1, and serial 3 in a
    // full-window page on the shell, the order is 1, 2, 3.
    for (int branch = 0; branch < kBranchCount; ++branch) {
        if (branch == m_branch)
            continue;
        for (const RoutePage &page : m_branches[static_cast<std::size_t>(branch)])
            order.push_back(page.serial);
    }
    for (const TopMatch &entry : m_root) {
        if (!entry.shell) {
            order.push_back(entry.page.serial);
            continue;
        }
        for (const RoutePage &page : m_branches[static_cast<std::size_t>(m_branch)])
            order.push_back(page.serial);
    }
    return order;
}

// True means that the caller runs the navigation now. False means that it was stored and a guard's
// question was asked, so the caller must not run it.
bool SafeGoRouter::mayLeave(const std::function<void()> &navigation)
{
    std::erase_if(m_guards, [](const Guard &guard) { return !guard.owner; });
    if (m_unguarded > 0 || m_guards.empty()) {
        dropHeldLeave();
        return true;
    }
    const std::vector<int> before = pageSerials();
    const auto shown = [&before](int serial) {
        return std::find(before.begin(), before.end(), serial) != before.end();
    };
    // A guard whose page is on no stack has nothing to lose, so without a guarded page the trial
    // is spared.
    if (std::none_of(m_guards.begin(), m_guards.end(),
                     [&shown](const Guard &guard) { return shown(guard.serial); })) {
        dropHeldLeave();
        return true;
    }

    // Tried out on the stacks themselves, which are put back afterwards: what the navigation
    // keeps is exactly what it would keep, with every rule of go, push and pop.
    Stacks saved{m_root, m_branches, m_branch, m_uri, m_nextSerial};
    {
        // Listeners must not see the trial. The raised count lets nested mayLeave calls pass at
        // once, and m_trying keeps fail from logging or calling the error handler and keeps a held
        // navigation in place.
        const QSignalBlocker blocker(this);
        ++m_unguarded;
        m_trying = true;
        navigation();
        m_trying = false;
        --m_unguarded;
    }
    // Read while the trial's result still stands; the lines after it put the old stacks back.
    const std::vector<int> after = pageSerials();
    m_root = std::move(saved.root);
    m_branches = std::move(saved.branches);
    m_branch = saved.branch;
    m_uri = saved.uri;
    // Serials used up by the trial are given back, so the real run numbers its pages as if there
    // had been no trial.
    m_nextSerial = saved.nextSerial;

    // The guard of the top-most page asks first, whichever page got its guard first.
    const std::vector<int> order = stackingOrder();
    const auto height = [&order](int serial) {
        return std::distance(order.begin(), std::find(order.begin(), order.end(), serial));
    };
    const Guard *asking = nullptr;
    for (const Guard &guard : m_guards) {
        // Only a page that is on a stack now and gone after the trial has a say; a guarded page
        // that stays beneath a push is not asked.
        if (!shown(guard.serial) ||
            std::find(after.begin(), after.end(), guard.serial) != after.end())
            continue;
        if (!asking || height(guard.serial) > height(asking->serial))
            asking = &guard;
    }
    if (asking) {
        // Stored before the question is put, so that an answer given at once through proceedLeave
        // finds it. The question is copied because answering may change m_guards, which would
        // destroy the function while it runs.
        m_heldLeave = navigation;
        const std::function<void()> ask = asking->ask;
        ask();
        return false;
    }
    dropHeldLeave();
    return true;
}

void SafeGoRouter::dropHeldLeave()
{
    // A navigation tried out inside another one decides nothing.
    if (m_trying)
        return;
    // Another navigation goes ahead while a question is still open (an outside open, a
    // notification, a link): the held one was asked about the stacks as they were, and run
    // later it would take whatever page then lies on top.
    m_heldLeave = nullptr;
}

QVariantList SafeGoRouter::pages(int stack) const
{
    QVariantList list;
    if (stack == kRootStack) {
        for (const TopMatch &entry : m_root)
            list.append(entryMap(entry));
    } else if (stack >= 0 && stack < kBranchCount) {
        for (const RoutePage &page : m_branches[static_cast<std::size_t>(stack)])
            list.append(pageMap(page));
    }
    return list;
}

// Opening the same location twice gives two serials, which is how a guard finds its own copy of a
// page.
void SafeGoRouter::stamp(RoutePage &page)
{
    page.serial = m_nextSerial++;
}

// Replaces what shows while keeping the leading entries that both sides share, so that those pages
// keep their serials and live on.
void SafeGoRouter::apply(const MatchList &target, bool fresh)
{
    m_uri = target.uri;
    const bool hasShell = std::any_of(target.matches.begin(), target.matches.end(),
                                      [](const TopMatch &entry) { return entry.shell; });
    const bool hadShell = std::any_of(m_root.begin(), m_root.end(),
                                      [](const TopMatch &entry) { return entry.shell; });
    // Branch stacks last as long as a shell stays on the root stack. They are emptied when the
    // target has none and when a shell newly comes in; otherwise the other branches keep their
    // pages.
    if (!hasShell)
        m_branches = {};
    else if (!hadShell)
        m_branches = {};
    // Fresh rebuilds the page that shows: the last one of the location.
    const bool freshShell = fresh && !target.matches.empty() && target.matches.back().shell;
    // The branches are filled before the root stack signals its change, so a listener that adds
    // the shell can already read its pages.
    for (const TopMatch &entry : target.matches) {
        if (entry.shell) {
            replaceBranch(entry.branch, entry.nested, freshShell);
            setBranch(entry.branch);
        }
    }

    std::size_t keep = 0;
    // Counts the shared entries. From shell and A to shell and B one entry stays, A goes and B
    // comes in.
    while (keep < m_root.size() && keep < target.matches.size() &&
           samePage(m_root[keep], target.matches[keep]))
        ++keep;
    // Needed only when the whole target was kept; otherwise its last page is new anyway. A shell
    // page is rebuilt by replaceBranch instead.
    if (fresh && !freshShell && keep > 0 && keep == target.matches.size())
        --keep;
    // The page that comes in decides the transition; without one, the page that leaves.
    const bool animate = keep < target.matches.size() ? transitions(target.matches.back())
                         : keep < m_root.size()       ? transitions(m_root.back())
                                                      : true;
    m_root.resize(keep);
    QVariantList added;
    for (std::size_t i = keep; i < target.matches.size(); ++i) {
        TopMatch entry = target.matches[i];
        entry.nested.clear();
        if (!entry.shell)
            stamp(entry.page);
        m_root.push_back(entry);
        added.append(entryMap(entry));
    }
    Q_EMIT stackChanged(kRootStack, static_cast<int>(keep), added, animate);
    Q_EMIT locationChanged();
}

// Keeps the leading pages at the same locations and drops the rest: a branch with its root and one
// pushed page, replaced by the root alone, keeps one. A pushed page is not kept even at the same
// location, as it now counts as built by navigation.
void SafeGoRouter::replaceBranch(int index, std::vector<RoutePage> pages, bool fresh)
{
    auto &stack = m_branches[static_cast<std::size_t>(index)];
    std::size_t keep = 0;
    while (keep < stack.size() && keep < pages.size() &&
           stack[keep].match.location == pages[keep].match.location && !stack[keep].pushed)
        ++keep;
    if (fresh && keep > 0 && keep == pages.size())
        --keep;
    QVariantList added;
    // The kept pages take over their old serials. Without that mayLeave would count them as
    // removed and their guards would ask for nothing.
    for (std::size_t i = 0; i < keep; ++i)
        pages[i].serial = stack[i].serial;
    for (std::size_t i = keep; i < pages.size(); ++i) {
        stamp(pages[i]);
        added.append(pageMap(pages[i]));
    }
    stack = std::move(pages);
    Q_EMIT stackChanged(index, static_cast<int>(keep), added, true);
}

// Callers fill the branch's stack first, so that a listener to the signal finds its pages.
void SafeGoRouter::setBranch(int index)
{
    if (m_branch == index)
        return;
    m_branch = index;
    Q_EMIT currentBranchChanged();
}

void SafeGoRouter::fail(const QString &location, const QString &error)
{
    // A trial stays silent: the navigation fails again when it is run for real, and is reported
    // then.
    if (m_trying)
        return;
    // The path only: a query may carry codes that do not belong in a log.
    qCWarning(lcRouter).noquote() << u"[router] tidak bisa membuka "_s + QUrl(location).path()
                                  << error;
    // The handler navigates; a handler whose own target fails must not loop.
    if (m_failing > 0 || !m_onError)
        return;
    // While the handler runs, a further failure is logged above but not handed to it again.
    ++m_failing;
    m_onError(location, error);
    --m_failing;
}

QVariantMap SafeGoRouter::pageMap(const RoutePage &page)
{
    const RouteMatch &match = page.match;
    return {
        {u"shell"_s, false},
        {u"location"_s, match.location.toString(QUrl::FullyEncoded)},
        {u"name"_s, match.route ? match.route->name : QString()},
        {u"screen"_s, match.screen},
        {u"view"_s, RouteTable::viewFor(match.screen)},
        {u"gate"_s, match.route ? match.route->gate : QString()},
        {u"split"_s, match.split},
        {u"key"_s, match.key},
        // Pages of one split area are one page to the host: a new item updates it in place.
        {u"pageKey"_s, match.split.isEmpty() ? QString() : u"desktop-split:"_s + match.split},
        {u"args"_s, match.args},
        {u"serial"_s, page.serial},
    };
}

// The shell entry carries no page data; the pages of its branches are read through pages with the
// branch's index.
QVariantMap SafeGoRouter::entryMap(const TopMatch &entry)
{
    if (entry.shell)
        return {{u"shell"_s, true}};
    return pageMap(entry.page);
}

} // namespace velto::core

#include "moc_safe_go_router.cpp"
