/*
 * Maps each screen name to the QML file of the same name, so TravelScreen resolves to
 * qrc:/qt/qml/Velto/Travel/TravelScreen.qml.
 */
#include "features/travel/travel_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::travel {

void install()
{
    for (const QString &screen : {u"TravelScreen"_s, u"TripFormScreen"_s, u"TripDetailScreen"_s})
        core::RouteTable::registerView(screen,
                                       QUrl(u"qrc:/qt/qml/Velto/Travel/"_s + screen + u".qml"_s));
}

} // namespace velto::travel
