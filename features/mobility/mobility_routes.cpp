/*
 * Translates a location into a screen name with its parameters, for C++ as an optional struct and
 * for QML as a map. The path alone chooses the screen; the query only fills in extra values for
 * some of them. install() registers the QML view under a fixed name.
 */
#include "features/mobility/mobility_routes.h"

#include "core/qml_singleton.h"
#include "core/router/route_table.h"

#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::mobility {

std::optional<MobilityRouteMatch> matchMobilityRoute(const QUrl &location)
{
    // Split before decoding: an id holding an encoded "/" stays one segment.
    const QString path = location.path(QUrl::FullyEncoded);
    if (path == u"/vare"_s || path == u"/mobilisasi"_s)
        return MobilityRouteMatch{u"hub"_s, {}, {}, {}, {}};
    // The slash in the prefix keeps out paths such as "/mobilityx", which merely begin with the
    // same letters.
    if (path != u"/mobility"_s && !path.startsWith(u"/mobility/"_s))
        return std::nullopt;
    QStringList segments;
    for (const QString &part : path.mid(QStringLiteral("/mobility").size()).split(u'/')) {
        // Empty parts are skipped, so "/mobility/trips/7/" and "/mobility//trips/7" both give the
        // id "7".
        if (!part.isEmpty())
            segments.append(QUrl::fromPercentEncoding(part.toUtf8()));
    }
    const QUrlQuery query(location.query(QUrl::FullyEncoded));
    const auto value = [&query](const QString &key) {
        return query.queryItemValue(key, QUrl::FullyDecoded);
    };
    MobilityRouteMatch match;
    // value() returns an empty string when there are no segments, so the plain "/mobility" is fine
    // here.
    const QString first = segments.value(0);
    if (segments.isEmpty()) {
        match.screen = u"hub"_s;
        match.tab = value(u"tab"_s);
    } else if (segments.size() == 1 &&
               (first == u"start"_s || first == u"prices"_s || first == u"access-log"_s)) {
        match.screen = first;
    } else if (segments.size() == 2 && first == u"trips"_s) {
        match.screen = u"trip"_s;
        match.id = segments[1];
    } else if (segments.size() == 2 && first == u"vehicles"_s && segments[1] == u"new"_s) {
        // "new" has to be tested before the general two-segment case, which would otherwise take
        // it for a vehicle id. The claims below follow the same order.
        match.screen = u"vehicle-new"_s;
        match.ownership = value(u"ownership"_s);
    } else if (segments.size() == 2 && first == u"vehicles"_s) {
        match.screen = u"vehicle"_s;
        match.id = segments[1];
    } else if (segments.size() == 2 && first == u"claims"_s && segments[1] == u"new"_s) {
        match.screen = u"claim-new"_s;
        match.trip = value(u"trip"_s);
    } else if (segments.size() == 2 && first == u"claims"_s) {
        match.screen = u"claim"_s;
        match.id = segments[1];
    } else {
        // Unknown names and surplus segments, as in "/mobility/trips/7/edit", are no match instead
        // of falling back to the hub.
        return std::nullopt;
    }
    return match;
}

MobilityRoute &MobilityRoute::instance()
{
    static MobilityRoute route;
    return route;
}

MobilityRoute *MobilityRoute::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<MobilityRoute>();
}

QVariantMap MobilityRoute::match(const QString &location)
{
    const auto url = core::RouteTable::parseLocation(location);
    const auto found = url ? matchMobilityRoute(*url) : std::nullopt;
    // A location that can't be parsed and one that doesn't match look the same to QML: an empty
    // screen, with the other keys absent.
    if (!found)
        return {{u"screen"_s, QString()}};
    return {{u"screen"_s, found->screen},
            {u"id"_s, found->id},
            {u"tab"_s, found->tab},
            {u"ownership"_s, found->ownership},
            {u"trip"_s, found->trip}};
}

void install()
{
    // Repeated calls are harmless; the view is registered on the first one only.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    core::RouteTable::registerView(u"mobilityRoutes"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Mobility/MobilityRoutes.qml"_s));
}

} // namespace velto::mobility

#include "moc_mobility_routes.cpp"
