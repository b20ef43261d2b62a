// The system position service on a replayed NMEA log (the demo's and the walks' stand-in for a
// receiver): every fix it gives, the one-shot ones included, is marked simulated and moved to the
// present by one shift, so that a trip's start point and its recorded route agree.
#include "core/platform/geolocation.h"

#include "tests/support/await.h"
#include "tests/support/nmea.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::core::Geolocation;
using velto::core::GeoPosition;

namespace {

// A walk south, one fix a second, about 11 m apart, from 08:00:00 on 2 December 2026.
QByteArray route(int fixes)
{
    QByteArray text;
    for (int i = 0; i < fixes; ++i) {
        const QByteArray time = "0800" + QByteArray::number(i).rightJustified(2, '0') + ".00";
        const QByteArray lat = "0612." + QByteArray::number(5280 + 60 * i).rightJustified(4, '0');
        text += velto::test::nmeaSentence("GPRMC," + time + ",A," + lat +
                                          ",S,10650.8260,E,0.4,180.0,021226,,,A");
        text += velto::test::nmeaSentence("GPGGA," + time + "," + lat +
                                          ",S,10650.8260,E,1,09,1.2,12.0,M,0.0,M,,");
    }
    return text;
}

class ReplayedGeolocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = dir.filePath(u"route.nmea"_s);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(route(30));
        file.close();
        qputenv("VELTO_NMEA_FILE", path.toUtf8());
        geo = Geolocation::createSystem();
        qunsetenv("VELTO_NMEA_FILE");
        ASSERT_TRUE(geo->servicesEnabled());
    }

    QTemporaryDir dir;
    std::unique_ptr<Geolocation> geo;
};

// The start of a trip: one fix, then the stream; both simulated, on one time line near now.
TEST_F(ReplayedGeolocation, TheOneShotFixIsMarkedAndShiftedLikeTheStream)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const auto first = velto::test::await(geo->currentPosition(5000ms));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->simulated);
    EXPECT_GE(first->timestampMs, before - 2000);
    EXPECT_LE(first->timestampMs, QDateTime::currentMSecsSinceEpoch() + 2000);

    QList<GeoPosition> seen;
    QObject::connect(geo.get(), &Geolocation::positionChanged,
                     [&](const GeoPosition &p) { seen << p; });
    geo->startUpdates(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }, 10000));
    geo->stopUpdates();
    for (const GeoPosition &p : seen) {
        EXPECT_TRUE(p.simulated);
        EXPECT_GE(p.timestampMs, first->timestampMs);
        EXPECT_LE(p.timestampMs - first->timestampMs, 15000);
    }
    ASSERT_TRUE(geo->lastKnown());
    EXPECT_TRUE(geo->lastKnown()->simulated);
}

// Two screens asking at once (the start screen and a map) both get a fix, and a one-shot request
// while the stream runs leaves the stream running.
TEST_F(ReplayedGeolocation, OneShotRequestsAtOnceAndBesideTheStream)
{
    auto a = geo->currentPosition(5000ms);
    auto b = geo->currentPosition(5000ms);
    const auto first = velto::test::await(std::move(a));
    const auto second = velto::test::await(std::move(b));
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);

    QList<GeoPosition> seen;
    QObject::connect(geo.get(), &Geolocation::positionChanged,
                     [&](const GeoPosition &p) { seen << p; });
    geo->startUpdates(0);
    const auto during = velto::test::await(geo->currentPosition(5000ms));
    ASSERT_TRUE(during);
    EXPECT_TRUE(during->simulated);
    const qsizetype after = seen.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() > after; }, 5000))
        << "the stream went on after the one-shot request";
    geo->stopUpdates();
}

} // namespace
