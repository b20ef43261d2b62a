/*
 * Registers the PDF tools' QML page with the router's table, which gets its resource URL under a
 * route key.
 */
#include "features/pdf_tools/pdf_tools_routes.h"

#include "core/router/route_table.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace velto::pdf_tools {

void install()
{
    core::RouteTable::registerView(u"pdfToolsRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/PdfTools/PdfToolsRoutes.qml"_s));
}

} // namespace velto::pdf_tools
