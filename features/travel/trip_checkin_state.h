#pragma once

#include "core/json.h"
#include "features/maps/share_location.h"
#include "features/travel/trip_detail_screen_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

namespace velto::travel {

class TravelApi;

// Where a business trip goes and who has checked in there: the destination with its check-in
// radius, the check-ins so far, and the check-in at the current position. Whether a check-in
// lies within the radius is the server's to decide; the client only measures and sends.
// Not final: QML derives from the types it creates.
class TripCheckinState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The trip page whose bundle this section reads and replaces.
    Q_PROPERTY(velto::travel::TripDetailScreenState *detail READ detail WRITE setDetail NOTIFY
                   detailChanged)
    // The destination has both coordinates (the map, "Rute" and "Bagikan tujuan").
    Q_PROPERTY(bool hasCoords READ hasCoords NOTIFY changed)
    Q_PROPERTY(bool hasLat READ hasLat NOTIFY changed)
    // The map card: {lat, lng, label, radius (a whole number or undefined), markers: [{lat, lng,
    // color}]}.
    Q_PROPERTY(QVariantMap map READ map NOTIFY changed)
    Q_PROPERTY(QString address READ address NOTIFY changed)
    // "Radius check-in 300 m", "-" in place of a missing radius.
    Q_PROPERTY(QString radiusLine READ radiusLine NOTIFY changed)
    // The first 5 check-ins: [{verified, title, subtitle}].
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // The user may check in ("Check-in di sini").
    Q_PROPERTY(bool canCheckin READ canCheckin NOTIFY changed)

public:
    explicit TripCheckinState(QObject *parent = nullptr);
    explicit TripCheckinState(TravelApi &api, QObject *parent = nullptr);

    [[nodiscard]] TripDetailScreenState *detail() const { return m_detail; }
    void setDetail(TripDetailScreenState *detail);
    [[nodiscard]] bool hasCoords() const;
    [[nodiscard]] bool hasLat() const;
    [[nodiscard]] QVariantMap map() const;
    [[nodiscard]] QString address() const;
    [[nodiscard]] QString radiusLine() const;
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool canCheckin() const;

    // One check-in row: {verified, title, subtitle}.
    [[nodiscard]] static QVariantMap checkinRow(const core::Json &checkin);
    // The toast after a check-in the server recorded: {text, bad}.
    [[nodiscard]] static QVariantMap checkinToast(const core::Json &checkin);

    // "Check-in di sini": the current position sent to the trip; ignored while an action runs.
    Q_INVOKABLE void checkin();
    // "Rute" and a tap on the map: the map screen on the destination.
    Q_INVOKABLE void openMap() const;
    // "Bagikan tujuan": the share sheet of the destination; null without coordinates.
    Q_INVOKABLE velto::maps::ShareLocationSheetState *share();

Q_SIGNALS:
    void detailChanged();
    void changed();

private:
    QCoro::Task<> checkinTask();
    [[nodiscard]] core::Json trip() const;

    TravelApi &m_api;
    QPointer<TripDetailScreenState> m_detail;
    QMetaObject::Connection m_bundle;
    QMetaObject::Connection m_pings;
};

} // namespace velto::travel
