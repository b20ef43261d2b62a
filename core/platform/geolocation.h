#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace velto::core {

// One fix of the device's position. heading and speed are negative when the device does not
// know them; altitude is 0 and timestampMs 0 (milliseconds since the epoch) likewise.
struct GeoPosition
{
    double latitude = 0;
    double longitude = 0;
    double accuracy = 0;
    double heading = -1;
    double altitude = 0;
    double speed = -1; // metres per second
    qint64 timestampMs = 0;
    bool simulated = false; // a replayed or made-up fix, not a receiver's
};

// The device's position: whether location services are on, the permission, one current fix,
// the last known fix and a stream of fixes that only reports moves of at least a given distance.
class Geolocation : public QObject
{
    Q_OBJECT
public:
    enum class Permission { Denied, DeniedForever, Granted };

    using QObject::QObject;

    [[nodiscard]] virtual bool servicesEnabled() = 0;
    [[nodiscard]] virtual Permission permission() = 0;
    virtual QCoro::Task<Permission> requestPermission() = 0;
    // One fix within timeout; none when none came.
    virtual QCoro::Task<std::optional<GeoPosition>>
    currentPosition(std::chrono::milliseconds timeout) = 0;
    [[nodiscard]] virtual std::optional<GeoPosition> lastKnown() = 0;
    // Starts (or keeps) the stream; positionChanged reports fixes at least distanceMetres from
    // the last one reported.
    virtual void startUpdates(double distanceMetres) = 0;
    virtual void stopUpdates() = 0;

    static Geolocation &instance();
    // A new system service (the process one is instance()); tests of the platform use it.
    [[nodiscard]] static std::unique_ptr<Geolocation> createSystem();
    // Replaces the process service (tests); nullptr restores the system's.
    static void setInstance(Geolocation *geolocation);

Q_SIGNALS:
    void positionChanged(const velto::core::GeoPosition &position);
    // The running stream failed; reason is a short lower-case Indonesian phrase.
    void updateFailed(const QString &reason);
};

// Test double: services, permission and fixes as the test sets them; the permission fails
// closed until granted.
class FakeGeolocation final : public Geolocation
{
    Q_OBJECT
public:
    using Geolocation::Geolocation;

    bool enabled = true;
    Permission state = Permission::Denied;
    Permission afterRequest = Permission::Denied;
    std::optional<GeoPosition> current;
    std::optional<GeoPosition> last;
    bool updating = false;
    double distance = 0;
    int requests = 0;
    // How often the stream was stopped.
    int stops = 0;

    bool servicesEnabled() override { return enabled; }
    Permission permission() override { return state; }
    QCoro::Task<Permission> requestPermission() override;
    QCoro::Task<std::optional<GeoPosition>>
    currentPosition(std::chrono::milliseconds timeout) override;
    std::optional<GeoPosition> lastKnown() override { return last; }
    void startUpdates(double distanceMetres) override
    {
        updating = true;
        distance = distanceMetres;
    }
    void stopUpdates() override
    {
        updating = false;
        ++stops;
    }
    // A fix from the stream (also the last known one).
    void emitPosition(const GeoPosition &position);
    void emitFailure(const QString &reason) { Q_EMIT updateFailed(reason); }
};

} // namespace velto::core
