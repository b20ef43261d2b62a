/*
 * Decides how the desktop window is laid out and where navigation lands. The static functions are
 * pure rules over widths, paths and flags, fed by one table of sidebar rows and one list of
 * full-width areas. The single instance keeps the state those rules need: window width, full
 * screen, router and the derived split flag. Width changes and sidebar presence both lead to
 * updateSplitActive(), and openDetail() reads the flag it leaves behind. A router has to be set
 * before a detail or an entry can open.
 */
#include "widgets/desktop_layout.h"

#include "core/desktop/desktop.h"
#include "core/desktop/desktop_intake.h"
#include "core/qml_singleton.h"
#include "core/router/safe_go_router.h"
#include "core/ui/shortcut_text.h"
#include "widgets/nav_state.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

Q_LOGGING_CATEGORY(lcShell, "velto.shell", QtInfoMsg)

struct EntryRow
{
    // Picks the sidebar section; it stays outside NavEntry, so callers of entries() get the entry
    // alone.
    DesktopLayout::Group group;
    NavEntry entry;
};

// The sidebar in display order. Glyphs come in an outlined and a filled form where the symbol
// set has both.
const std::vector<EntryRow> &entryRows()
{
    using Group = DesktopLayout::Group;
    // Each entry is filled by position: path, icon, activeIcon, label, featureKey, badgeKey, hint.
    // Swapping two strings still compiles. The table is built on the first call and kept, so the
    // search shortcut's text is read once.
    static const std::vector<EntryRow> rows = {
        {Group::Primary, {u"/"_s, u"home"_s, u"home"_s, u"Beranda"_s, {}, {}, {}}},
        {Group::Primary, {u"/work"_s, u"task_alt"_s, u"task_alt"_s, u"Kerja"_s, {}, u"work"_s, {}}},
        {Group::Primary,
         {u"/chat"_s,
          u"chat_bubble_outline"_s,
          u"chat_bubble"_s,
          u"Pesan"_s,
          u"chat"_s,
          u"chat"_s,
          {}}},
        {Group::Primary,
         {u"/people"_s, u"groups"_s, u"groups"_s, u"Karyawan"_s, u"people"_s, {}, {}}},
        {Group::Applications,
         {u"/drive"_s, u"cloud_queue"_s, u"cloud"_s, u"Drive"_s, u"drive"_s, {}, {}}},
        {Group::Applications,
         {u"/mail"_s, u"mail_outline"_s, u"mail"_s, u"Email"_s, u"mail"_s, {}, {}}},
        {Group::Applications,
         {u"/meet"_s, u"videocam"_s, u"videocam"_s, u"Meeting"_s, u"meet"_s, {}, {}}},
        {Group::Applications,
         {u"/calendar"_s,
          u"calendar_month"_s,
          u"calendar_month"_s,
          u"Kalender"_s,
          u"calendar"_s,
          {},
          {}}},
        {Group::Applications,
         {u"/ai"_s, u"auto_awesome"_s, u"auto_awesome"_s, u"Velto AI"_s, u"ai"_s, {}, {}}},
        {Group::Applications,
         {u"/pdf-tools"_s,
          u"picture_as_pdf"_s,
          u"picture_as_pdf"_s,
          u"Alat PDF"_s,
          u"pdf_tools"_s,
          {},
          {}}},
        // The Center's entrance, for accounts that have the Center: the hub has no other way in
        // (attendance, by contrast, is reached from Home, the apps grid and search).
        {Group::Applications,
         {u"/center-hub"_s,
          u"business_center"_s,
          u"business_center"_s,
          u"Velto Center"_s,
          u"center_web"_s,
          {},
          {}}},
        {Group::Applications,
         {u"/games"_s, u"sports_esports"_s, u"sports_esports"_s, u"Game"_s, u"games"_s, {}, {}}},
        {Group::Bottom,
         {u"/search"_s, u"search"_s, u"search"_s, u"Cari"_s, {}, {}, searchShortcutText()}},
        {Group::Bottom,
         {u"/notifications"_s,
          u"notifications_none"_s,
          u"notifications"_s,
          u"Notifikasi"_s,
          {},
          u"notifications"_s,
          {}}},
        {Group::Bottom, {u"/profile"_s, u"person_outline"_s, u"person"_s, u"Profil"_s, {}, {}, {}}},
    };
    return rows;
}

// Areas whose pages span the whole content width (lists with detail panes, editors, boards).
const std::array<QStringView, 21> kFullWidthAreas = {
    u"/chat",       u"/mail",      u"/notifications", u"/drive",  u"/games",    u"/meet",
    u"/calendar",   u"/pdf-tools", u"/editor",        u"/kanban", u"/insights", u"/usage-stats",
    u"/superadmin", u"/center",    u"/office",        u"/forms",  u"/ai",       u"/assistant",
    u"/maps",       u"/scan",      u"/apps",
};

// Whether path is base or lies below it.
bool atOrBelow(QStringView path, QStringView base)
{
    // The character after the base must be a slash, so a shared prefix is not enough: "/center/5"
    // lies below "/center", but "/center-hub" does not, because it has '-' there. The size test
    // keeps that index within the path.
    return path == base ||
           (path.startsWith(base) && path.size() > base.size() && path[base.size()] == u'/');
}

} // namespace

DesktopLayout::DesktopLayout()
{
    // No first computation is needed here: the width starts at 0, for which the split is inactive,
    // as m_splitActive already says.
    connect(&SidebarScope::instance(), &SidebarScope::presentChanged, this,
            &DesktopLayout::updateSplitActive);
}

DesktopLayout &DesktopLayout::instance()
{
    static DesktopLayout layout;
    return layout;
}

DesktopLayout *DesktopLayout::create(QQmlEngine *, QJSEngine *)
{
    return qmlSingleton<DesktopLayout>();
}

DesktopLayout::Mode DesktopLayout::mode(double width, bool signedIn, bool fullscreen)
{
    // Width is tested first, then sign-in, so full screen matters only to a signed-in window of at
    // least 880. At 879 the answer is Narrow even in full screen.
    if (width < kSidebarFrom)
        return Mode::Narrow;
    if (!signedIn)
        return Mode::Centred;
    return fullscreen ? Mode::Fullscreen : Mode::Sidebar;
}

bool DesktopLayout::sidebarScope(double width, bool signedIn)
{
    // True exactly when mode() gives Sidebar or Fullscreen; the two conditions have to change
    // together.
    return signedIn && width >= kSidebarFrom;
}

bool DesktopLayout::expanded(double width)
{
    return width >= kExpandedFrom;
}

bool DesktopLayout::fullWidth(const QString &path)
{
    if (path == u"/")
        return false;
    return std::any_of(kFullWidthAreas.begin(), kFullWidthAreas.end(),
                       [&](QStringView area) { return atOrBelow(path, area); });
}

bool DesktopLayout::active(const QString &entryPath, const QString &locationPath)
{
    // Home is marked at "/" alone, while other entries stay marked on pages below them, as "/chat"
    // does at "/chat/12".
    if (entryPath == u"/")
        return locationPath == u"/";
    return atOrBelow(locationPath, entryPath);
}

QString DesktopLayout::pathOf(const QString &location)
{
    // QUrl splits off query and fragment, so "/chat?id=3" gives "/chat".
    const QString path = QUrl(location).path();
    return path.isEmpty() ? u"/"_s : path;
}

std::vector<NavEntry> DesktopLayout::entries(Group group, const QStringList &visibleKeys)
{
    std::vector<NavEntry> shown;
    // The feature filter covers the primary group too: with no visible keys it still returns "/"
    // and "/work", whose keys are empty, but drops "/chat" and "/people".
    for (const EntryRow &row : entryRows()) {
        if (row.group != group)
            continue;
        // The bottom group is never filtered.
        if (group != Group::Bottom && !row.entry.featureKey.isEmpty() &&
            !visibleKeys.contains(row.entry.featureKey))
            continue;
        shown.push_back(row.entry);
    }
    return shown;
}

QVariantList DesktopLayout::entryList(Group group, const QStringList &visibleKeys)
{
    QVariantList list;
    for (const NavEntry &entry : entries(group, visibleKeys)) {
        // QML looks these keys up by text, so renaming one here breaks its readers without a
        // compile error.
        list.append(QVariantMap{
            {u"path"_s, entry.path},
            {u"icon"_s, entry.icon},
            {u"activeIcon"_s, entry.activeIcon},
            {u"label"_s, entry.label},
            {u"featureKey"_s, entry.featureKey},
            {u"badgeKey"_s, entry.badgeKey},
            {u"hint"_s, entry.hint},
        });
    }
    return list;
}

QString DesktopLayout::tooltip(const QString &label, const QString &hint)
{
    return hint.isEmpty() ? label : label + u" ("_s + hint + u")"_s;
}

bool DesktopLayout::twoPanes(double width)
{
    return width >= kSplitFrom;
}

// With a master asking for 360, a split of 860 gives 320 (the share, 309.6, is below the minimum),
// 1000 gives 360, and 1400 gives 400 (504 capped at 360 + 40).
double DesktopLayout::masterPaneWidth(double width, double masterWidth)
{
    // The upper bound wins when the master asks for less than the minimum.
    return std::min(std::max(kMasterShare * width, double(kMasterMin)), masterWidth + kMasterSlack);
}

bool DesktopLayout::splitActiveFor(double windowWidth, bool sidebarPresent)
{
    // With the sidebar present the window needs 1092, since 1092 - 232 = 860; without it, 860 is
    // enough.
    return windowWidth - (sidebarPresent ? kSidebarExpanded : 0) >= kSplitFrom;
}

void DesktopLayout::openDetail(const QString &location, const QVariant &extra)
{
    // The pointer is guarded: it is null before setRouter() and again once the router is
    // destroyed.
    if (!m_router) {
        qCWarning(lcShell) << "no router to open a detail";
        return;
    }
    if (m_splitActive)
        m_router->go(location, extra);
    else
        m_router->push(location, extra);
}

void DesktopLayout::openEntry(const QString &path)
{
    if (!m_router) {
        qCWarning(lcShell) << "no router to open a sidebar entry";
        return;
    }
    // Search is decided before the current location is looked at. The comparison after it is for
    // the exact path, so a top location of "/chat/12" takes the last branch when "/chat" is
    // tapped.
    if (path == u"/search")
        m_router->push(path);
    else if (pathOf(m_router->topLocation()) == path)
        // The entry of the area one is on: back to its first page, its own inner pages closed.
        m_router->goFresh(path);
    else
        m_router->go(path);
}

void DesktopLayout::dropFiles(const QList<QUrl> &urls)
{
    QStringList args{u"--action=share"_s};
    for (const QUrl &url : urls) {
        // Only files of this machine; the intake checks each path before it takes it.
        if (url.isLocalFile())
            args.append(url.toLocalFile());
    }
    // The action argument is always there, so more than one means at least one local file was
    // found.
    if (args.size() > 1)
        DesktopIntake::instance().receive(args, std::nullopt);
}

void DesktopLayout::setWindowWidth(double width)
{
    if (m_windowWidth == width)
        return;
    m_windowWidth = width;
    // Emitted before the split flag is recomputed: a slot connected directly still reads the old
    // splitActive and should follow splitActiveChanged for it.
    Q_EMIT windowWidthChanged();
    updateSplitActive();
}

void DesktopLayout::setFullscreen(bool on)
{
    if (m_fullscreen == on)
        return;
    m_fullscreen = on;
    Q_EMIT fullscreenChanged();
}

void DesktopLayout::attach(Desktop &desktop)
{
    // Drops the connections to the previous window service, so that only the latest one drives the
    // flag.
    if (m_desktop)
        disconnect(m_desktop, nullptr, this, nullptr);
    m_desktop = &desktop;
    connect(&desktop, &Desktop::fullscreenChanged, this,
            [this] { setFullscreen(m_desktop && m_desktop->isFullscreen()); });
    // The signal tells only later changes, so the present state is taken over here.
    setFullscreen(desktop.isFullscreen());
}

void DesktopLayout::setRouter(SafeGoRouter *router)
{
    if (m_router == router)
        return;
    // Held without ownership; the caller keeps the router alive.
    m_router = router;
    Q_EMIT routerChanged();
}

void DesktopLayout::updateSplitActive()
{
    const bool active = splitActiveFor(m_windowWidth, SidebarScope::instance().present());
    // Resizing within one side of the threshold stays silent; only a flip is announced.
    if (m_splitActive == active)
        return;
    m_splitActive = active;
    Q_EMIT splitActiveChanged();
}

} // namespace velto::core

#include "moc_desktop_layout.cpp"
