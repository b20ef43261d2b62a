#pragma once

#include "core/router/safe_go_router.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

class QQmlEngine;
class QJSEngine;

namespace velto::core {

class Desktop;

// One entry of the desktop sidebar.
struct NavEntry
{
    QString path;
    QString icon;       // the inactive (outlined) icon, a name in the icon font
    QString activeIcon; // the active (filled) icon
    QString label;
    QString featureKey; // empty: always shown
    QString badgeKey;   // empty: never a badge
    QString hint;       // a keyboard shortcut shown beside the label

    friend bool operator==(const NavEntry &, const NavEntry &) = default;
};

// The rules of the wide-window layout: which of the desktop frame's layouts a window gets, the
// sidebar's entries and when they are active, the widths of the master-detail split and where a
// detail opens (beside the master or as a pushed page). The frame hands it the window's width,
// the router and whether the sidebar is present; the split views and the lists read it.
class DesktopLayout final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The width of the window the frame fills, in logical pixels; set by the frame.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    // The window is in full screen: the signed-in layout shows the page alone.
    Q_PROPERTY(bool fullscreen READ isFullscreen NOTIFY fullscreenChanged)
    // The router that sidebar taps and details open through; set by the frame.
    Q_PROPERTY(velto::core::SafeGoRouter *router READ router WRITE setRouter NOTIFY routerChanged)
    // There is room for a detail beside its master: openDetail shows it in place.
    Q_PROPERTY(bool splitActive READ isSplitActive NOTIFY splitActiveChanged)
    Q_PROPERTY(int sidebarCollapsedWidth READ sidebarCollapsedWidth CONSTANT)
    Q_PROPERTY(int sidebarExpandedWidth READ sidebarExpandedWidth CONSTANT)
    Q_PROPERTY(int signedOutWidth READ signedOutWidth CONSTANT)
    Q_PROPERTY(int contentMaxWidth READ contentMaxWidth CONSTANT)

public:
    // Below this window width the narrow layout (bottom bar, no sidebar) applies.
    static constexpr int kSidebarFrom = 880;
    // From this window width the sidebar shows its labels.
    static constexpr int kExpandedFrom = 1180;
    static constexpr int kSidebarCollapsed = 76;
    static constexpr int kSidebarExpanded = 232;
    // The signed-out pages stand in a centred column this wide.
    static constexpr int kSignedOutWidth = 560;
    // Pages that are not full-width areas stand in a column at most this wide.
    static constexpr int kContentMaxWidth = 1120;
    // A split shows master and detail side by side from this width.
    static constexpr int kSplitFrom = 860;
    static constexpr int kMasterMin = 320;
    static constexpr double kMasterShare = 0.36;
    static constexpr int kMasterSlack = 40;

    enum class Mode {
        Narrow,     // the page alone; the shell may show its bottom bar
        Centred,    // signed out: the page in a centred column
        Sidebar,    // signed in: sidebar and page
        Fullscreen, // signed in, full screen: the page alone, still without bottom bar
    };
    Q_ENUM(Mode)

    enum class Group {
        Primary,
        Applications, // under the heading "APLIKASI"
        Bottom,       // never filtered
    };
    Q_ENUM(Group)

    static DesktopLayout &instance();
    static DesktopLayout *create(QQmlEngine *, QJSEngine *);

    // The frame's layout for a window width.
    Q_INVOKABLE [[nodiscard]] static velto::core::DesktopLayout::Mode
    mode(double width, bool signedIn, bool fullscreen);
    // Whether the sidebar frame is around the page (also in full screen).
    Q_INVOKABLE [[nodiscard]] static bool sidebarScope(double width, bool signedIn);
    // Whether the sidebar shows its labels.
    Q_INVOKABLE [[nodiscard]] static bool expanded(double width);
    // Whether a page at path spans the whole content width instead of the centred column.
    Q_INVOKABLE [[nodiscard]] static bool fullWidth(const QString &path);
    // Whether the entry for entryPath is marked at locationPath.
    Q_INVOKABLE [[nodiscard]] static bool active(const QString &entryPath,
                                                 const QString &locationPath);
    // The path of a location, "/" when there is none.
    Q_INVOKABLE [[nodiscard]] static QString pathOf(const QString &location);

    // A group's entries in display order; the application group keeps only the entries whose
    // feature key is among visibleKeys.
    [[nodiscard]] static std::vector<NavEntry> entries(Group group, const QStringList &visibleKeys);
    // The same as maps for the sidebar's lists.
    Q_INVOKABLE [[nodiscard]] static QVariantList entryList(velto::core::DesktopLayout::Group group,
                                                            const QStringList &visibleKeys);
    // The tooltip of a collapsed entry: the label and its shortcut.
    Q_INVOKABLE [[nodiscard]] static QString tooltip(const QString &label, const QString &hint);

    // Whether a split given width shows master and detail side by side.
    Q_INVOKABLE [[nodiscard]] static bool twoPanes(double width);
    // The master pane's width in a split given width whose master asks for masterWidth.
    Q_INVOKABLE [[nodiscard]] static double masterPaneWidth(double width, double masterWidth);
    // Whether a window of windowWidth has room for a split, counting the expanded sidebar's
    // width whenever the sidebar is present (also while it is collapsed).
    [[nodiscard]] static bool splitActiveFor(double windowWidth, bool sidebarPresent);

    // Opens a detail: in place (go) when the split is active, else pushed on top.
    Q_INVOKABLE void openDetail(const QString &location, const QVariant &extra = {});
    // A sidebar tap: "/search" goes on top of the current page, every other entry replaces
    // the location; the entry of the page that shows builds that page again (its first page).
    Q_INVOKABLE void openEntry(const QString &path);
    // Hands files dropped on the window (outside any drop zone) to the desktop intake to share.
    Q_INVOKABLE void dropFiles(const QList<QUrl> &urls);

    [[nodiscard]] double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    [[nodiscard]] bool isFullscreen() const { return m_fullscreen; }
    // Sets full screen directly (tests and previews); attach() follows the window.
    void setFullscreen(bool on);
    // Follows the full-screen flag of the window service.
    void attach(Desktop &desktop);
    [[nodiscard]] SafeGoRouter *router() const { return m_router; }
    void setRouter(SafeGoRouter *router);
    [[nodiscard]] bool isSplitActive() const { return m_splitActive; }
    [[nodiscard]] static int sidebarCollapsedWidth() { return kSidebarCollapsed; }
    [[nodiscard]] static int sidebarExpandedWidth() { return kSidebarExpanded; }
    [[nodiscard]] static int signedOutWidth() { return kSignedOutWidth; }
    [[nodiscard]] static int contentMaxWidth() { return kContentMaxWidth; }

Q_SIGNALS:
    void windowWidthChanged();
    void fullscreenChanged();
    void routerChanged();
    void splitActiveChanged();

private:
    DesktopLayout();
    void updateSplitActive();

    double m_windowWidth = 0;
    bool m_fullscreen = false;
    bool m_splitActive = false;
    QPointer<SafeGoRouter> m_router;
    QPointer<Desktop> m_desktop;
};

} // namespace velto::core
