/*
 * Registers two CRM screens with the route table; each name also forms its .qml resource path, so
 * they must match.
 */
#include "features/center/crm/crm_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::crm {

void install()
{
    for (const QString &screen : {u"CrmScreen"_s, u"CrmClientDetailScreen"_s})
        core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Center/Crm/"_s + screen + u".qml"_s));
}

} // namespace velto::center::crm
