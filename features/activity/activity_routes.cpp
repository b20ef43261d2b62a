/*
 * Turns a location under "/activity" into a page name with its parameters and hands that to QML as
 * a map. match() parses the text through core::RouteTable, gives the URL to matchActivityRoute()
 * and passes the "file" values through a process-wide set of granted paths. Files must be granted
 * before their location is matched, as a later grant does not change a map already returned.
 */
#include "features/activity/activity_routes.h"

#include "core/qml_singleton.h"
#include "core/router/route_table.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QSet>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::activity {

namespace {

Q_LOGGING_CATEGORY(lcRoutes, "velto.activity")

struct Grants
{
    // Guards paths: granting, filtering and resetting each hold it for their whole run.
    QMutex mutex;
    QSet<QString> paths;
};

Grants &grants()
{
    static Grants g;
    return g;
}

} // namespace

void grantImportFiles(const QStringList &paths)
{
    Grants &g = grants();
    const QMutexLocker lock(&g.mutex);
    for (const QString &path : paths)
        g.paths.insert(path);
}

QStringList grantedImportFiles(const QStringList &paths)
{
    Grants &g = grants();
    const QMutexLocker lock(&g.mutex);
    QStringList granted;
    for (const QString &path : paths) {
        // Paths compare as exact text, so a grant for "/a/b.gpx" does not cover "/a/./b.gpx". A
        // match does not use the grant up: the same location can be matched again.
        if (g.paths.contains(path))
            granted.append(path);
        else
            qCWarning(lcRoutes) << "import: a file not handed over by the program is not read";
    }
    return granted;
}

void resetImportGrants()
{
    Grants &g = grants();
    const QMutexLocker lock(&g.mutex);
    g.paths.clear();
}

std::optional<ActivityRouteMatch> matchActivityRoute(const QUrl &location)
{
    // Split before decoding: an id holding an encoded "/" stays one segment.
    const QString path = location.path(QUrl::FullyEncoded);
    // The slash in the second test keeps "/activityfoo" out, while "/activity" and "/activity/"
    // both end at the home page.
    if (path != u"/activity"_s && !path.startsWith(u"/activity/"_s))
        return std::nullopt;
    QStringList segments;
    // For "/activity/challenges/a%2Fb" the parts are "", "challenges" and "a%2Fb"; the empty one
    // is dropped and the rest become "challenges" and "a/b". Doubled or trailing slashes therefore
    // change nothing.
    for (const QString &part : path.mid(QStringLiteral("/activity").size()).split(u'/')) {
        if (!part.isEmpty())
            segments.append(QUrl::fromPercentEncoding(part.toUtf8()));
    }
    const QUrlQuery query(location.query(QUrl::FullyEncoded));
    const auto value = [&query](const QString &key) {
        return query.queryItemValue(key, QUrl::FullyDecoded);
    };

    ActivityRouteMatch match;
    if (segments.isEmpty()) {
        match.screen = u"home"_s;
        match.tab = value(u"tab"_s);
        return match;
    }
    const QString first = segments.first();
    if (segments.size() == 1 && first == u"record"_s) {
        match.screen = u"record"_s;
        match.sport = value(u"sport"_s);
    } else if (segments.size() == 1 && first == u"import"_s) {
        match.screen = u"import"_s;
        match.files = query.allQueryItemValues(u"file"_s, QUrl::FullyDecoded);
        match.tab = value(u"tab"_s);
    } else if (segments.size() == 1 && first == u"settings"_s) {
        match.screen = u"settings"_s;
        match.section = value(u"section"_s);
    } else if (segments.size() == 2 && first == u"challenges"_s) {
        match.screen = u"challenge"_s;
        match.id = segments.at(1);
    } else if (segments.size() == 1) {
        match.screen = u"detail"_s;
        match.id = first;
        match.share = value(u"share"_s) == u"1"_s;
    } else {
        // A fixed page with something after it, such as "/activity/record/x", ends here too.
        return std::nullopt;
    }
    return match;
}

ActivityRoute &ActivityRoute::instance()
{
    static ActivityRoute route;
    return route;
}

ActivityRoute *ActivityRoute::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<ActivityRoute>();
}

QVariantMap ActivityRoute::match(const QString &location)
{
    const auto url = core::RouteTable::parseLocation(location);
    const auto found = url ? matchActivityRoute(*url) : std::nullopt;
    // Without a match the map holds "screen" alone, so a caller tests that before reading other
    // keys.
    if (!found)
        return {{u"screen"_s, QString()}};
    return {{u"screen"_s, found->screen},   {u"id"_s, found->id},
            {u"tab"_s, found->tab},         {u"sport"_s, found->sport},
            {u"section"_s, found->section}, {u"files"_s, grantedImportFiles(found->files)},
            {u"share"_s, found->share}};
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::RouteTable::registerView(u"activityRoutes"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Activity/ActivityRoutes.qml"_s));
}

} // namespace velto::activity

#include "moc_activity_routes.cpp"
