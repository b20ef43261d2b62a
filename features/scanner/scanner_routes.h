#pragma once

#include "features/scanner/scan_models.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace velto::scanner {

// Gives the router the scanner at "/scan". Call once at start-up.
void install();

// The capture mode "/scan" opens in: "mode=ktp" the ID card, "mode=buku" the book, anything
// else (compared exactly) the document.
[[nodiscard]] ScanMode scanRouteMode(const QString &location);

// What the scanner's pages need to read their location.
class ScanRoutes : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static int modeOf(const QString &location) { return int(scanRouteMode(location)); }
};

} // namespace velto::scanner
