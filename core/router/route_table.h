#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>
#include <vector>

namespace velto::core {

struct RouteNode;

// How one query parameter of a route is read.
struct RouteParam
{
    enum class Kind {
        Query,      // text, absent when missing unless a default is given
        Flag,       // true only for the exact text trueWhen
        Number,     // decimal integer, else the default (absent when the default is null)
        Coordinate, // decimal fraction, else absent
        Choice,     // a text mapped to an integer, else the default
    };
    QString name;
    Kind kind = Kind::Query;
    QVariant defaultValue; // invalid: absent
    QString trueWhen = QStringLiteral("1");
    QVariantMap choices;
};

// One row of the route table.
struct RouteEntry
{
    QString path; // full pattern, ":name" segments are parameters
    QString name;
    QString screen;             // the screen (or feature route group) the row builds
    int branch = -1;            // a shell branch root: its index
    int parentBranch = -1;      // a page on the root navigator that belongs to this branch
    QString gate;               // the title of the Center session gate around the screen
    QString split;              // the area of a no-transition split page ("chat", "mail")
    std::optional<QString> key; // prefix of the page key, followed by the "id" parameter
    bool extra = false;         // takes the navigation's extra object (a map)
    bool group = false;         // a feature group root: its sub-paths belong to it too
    QString redirect;           // redirect-only row: the path that receives the same query
    bool redirectQuery = true;  // false: the redirect drops the query (an alias of a bare page)
    QString whenParam;          // a non-empty value of this parameter picks whenScreen
    QString whenScreen;
    QVariantMap fixed; // arguments the row always passes
    std::vector<RouteParam> params;
    QStringList segments; // path split at "/", without the leading empty part
};

// The outcome of matching one location: the row, the screen it builds and its arguments.
struct RouteMatch
{
    const RouteEntry *route = nullptr;
    QUrl location;
    QString screen;
    QString split; // empty: the default page transition
    QString key;   // page identity: a new key rebuilds the screen
    QVariantMap args;

    [[nodiscard]] bool isShellBranch() const { return route && route->branch >= 0; }
    // The branch the location belongs to (root or child page), or -1 outside the shell.
    [[nodiscard]] int branch() const
    {
        return route ? (route->branch >= 0 ? route->branch : route->parentBranch) : -1;
    }
};

// The application's route table (a resource), in the order routes are tried.
class RouteTable final
{
public:
    RouteTable() = delete;

    [[nodiscard]] static const std::vector<RouteEntry> &routes();
    // The root paths of the five shell branches, by index.
    [[nodiscard]] static const QStringList &branchPaths();

    // Reads an in-app location ("/chat/42?focus=m1"); nothing unless it is a path that starts
    // with "/" and carries no scheme, host or fragment.
    [[nodiscard]] static std::optional<QUrl> parseLocation(const QString &location);
    // The first row whose pattern matches location; nothing when none does. extra is handed to
    // rows that take the navigation's extra object.
    [[nodiscard]] static std::optional<RouteMatch> match(const QUrl &location,
                                                         const QVariant &extra = {});
    // Whether text is an in-app location that some row matches: the check every location read
    // from outside passes before it is opened.
    [[nodiscard]] static bool isRoutable(const QString &location);
    // Whether path lies below the root of a feature's route group ("/activity/import"): the
    // group's own view decides what it shows there.
    [[nodiscard]] static bool isGroupPath(const QString &path);

    // path followed by the query items, every key and value percent-encoded, so that no value
    // can add a parameter or end the query. path must already be built (see pathSegment()).
    [[nodiscard]] static QString location(const QString &path,
                                          const QList<std::pair<QString, QString>> &query);

    // The tree of full paths for FeatureRegistry::registerRouter.
    [[nodiscard]] static std::vector<RouteNode> routeNodes();

    // The page every screen that is not part of this build resolves to.
    static constexpr char16_t kUnavailableView[] =
        u"qrc:/qt/qml/Velto/Widgets/FeatureUnavailablePage.qml";
    // The QML view of a screen; the unavailable page until its feature registers one.
    [[nodiscard]] static QUrl viewFor(const QString &screen);
    static void registerView(const QString &screen, const QUrl &view);
};

} // namespace velto::core
