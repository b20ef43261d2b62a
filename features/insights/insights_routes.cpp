/*
 * Connects the Insights screens to the router and the home screen, and translates between
 * locations and screens. install hands over the QML files by URL. The path builders of
 * InsightsLinks encode an id into a location, and target takes such a location apart again into
 * the map that selects a screen, so a change to a path has to be made on both sides.
 */
#include "features/insights/insights_routes.h"

#include "core/api_path.h"
#include "core/qml_singleton.h"
#include "core/router/route_table.h"
#include "features/home/home_slots.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::insights {

void install()
{
    core::RouteTable::registerView(u"insightsRoutes"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Insights/InsightsRoutes.qml"_s));
    home::HomeSlots::instance().setRenewals(
        QUrl(u"qrc:/qt/qml/Velto/Insights/RenewalsHomeCard.qml"_s));
}

InsightsLinks &InsightsLinks::instance()
{
    static InsightsLinks object;
    return object;
}

InsightsLinks *InsightsLinks::create(QQmlEngine *, QJSEngine *)
{
    return core::qmlSingleton<InsightsLinks>();
}

QVariantMap InsightsLinks::target(const QString &location)
{
    const QUrl url(location);
    const QUrlQuery query(url);
    // Split while still percent-encoded, so an encoded slash stays inside its segment.
    // "/insights/tenders/a%2Fb" gives three parts, and decoding the last one afterwards yields the
    // id "a/b".
    const QStringList parts = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    const auto decoded = [&parts](int i) { return QUrl::fromPercentEncoding(parts[i].toUtf8()); };
    // Stays in force for a foreign first segment, an unlisted area or a path of four or more
    // parts; gate and id are then empty.
    QString screen = u"unknown"_s;
    QString gate;
    QString id;
    QString tab = query.queryItemValue(u"tab"_s, QUrl::FullyDecoded);
    QVariant week;
    if (parts.size() >= 2 && parts[0] == u"insights"_s) {
        const QString area = parts[1];
        // Filled only for exactly three parts, so decoded(2) never reads past the list.
        const QString child = parts.size() == 3 ? decoded(2) : QString();
        // Fixed children are matched before an id, so "new" is never taken for one.
        if (area == u"compliance"_s && parts.size() == 2) {
            screen = u"compliance"_s, gate = u"Pengingat Kontrak"_s;
        } else if (area == u"compliance"_s && parts.size() == 3) {
            if (parts[2] == u"scan"_s)
                screen = u"complianceScan"_s, gate = u"Pindai Pustaka"_s;
            else if (parts[2] == u"new"_s)
                screen = u"complianceNew"_s, gate = u"Tambah pengingat"_s;
            else
                screen = u"complianceItem"_s, gate = u"Pengingat"_s, id = child;
        } else if (area == u"tenders"_s && parts.size() == 2) {
            screen = u"tenders"_s, gate = u"Radar Tender"_s;
            // Only the tender list has a default tab, equal to the default status of TenderQuery;
            // elsewhere a missing tab stays empty.
            if (tab.isEmpty())
                tab = u"baru"_s;
        } else if (area == u"tenders"_s && parts.size() == 3) {
            if (parts[2] == u"new"_s)
                screen = u"tenderNew"_s, gate = u"Tambah tender"_s;
            else if (parts[2] == u"sources"_s)
                screen = u"tenderSources"_s, gate = u"Sumber radar"_s;
            else if (parts[2] == u"settings"_s)
                screen = u"tenderSettings"_s, gate = u"Notifikasi radar"_s;
            else
                screen = u"tender"_s, gate = u"Tender"_s, id = child;
        } else if (area == u"projects"_s && parts.size() == 2) {
            screen = u"projects"_s, gate = u"Dashboard Projek"_s;
        } else if (area == u"projects"_s && parts.size() == 3) {
            screen = u"project"_s, gate = u"Dashboard projek"_s, id = child;
            if (query.hasQueryItem(u"week"_s))
                week = query.queryItemValue(u"week"_s, QUrl::FullyDecoded);
        }
    }
    // The map has the same five keys for every location. A missing week and an empty one both come
    // out as empty text.
    return {{u"screen"_s, screen},
            {u"gate"_s, gate},
            {u"id"_s, id},
            {u"tab"_s, tab},
            {u"week"_s, week.isValid() ? week.toString() : QString()}};
}

QString InsightsLinks::complianceItem(const QString &id)
{
    return u"/insights/compliance/"_s + core::pathSegment(id);
}

QString InsightsLinks::tender(const QString &id)
{
    return u"/insights/tenders/"_s + core::pathSegment(id);
}

QString InsightsLinks::project(const QString &id, const QString &week)
{
    const QString path = u"/insights/projects/"_s + core::pathSegment(id);
    // Without a week the location carries no query at all.
    if (week.isEmpty())
        return path;
    return core::RouteTable::location(path, {{u"week"_s, week}});
}

} // namespace velto::insights

#include "moc_insights_routes.cpp"
