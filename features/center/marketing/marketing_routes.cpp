/*
 * Maps each marketing screen name to the QML file of the same name, so "LeadsScreen" opens
 * LeadsScreen.qml; renaming a file means renaming its entry here.
 */
#include "features/center/marketing/marketing_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::marketing {

void install()
{
    for (const QString &screen : {u"LeadsScreen"_s, u"LeadDetailScreen"_s, u"CampaignsScreen"_s,
                                  u"CampaignDetailScreen"_s, u"AdsMetricsScreen"_s})
        core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Center/Marketing/"_s + screen + u".qml"_s));
}

} // namespace velto::center::marketing
