/*
 * Registers the scanner's view with the router, starts the clean-up of old scan files and reads
 * values out of scanner locations. Pages reach the review through a process-wide table:
 * parkScanPages stores them under a new ticket, scanReviewLocation writes the ticket into a
 * location, parkedScanTicket reads it back and takeParkedScanPages removes the entry.
 */
#include "features/scanner/scanner_routes.h"

#include "core/async.h"
#include "core/router/route_table.h"
#include "features/scanner/scan_pipeline.h"

#include <QHash>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace velto::scanner {

void install()
{
    core::RouteTable::registerView(u"scannerRoute"_s,
                                   QUrl(u"qrc:/qt/qml/Velto/Scanner/ScannerRoutes.qml"_s));
    // Photos and pages of scans left behind go after two days, once the program runs.
    QTimer::singleShot(0, [] {
        // Static, so the category still exists after the lambda has returned and the detached
        // clean-up goes on.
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

namespace {
// QHash needs copyable values and a vector of unique_ptr is not, hence the shared_ptr around it.
// The table has no lock, so parking and taking belong on one thread.
QHash<QString, std::shared_ptr<std::vector<std::unique_ptr<ScanPage>>>> &parkedScanPages()
{
    static QHash<QString, std::shared_ptr<std::vector<std::unique_ptr<ScanPage>>>> parked;
    return parked;
}
} // namespace

QString parkScanPages(std::vector<std::unique_ptr<ScanPage>> pages)
{
    // Id128 is 32 hex digits without braces or hyphens, so the ticket needs no escaping in a
    // query.
    const QString ticket = QUuid::createUuid().toString(QUuid::Id128);
    parkedScanPages().insert(
        ticket, std::make_shared<std::vector<std::unique_ptr<ScanPage>>>(std::move(pages)));
    return ticket;
}

std::vector<std::unique_ptr<ScanPage>> takeParkedScanPages(const QString &ticket)
{
    // An unknown or already used ticket gives a null pointer here, which becomes an empty vector.
    const auto parked = parkedScanPages().take(ticket);
    return parked ? std::move(*parked) : std::vector<std::unique_ptr<ScanPage>>{};
}

QString scanReviewLocation(const QString &ticket)
{
    QUrlQuery query;
    query.addQueryItem(u"pages"_s, ticket);
    return u"/scan/review?"_s + query.toString(QUrl::FullyEncoded);
}

QString parkedScanTicket(const QString &location)
{
    const QUrl url(location);
    // Skipping empty parts lets "/scan/review/" match too.
    if (url.path().split(u'/', Qt::SkipEmptyParts) != QStringList{u"scan"_s, u"review"_s})
        return {};
    return QUrlQuery(url.query()).queryItemValue(u"pages"_s, QUrl::FullyDecoded);
}

} // namespace velto::scanner
