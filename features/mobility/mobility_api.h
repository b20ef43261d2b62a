#pragma once

#include "core/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace velto::core {
class VovOda;
}

namespace velto::mobility {

// The client of the back-end's mobility module: paths under "/mobility", replies picked down to
// the key the callers read. Failures of the API client reach the caller unchanged.
class MobilityApi final
{
public:
    explicit MobilityApi(core::VovOda &api) : m_api(api) {}

    // The process facade (or the one setInstance() installed).
    static MobilityApi &instance();
    // Replaces what instance() returns (tests); nullptr restores the process facade.
    static void setInstance(MobilityApi *api);

    // The user's own trips (at most 50, newest first as the server sends them), each an object;
    // status narrows them when not empty.
    QCoro::Task<std::vector<core::Json>> trips(QString status = {});
    // One extra cost of a trip (kind "tol", "parkir" or "lainnya"), with the receipt photo when
    // photoPath is not empty; gives the updated trip.
    QCoro::Task<core::Json> addExpense(QString tripId, qint64 amount, QString kind, QString note,
                                       QString photoPath = {});

    // --- Trips. Every id and passenger "sub" stays one path segment whatever it holds.
    QCoro::Task<core::Json> overview();
    QCoro::Task<core::Json> trip(QString id);
    QCoro::Task<core::Json> startTrip(core::Json body);
    // pauses and paused go on the wire only when given.
    QCoro::Task<core::Json> sendPoints(QString id, core::Json points,
                                       std::optional<bool> paused = std::nullopt,
                                       std::optional<core::Json> pauses = std::nullopt);
    QCoro::Task<core::Json> pause(QString id);
    QCoro::Task<core::Json> resume(QString id);
    // to, points and pauses are sent only when given and not empty.
    QCoro::Task<core::Json> finish(QString id, core::Json pauses, core::Json points,
                                   core::Json to = nullptr);
    QCoro::Task<core::Json> cancel(QString id);
    QCoro::Task<core::Json> recompute(QString id);
    QCoro::Task<core::Json> updateTrip(QString id, core::Json body);
    QCoro::Task<core::Json> deleteTrip(QString id);
    QCoro::Task<core::Json> leaveTrip(QString id);

    // --- Costs, passengers and ride sharing.
    QCoro::Task<core::Json> deleteExpense(QString tripId, QString expenseId);
    QCoro::Task<QByteArray> receipt(QString tripId, QString expenseId);
    QCoro::Task<core::Json> addPassenger(QString tripId, QString sub, QString name);
    QCoro::Task<core::Json> removePassenger(QString tripId, QString sub);
    QCoro::Task<core::Json> answerRide(QString tripId, QString sub, bool accept);
    QCoro::Task<core::Json> requestRide(QString driverSub);
    // Colleagues with a non-empty "sub" only.
    QCoro::Task<std::vector<core::Json>> people();

    // --- Vehicles.
    QCoro::Task<std::vector<core::Json>> vehicles();
    QCoro::Task<core::Json> saveVehicle(core::Json body, QString id = {});
    QCoro::Task<core::Json> deleteVehicle(QString id);
    QCoro::Task<core::Json> uploadStnk(QString id, QString expiry, QString number, QString path);
    QCoro::Task<QByteArray> stnkPhoto(QString id);
    QCoro::Task<core::Json> deleteStnk(QString id);
    QCoro::Task<core::Json> fillups(QString id);
    QCoro::Task<core::Json> addFillup(QString id, std::optional<qint64> amount, bool full,
                                      double liters, double odometerKm);
    QCoro::Task<core::Json> deleteFillup(QString id, QString fillupId);

    // --- Fuel prices.
    QCoro::Task<core::Json> fuelPrices(QString province = {});
    QCoro::Task<std::vector<core::Json>> priceHistory(QString fuel, QString province);
    QCoro::Task<core::Json> setOverride(QString fuel, QString note, qint64 price, QString province);
    QCoro::Task<core::Json> clearOverride(qint64 overrideId);
    QCoro::Task<core::Json> refreshPrices();

    // --- Claims, administration and privacy.
    QCoro::Task<std::vector<core::Json>> claims(QString scope = QStringLiteral("mine"));
    QCoro::Task<core::Json> claim(QString id);
    QCoro::Task<core::Json> createClaim(QString approverName, QString approverSub, QString note,
                                        QStringList tripIds);
    QCoro::Task<core::Json> cancelClaim(QString id);
    QCoro::Task<core::Json> retryClaim(QString id);
    QCoro::Task<core::Json> leaderReview(QString id, bool approve, QString notes);
    QCoro::Task<core::Json> hrReview(QString id, bool approve, QString notes);
    // The CSV export's path (dates as YYYY-MM-DD); no call.
    [[nodiscard]] static QString exportPath(QDate from, QString scope, QDate to);
    QCoro::Task<core::Json> settings();
    QCoro::Task<core::Json> saveSettings(core::Json body);
    QCoro::Task<std::vector<core::Json>> accessLog();
    QCoro::Task<core::Json> privacy();
    QCoro::Task<core::Json> acceptPrivacy(QString version);
    QCoro::Task<core::Json> withdrawPrivacy();

private:
    core::VovOda &m_api;
};

} // namespace velto::mobility
