#include "features/center/marketing/wa/wa_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::center::wa {

void install()
{
    core::RouteTable::registerView(u"WaBroadcastScreen"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Center/Wa/WaBroadcastScreen.qml"_s));
}

} // namespace velto::center::wa
