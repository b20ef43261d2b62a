#include "core/platform/geolocation.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QDateTime>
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
    const double altitude = info.coordinate().altitude();
    p.altitude = std::isfinite(altitude) ? altitude : 0;
    if (info.timestamp().isValid())
        p.timestampMs = info.timestamp().toMSecsSinceEpoch();
    if (info.hasAttribute(QGeoPositionInfo::GroundSpeed)) {
        const double speed = info.attribute(QGeoPositionInfo::GroundSpeed);
        p.speed = std::isfinite(speed) ? speed : -1;
    }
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
                m_replay = true;
            }
        } else {
            m_source = QGeoPositionInfoSource::createDefaultSource(this);
        }
        if (!m_source)
            return;
        m_source->setPreferredPositioningMethods(QGeoPositionInfoSource::AllPositioningMethods);
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this,
                [this](const QGeoPositionInfo &info) { onFix(info); });
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this,
                [this](QGeoPositionInfoSource::Error error) {
                    if (m_updating && error != QGeoPositionInfoSource::NoError)
                        Q_EMIT updateFailed(reasonOf(error));
                });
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
        // source (a replayed log is not), a running one is. Requests may overlap (two screens
        // asking at once); the source stops only when the last of them and the stream are done.
        ++m_asking;
        run();
        QTimer guard;
        guard.setSingleShot(true);
        guard.start(timeout);
        std::optional<GeoPosition> got;
        QObject context;
        connect(source, &QGeoPositionInfoSource::positionUpdated, &context,
                [this, &got, &guard](const QGeoPositionInfo &info) {
                    if (info.coordinate().isValid() && !got) {
                        // Marked and moved like every fix of the stream (onFix has seen it).
                        got = positionOf(info);
                        guard.start(0);
                    }
                });
        connect(source, &QGeoPositionInfoSource::errorOccurred, &context,
                [&guard] { guard.start(0); });
        co_await qCoro(&guard, &QTimer::timeout);
        --m_asking;
        if (source)
            rest();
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
        return positionOf(info);
    }

    void startUpdates(double distanceMetres) override
    {
        m_distance = distanceMetres;
        m_reported.reset();
        if (m_source && !m_updating) {
            m_updating = true;
            run();
        }
    }

    void stopUpdates() override
    {
        m_updating = false;
        if (m_source)
            rest();
    }

private:
    static QString reasonOf(QGeoPositionInfoSource::Error error)
    {
        switch (error) {
        case QGeoPositionInfoSource::AccessError:
            return u"akses lokasi ditolak"_s;
        case QGeoPositionInfoSource::ClosedError:
            return u"sumber lokasi tertutup"_s;
        case QGeoPositionInfoSource::UpdateTimeoutError:
            return u"tidak ada posisi baru"_s;
        default:
            return u"galat tidak dikenal"_s;
        }
    }

    // The source runs while a request or the stream wants fixes.
    void run()
    {
        if (!m_running) {
            m_running = true;
            m_source->startUpdates();
        }
    }

    // Nothing wants fixes any more: the source stops, except a replayed log, which goes on at
    // its own pace as a receiver left on would (a replay stopped once gives no fix again).
    void rest()
    {
        if (m_running && !m_updating && m_asking == 0 && !m_replay) {
            m_running = false;
            m_source->stopUpdates();
        }
    }

    // A fix as the program sees it. A replayed log keeps its own pace but happens now: its
    // times move by the gap between the first replayed fix and the moment it was replayed, so
    // that time-based rules (pauses, silences) see the replay as live; its fixes are simulated.
    GeoPosition positionOf(const QGeoPositionInfo &info)
    {
        GeoPosition p = fromInfo(info);
        if (m_replay) {
            p.simulated = true;
            if (p.timestampMs > 0) {
                if (!m_replayShiftMs)
                    m_replayShiftMs = QDateTime::currentMSecsSinceEpoch() - p.timestampMs;
                p.timestampMs += *m_replayShiftMs;
            }
        }
        return p;
    }

    void onFix(const QGeoPositionInfo &info)
    {
        // A fix without a date (an NMEA GGA sentence alone) still places the device.
        if (!info.coordinate().isValid())
            return;
        const GeoPosition p = positionOf(info);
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
    bool m_replay = false;
    std::optional<qint64> m_replayShiftMs;
    std::optional<GeoPosition> m_last;
    std::optional<GeoPosition> m_reported;
    double m_distance = 0;
    // The stream is wanted; one-shot requests on their way; the source was started.
    bool m_updating = false;
    int m_asking = 0;
    bool m_running = false;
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
