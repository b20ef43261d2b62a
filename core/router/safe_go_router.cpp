#include "core/router/safe_go_router.h"

#include "core/logging.h"

#include <QJSValue>
#include <QLoggingCategory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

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
        const auto match = RouteTable::match(*url, extra);
        if (!match) {
            list.uri = *url;
            list.error = u"Rute tidak dikenal"_s;
            return list;
        }
        std::optional<QString> next = m_redirect ? m_redirect(*url) : std::nullopt;
        if (!next && !match->route->redirect.isEmpty()) {
            QUrl target(match->route->redirect);
            target.setQuery(url->query(QUrl::FullyEncoded), QUrl::StrictMode);
            next = target.toString(QUrl::FullyEncoded);
        }
        if (!next || *next == url->toString(QUrl::FullyEncoded))
            return listFor(*match);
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
    if (page->pushed)
        return page->match.location.toString(QUrl::FullyEncoded);
    return list.uri.toString(QUrl::FullyEncoded);
}

std::optional<QString> SafeGoRouter::locationBelowTop() const
{
    MatchList list = current();
    if (list.matches.empty())
        return std::nullopt;
    TopMatch &last = list.matches.back();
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
    const MatchList target = resolve(location, extra);
    if (target.isError()) {
        fail(location, target.error);
        return;
    }
    apply(target);
}

bool SafeGoRouter::push(const QString &location, const QVariant &extra)
{
    const MatchList target = resolve(location, extra);
    if (target.isError()) {
        fail(location, target.error);
        return false;
    }
    if (wouldBreakShell(current(), target)) {
        qCInfo(lcRouter).noquote()
            << u"[router] push "_s + location + u" dari luar shell/cabang lain → go"_s;
        apply(target);
        return false;
    }
    const TopMatch &to = target.matches.back();
    if (to.shell && !m_root.empty() && m_root.back().shell) {
        // Same branch: the page goes on the branch's own stack.
        auto &stack = m_branches[static_cast<std::size_t>(to.branch)];
        stack.push_back({to.nested.back().match, true});
        Q_EMIT stackChanged(to.branch, static_cast<int>(stack.size()) - 1, {pageMap(stack.back())},
                            true);
    } else {
        TopMatch entry = to;
        if (entry.shell) {
            m_branches = {};
            m_branches[static_cast<std::size_t>(entry.branch)] = {
                {entry.nested.back().match, true}};
            setBranch(entry.branch);
        } else {
            entry.page.pushed = true;
        }
        m_root.push_back(entry);
        Q_EMIT stackChanged(kRootStack, static_cast<int>(m_root.size()) - 1, {entryMap(entry)},
                            transitions(entry));
    }
    Q_EMIT locationChanged();
    return true;
}

bool SafeGoRouter::pop()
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
    // A page built by navigation now shows: its location is the current one.
    const TopMatch &top = m_root.back();
    const RoutePage &page =
        top.shell ? m_branches[static_cast<std::size_t>(m_branch)].back() : top.page;
    if (!page.pushed)
        m_uri = page.match.location;
    Q_EMIT locationChanged();
    return true;
}

void SafeGoRouter::goBranch(int index)
{
    if (index < 0 || index >= kBranchCount)
        return;
    const auto shell = std::find_if(m_root.begin(), m_root.end(),
                                    [](const TopMatch &entry) { return entry.shell; });
    const auto &stack = m_branches[static_cast<std::size_t>(index)];
    if (shell == m_root.end() || stack.empty()) {
        go(RouteTable::branchPaths().value(index));
        return;
    }
    const QString location = stack.back().match.location.toString(QUrl::FullyEncoded);
    const MatchList target = resolve(location);
    if (target.isError() || target.uri != stack.back().match.location) {
        go(location);
        return;
    }
    const auto keep = static_cast<int>(std::distance(m_root.begin(), shell)) + 1;
    if (keep < static_cast<int>(m_root.size())) {
        m_root.resize(static_cast<std::size_t>(keep));
        Q_EMIT stackChanged(kRootStack, keep, {}, true);
    }
    m_uri = stack.front().match.location;
    setBranch(index);
    Q_EMIT locationChanged();
}

void SafeGoRouter::refresh()
{
    if (m_root.empty())
        return;
    const QString location = topLocation();
    const MatchList target = resolve(location);
    if (target.isError() || target.uri.toString(QUrl::FullyEncoded) != location)
        go(location);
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

void SafeGoRouter::apply(const MatchList &target)
{
    m_uri = target.uri;
    const bool hasShell = std::any_of(target.matches.begin(), target.matches.end(),
                                      [](const TopMatch &entry) { return entry.shell; });
    const bool hadShell = std::any_of(m_root.begin(), m_root.end(),
                                      [](const TopMatch &entry) { return entry.shell; });
    if (!hasShell)
        m_branches = {};
    else if (!hadShell)
        m_branches = {};
    for (const TopMatch &entry : target.matches) {
        if (entry.shell) {
            replaceBranch(entry.branch, entry.nested);
            setBranch(entry.branch);
        }
    }

    std::size_t keep = 0;
    while (keep < m_root.size() && keep < target.matches.size() &&
           samePage(m_root[keep], target.matches[keep]))
        ++keep;
    // The page that comes in decides the transition; without one, the page that leaves.
    const bool animate = keep < target.matches.size() ? transitions(target.matches.back())
                         : keep < m_root.size()       ? transitions(m_root.back())
                                                      : true;
    m_root.resize(keep);
    QVariantList added;
    for (std::size_t i = keep; i < target.matches.size(); ++i) {
        TopMatch entry = target.matches[i];
        entry.nested.clear();
        m_root.push_back(entry);
        added.append(entryMap(entry));
    }
    Q_EMIT stackChanged(kRootStack, static_cast<int>(keep), added, animate);
    Q_EMIT locationChanged();
}

void SafeGoRouter::replaceBranch(int index, std::vector<RoutePage> pages)
{
    auto &stack = m_branches[static_cast<std::size_t>(index)];
    std::size_t keep = 0;
    while (keep < stack.size() && keep < pages.size() &&
           stack[keep].match.location == pages[keep].match.location && !stack[keep].pushed)
        ++keep;
    QVariantList added;
    for (std::size_t i = keep; i < pages.size(); ++i)
        added.append(pageMap(pages[i]));
    stack = std::move(pages);
    Q_EMIT stackChanged(index, static_cast<int>(keep), added, true);
}

void SafeGoRouter::setBranch(int index)
{
    if (m_branch == index)
        return;
    m_branch = index;
    Q_EMIT currentBranchChanged();
}

void SafeGoRouter::fail(const QString &location, const QString &error)
{
    // The path only: a query may carry codes that do not belong in a log.
    qCWarning(lcRouter).noquote() << u"[router] tidak bisa membuka "_s + QUrl(location).path()
                                  << error;
    // The handler navigates; a handler whose own target fails must not loop.
    if (m_failing > 0 || !m_onError)
        return;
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
    };
}

QVariantMap SafeGoRouter::entryMap(const TopMatch &entry)
{
    if (entry.shell)
        return {{u"shell"_s, true}};
    return pageMap(entry.page);
}

} // namespace velto::core

#include "moc_safe_go_router.cpp"
