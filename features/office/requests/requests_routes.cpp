/*
 * Registers each request screen's QML page under its name; the URL is built from that name, so the
 * QML file must carry it too.
 */
#include "features/office/requests/requests_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::office::requests {

void install()
{
    for (const QString &screen :
         {u"RequestsScreen"_s, u"RequestFormScreen"_s, u"RequestDetailScreen"_s})
        core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Office/Requests/"_s + screen + u".qml"_s));
}

} // namespace velto::office::requests
