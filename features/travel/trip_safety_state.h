#pragma once

#include "features/travel/trip_detail_screen_state.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

namespace velto::travel {

class LiveTripSharer;
class TravelApi;

// The trip's live location sharing: the server's switch, whether this device sends, and the
// latest position of everyone who shares. It keeps the device's sharer in step with the bundle
// the page shows.
// Not final: QML derives from the types it creates.
class TripSafetyState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The trip page whose bundle this section reads and replaces.
    Q_PROPERTY(velto::travel::TripDetailScreenState *detail READ detail WRITE setDetail NOTIFY
                   detailChanged)
    // The section is shown (the user may share, or the trip shares).
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    // The server's switch, and whether the user may move it now.
    Q_PROPERTY(bool on READ on NOTIFY changed)
    Q_PROPERTY(bool switchEnabled READ switchEnabled NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    // "Mulai kirim dari perangkat ini" is offered.
    Q_PROPERTY(bool offerStart READ offerStart NOTIFY changed)
    // The last failed ping of this trip from this device; empty when none.
    Q_PROPERTY(QString sharerError READ sharerError NOTIFY changed)
    // One row per ping: [{initials, name, subtitle, tooltip}].
    Q_PROPERTY(QVariantList pings READ pings NOTIFY changed)

public:
    explicit TripSafetyState(QObject *parent = nullptr);
    TripSafetyState(TravelApi &api, LiveTripSharer &sharer, QObject *parent = nullptr);

    [[nodiscard]] TripDetailScreenState *detail() const { return m_detail; }
    void setDetail(TripDetailScreenState *detail);
    [[nodiscard]] bool shown() const;
    [[nodiscard]] bool on() const;
    [[nodiscard]] bool switchEnabled() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] bool offerStart() const;
    [[nodiscard]] QString sharerError() const;
    [[nodiscard]] QVariantList pings() const;

    // The switch moved to on (after the user confirmed) or off.
    Q_INVOKABLE void toggle(bool on);
    // "Mulai kirim dari perangkat ini": this device starts sending, without asking the server.
    Q_INVOKABLE void startSending();
    // The map button of a ping row.
    Q_INVOKABLE void openPing(int index) const;

Q_SIGNALS:
    void detailChanged();
    void changed();

private:
    QCoro::Task<> toggleTask(bool on);
    void syncSharer();
    [[nodiscard]] QString tripId() const;

    TravelApi &m_api;
    LiveTripSharer &m_sharer;
    QPointer<TripDetailScreenState> m_detail;
    QMetaObject::Connection m_bundle;
    QMetaObject::Connection m_pings;
    QMetaObject::Connection m_busy;
    // The sharing flag of the last bundle the sharer was brought in step with.
    std::optional<bool> m_synced;
};

} // namespace velto::travel
