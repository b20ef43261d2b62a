#pragma once

#include "features/scanner/scan_models.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>
#include <vector>

namespace velto::scanner {

// Gives the router the scanner at "/scan". Call once at start-up.
void install();

// The capture mode "/scan" opens in: "mode=ktp" the ID card, "mode=buku" the book, anything
// else (compared exactly) the document.
[[nodiscard]] ScanMode scanRouteMode(const QString &location);

// Pages prepared outside the scanner (photos handed to the program) wait under a ticket until the
// review opened at scanReviewLocation(ticket) takes them; a ticket is taken once.
[[nodiscard]] QString parkScanPages(std::vector<std::unique_ptr<ScanPage>> pages);
[[nodiscard]] std::vector<std::unique_ptr<ScanPage>> takeParkedScanPages(const QString &ticket);
[[nodiscard]] QString scanReviewLocation(const QString &ticket);
// The ticket of a "/scan/review?pages=<ticket>" location; empty for any other location.
[[nodiscard]] QString parkedScanTicket(const QString &location);

// What the scanner's pages need to read their location.
class ScanRoutes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static int modeOf(const QString &location) { return int(scanRouteMode(location)); }
    Q_INVOKABLE static QString ticketOf(const QString &location)
    {
        return parkedScanTicket(location);
    }
};

} // namespace velto::scanner
