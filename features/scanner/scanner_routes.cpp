#include "features/scanner/scanner_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

void install()
{
    core::RouteTable::registerView(u"scannerRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Scanner/ScannerRoutes.qml"_s));
}

} // namespace velto::scanner
