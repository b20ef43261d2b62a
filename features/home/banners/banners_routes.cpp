/*
 * Passes on two QML addresses: the administration screen goes to the route table under its view
 * name, the carousel to the banner slot of the home page.
 */
#include "features/home/banners/banners_routes.h"

#include "core/router/route_table.h"
#include "features/home/home_slots.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::banners {

void install()
{
    core::RouteTable::registerView(u"BannerAdminScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Home/Banners/BannerAdminScreen.qml"_s));
    // Home shows the carousel under its search entry.
    HomeSlots::instance().setBanners(
        QUrl(u"qrc:/qt/qml/Velto/Home/Banners/HomeBannerCarousel.qml"_s));
}

} // namespace velto::home::banners
