#include "features/scanner/scanner_routes.h"

#include "core/async.h"
#include "core/router/route_table.h"
#include "features/scanner/scan_pipeline.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

void install()
{
    core::RouteTable::registerView(u"scannerRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Scanner/ScannerRoutes.qml"_s));
    // Photos and pages of scans left behind go after two days, once the program runs.
    QTimer::singleShot(0, [] {
        static const QLoggingCategory category("velto.scanner");
        core::detach(removeOldScanFiles(), category, "scan cleanup");
    });
}

ScanMode scanRouteMode(const QString &location)
{
    const QString mode = QUrlQuery(QUrl(location).query()).queryItemValue(u"mode"_s);
    if (mode == u"ktp"_s)
        return ScanMode::idCard;
    if (mode == u"buku"_s)
        return ScanMode::book;
    return ScanMode::document;
}

} // namespace velto::scanner
