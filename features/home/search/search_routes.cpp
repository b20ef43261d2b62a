/*
 * Maps the view name "SearchScreen" to a QML file in the program's resources, right after the
 * recent searches are registered with the session.
 */
#include "features/home/search/search_routes.h"

#include "core/router/route_table.h"
#include "features/home/search/recent_searches.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::home::search {

void install()
{
    RecentSearches::registerWithSession();
    core::RouteTable::registerView(u"SearchScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Home/Search/SearchScreen.qml"_s));
}

} // namespace velto::home::search
