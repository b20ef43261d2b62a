#include "features/home/banners/banners_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::banners {

void install()
{
    core::RouteTable::registerView(u"BannerAdminScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Home/Banners/BannerAdminScreen.qml"_s));
}

} // namespace velto::home::banners
