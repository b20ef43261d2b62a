/*
 * Start-up wiring of the asset screens: it ties the reset of the location cache to the session
 * scope and registers the QML page behind each screen name.
 */
#include "features/center/assets/assets_routes.h"

#include "core/router/route_table.h"
#include "core/session_scope.h"
#include "features/center/assets/asset_records.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::assets {

void install()
{
    // The locations belong to the signed-in user's company view: the next user loads them anew.
    core::SessionScope::instance().add(u"center asset locations"_s,
                                       [] { LocationCache::instance().reset(); });
    // The name is also the file name: AssetsScreen becomes
    // qrc:/qt/qml/Velto/Center/Assets/AssetsScreen.qml. Renaming a page therefore means changing
    // its entry here as well.
    for (const QString &screen :
         {u"AssetsScreen"_s, u"AssetDetailScreen"_s, u"AssetLocationsScreen"_s,
          u"AssetPurchasesScreen"_s, u"AssetRemindersScreen"_s, u"AssetScannerScreen"_s,
          u"DeliveryOrderDetailScreen"_s, u"DeliveryOrdersScreen"_s,
          u"LetterheadTemplatesScreen"_s})
        core::RouteTable::registerView(
            screen, QUrl(u"qrc:/qt/qml/Velto/Center/Assets/"_s + screen + u".qml"_s));
}

} // namespace velto::center::assets
