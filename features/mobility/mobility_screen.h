#pragma once

#include "core/json.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>
#include <utility>
#include <vector>

namespace velto::mobility {

// What the active trip card reads of the recorder on this device.
struct RecorderView
{
    std::optional<QString> id;
    bool paused = false;
    bool autoPaused = false;
    double distance = 0;
    int buffered = 0;
    std::optional<QString> warning;

    // The process recorder as it stands now.
    [[nodiscard]] static RecorderView current();
};

// The card of the user's open trip: {paused, title, purpose, distance, note, warning, rideText}.
// The local distance wins only when this device records the trip and has measured more.
[[nodiscard]] QVariantMap activeTripCard(const core::Json &activeTrip, const RecorderView &recorder,
                                         int rideRequests);

// The dates of a CSV export entry ("this", "last", "year", "all") seen from today.
[[nodiscard]] std::pair<QDate, QDate> exportRange(const QString &entry, QDate today);

// The home of vehicle trips and mileage claims: the month at a glance, the open trip, the trip
// history, vehicles, the user's claims and, for approvers and HR, the claims to review.
class MobilityScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The tab asked for when the screen opened ("trips", "vehicles", "claims", "review").
    Q_PROPERTY(QString tab MEMBER m_tab NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasOverview READ hasOverview NOTIFY changed)
    Q_PROPERTY(QVariant error READ error NOTIFY changed)
    // The labels of the tabs (three, or four with the review tab).
    Q_PROPERTY(QStringList tabs READ tabs NOTIFY changed)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY changed)
    // Everything the trips tab shows above its history, built from the overview.
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    // The open trip's card, or an empty map; follows the recorder.
    Q_PROPERTY(QVariantMap activeCard READ activeCard NOTIFY changed)
    Q_PROPERTY(bool showStart READ showStart NOTIFY changed)
    // The rows of the lists, told apart from the rest: a load's start or the recorder's change
    // leaves the lists as they are.
    Q_PROPERTY(QVariantList trips READ trips NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList ownVehicles READ ownVehicles NOTIFY changed)
    Q_PROPERTY(QVariantList officeVehicles READ officeVehicles NOTIFY changed)
    Q_PROPERTY(QVariantList claims READ claims NOTIFY rowsChanged)
    Q_PROPERTY(QVariantList reviewClaims READ reviewClaims NOTIFY rowsChanged)
    // The fuel prices for the strip, or null when there is no list of prices.
    Q_PROPERTY(QVariant fuelPrices READ fuelPrices NOTIFY changed)
    // The export sheet's entries [{id, label, icon}].
    Q_PROPERTY(QVariantList exportRows READ exportRows NOTIFY changed)

public:
    explicit MobilityScreenState(QObject *parent = nullptr);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasOverview() const { return m_overview.is_object(); }
    [[nodiscard]] QVariant error() const { return m_error; }
    [[nodiscard]] QStringList tabs() const;
    [[nodiscard]] int currentTab() const { return m_current; }
    void setCurrentTab(int index);
    [[nodiscard]] QVariantMap summary() const;
    [[nodiscard]] QVariantMap activeCard() const;
    [[nodiscard]] bool showStart() const;
    [[nodiscard]] QVariantList trips() const { return m_tripRows; }
    [[nodiscard]] QVariantList ownVehicles() const;
    [[nodiscard]] QVariantList officeVehicles() const;
    [[nodiscard]] QVariantList claims() const { return m_claimRows; }
    [[nodiscard]] QVariantList reviewClaims() const { return m_reviewRows; }
    [[nodiscard]] QVariant fuelPrices() const;
    [[nodiscard]] QVariantList exportRows() const;

    // Runs the six loads at once; a later failure leaves what is shown.
    Q_INVOKABLE void load();
    // Fetches the CSV of an export entry and opens it.
    Q_INVOKABLE void exportCsv(const QString &entry);

Q_SIGNALS:
    void changed();
    void rowsChanged();
    void toast(const QString &text, bool bad);

private:
    void apply(core::Json overview, std::vector<core::Json> trips, std::vector<core::Json> vehicles,
               std::vector<core::Json> claims, std::vector<core::Json> review, core::Json prices);
    [[nodiscard]] bool showReview() const;

    QString m_tab;
    bool m_tabApplied = false;
    bool m_loading = true;
    QVariant m_error;
    int m_tabCount = 3;
    int m_current = 0;
    core::Json m_overview;
    std::vector<core::Json> m_vehicles;
    core::Json m_prices = core::Json::object();
    std::size_t m_reviewCount = 0;
    QVariantList m_tripRows;
    QVariantList m_claimRows;
    QVariantList m_reviewRows;
};

} // namespace velto::mobility
