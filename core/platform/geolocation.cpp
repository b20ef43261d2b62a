#include "core/platform/geolocation.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QFile>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <QPointer>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace velto::core {

namespace {

// The rough error of a satellite fix per unit of dilution, for NMEA sources that report only
// the dilution.
constexpr double kRangeErrorMetres = 5.0;

GeoPosition fromInfo(const QGeoPositionInfo &info)
{
    GeoPosition p;
    p.latitude = info.coordinate().latitude();
    p.longitude = info.coordinate().longitude();
    if (info.hasAttribute(QGeoPositionInfo::HorizontalAccuracy)) {
        const double accuracy = info.attribute(QGeoPositionInfo::HorizontalAccuracy);
        p.accuracy = std::isfinite(accuracy) ? accuracy : 0;
    }
    if (info.hasAttribute(QGeoPositionInfo::Direction)) {
        const double heading = info.attribute(QGeoPositionInfo::Direction);
        p.heading = std::isfinite(heading) ? heading : -1;
    }
    return p;
}

// Qt Positioning: the system's default source, or, with VELTO_NMEA_FILE set, a recorded NMEA
// log replayed at its own pace (a desktop without a receiver, tests and the demo). A desktop
// asks no permission of its own; without any source, location services count as off.
class QtGeolocation final : public Geolocation
{
public:
    QtGeolocation()
    {
        const QString nmea = qEnvironmentVariable("VELTO_NMEA_FILE");
        if (!nmea.isEmpty()) {
            auto file = std::make_unique<QFile>(nmea);
            if (file->open(QIODevice::ReadOnly)) {
                auto *source =
                    new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, this);
                source->setUserEquivalentRangeError(kRangeErrorMetres);
                source->setDevice(file.release());
                source->device()->setParent(source);
                m_source = source;
            }
        } else {
            m_source = QGeoPositionInfoSource::createDefaultSource(this);
        }
        if (!m_source)
            return;
        m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
                [this](const QGeoPositionInfo &info) { onFix(info); });
    }

    bool servicesEnabled() override { return m_source != nullptr; }
    Permission permission() override { return Permission::Granted; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::Granted; }

    QCoro::Task<std::optional<GeoPosition>>
    currentPosition(std::chrono::milliseconds timeout) override
    {
        if (!m_source)
            co_return std::nullopt;
        QPointer<QGeoPositionInfoSource> source = m_source;
        // The source runs until a fix comes: a one-off request is not answered by every
        // source (a replayed log is not), a running one is.
        if (!m_updating)
            source->startUpdates();
        QTimer guard;
        guard.setSingleShot(true);
        guard.start(timeout);
        std::optional<GeoPosition> got;
        QObject context;
        connect(source, &QGeoPositionInfoSource::positionUpdated, &context,
                [&got, &guard](const QGeoPositionInfo &info) {
                    if (info.coordinate().isValid() && !got) {
                        got = fromInfo(info);
                        guard.start(0);
                    }
                });
        connect(source, &QGeoPositionInfoSource::errorOccurred, &context,
                [&guard] { guard.start(0); });
        co_await qCoro(&guard, &QTimer::timeout);
        if (source && !m_updating)
            source->stopUpdates();
        co_return got;
    }

    std::optional<GeoPosition> lastKnown() override
    {
        if (m_last)
            return m_last;
        if (!m_source)
            return std::nullopt;
        const QGeoPositionInfo info = m_source->lastKnownPosition();
        if (!info.coordinate().isValid())
            return std::nullopt;
        return fromInfo(info);
    }

    void startUpdates(double distanceMetres) override
    {
        m_distance = distanceMetres;
        m_reported.reset();
        if (m_source && !m_updating) {
            m_updating = true;
            m_source->startUpdates();
        }
    }

    void stopUpdates() override
    {
        if (m_source && m_updating)
            m_source->stopUpdates();
        m_updating = false;
    }

private:
    void onFix(const QGeoPositionInfo &info)
    {
        // A fix without a date (an NMEA GGA sentence alone) still places the device.
        if (!info.coordinate().isValid())
            return;
        const GeoPosition p = fromInfo(info);
        m_last = p;
        if (!m_updating)
            return;
        // The stream reports only moves of the asked distance; the first fix always counts.
        if (m_reported) {
            const QGeoCoordinate from(m_reported->latitude, m_reported->longitude);
            if (from.distanceTo(info.coordinate()) < m_distance)
                return;
        }
        m_reported = p;
        Q_EMIT positionChanged(p);
    }

    QGeoPositionInfoSource *m_source = nullptr;
    std::optional<GeoPosition> m_last;
    std::optional<GeoPosition> m_reported;
    double m_distance = 0;
    bool m_updating = false;
};

Geolocation *g_geolocationOverride = nullptr;

} // namespace

Geolocation &Geolocation::instance()
{
    if (g_geolocationOverride)
        return *g_geolocationOverride;
    static auto *system = createSystem().release();
    return *system;
}

std::unique_ptr<Geolocation> Geolocation::createSystem()
{
    return std::make_unique<QtGeolocation>();
}

void Geolocation::setInstance(Geolocation *geolocation)
{
    g_geolocationOverride = geolocation;
}

QCoro::Task<Geolocation::Permission> FakeGeolocation::requestPermission()
{
    ++requests;
    state = afterRequest;
    co_return state;
}

QCoro::Task<std::optional<GeoPosition>>
FakeGeolocation::currentPosition(std::chrono::milliseconds timeout)
{
    Q_UNUSED(timeout);
    co_return current;
}

void FakeGeolocation::emitPosition(const GeoPosition &position)
{
    last = position;
    if (updating)
        Q_EMIT positionChanged(position);
}

} // namespace velto::core
