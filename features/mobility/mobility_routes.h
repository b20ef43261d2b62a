#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

namespace velto::mobility {

// The page a location under "/mobility" opens and what it hands that page.
struct MobilityRouteMatch
{
    // "hub", "start", "prices", "access-log", "trip", "vehicle-new", "vehicle", "claim-new" or
    // "claim".
    QString screen;
    QString id;        // the trip's, vehicle's or claim's id
    QString tab;       // hub: "trips", "vehicles", "claims" or "review" ("" when absent)
    QString ownership; // new vehicle: the preset ownership
    QString trip;      // new claim: the trip to preselect

    friend bool operator==(const MobilityRouteMatch &, const MobilityRouteMatch &) = default;
};

// The fixed pages come before the id patterns, so "new" is never taken as an id. "/vare" and
// "/mobilisasi" are the hub without its parameters.
[[nodiscard]] std::optional<MobilityRouteMatch> matchMobilityRoute(const QUrl &location);

class MobilityRoute : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static MobilityRoute &instance();
    static MobilityRoute *create(QQmlEngine *, QJSEngine *);
    // {"screen", "id", "tab", "ownership", "trip"}; "screen" is "" for an unknown location.
    Q_INVOKABLE static QVariantMap match(const QString &location);

private:
    MobilityRoute() = default;
};

// Registers the mobility pages with the router.
void install();

} // namespace velto::mobility
