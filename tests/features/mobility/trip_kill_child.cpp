// A program that records a vehicle trip, to be killed at any moment by trip_kill_test. Each
// trial brings back the trip the last one left (or starts a new one, which leaves the old trip's
// fixes to the orphan upload), sends what earlier trials left, records fixes one second apart
// and ends by uploading. It writes "ack <trip> <t>" once the fix taken at t is sealed on disk.
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/platform/geolocation.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/mobility/mobility_api.h"
#include "features/mobility/trip_store.h"
#include "features/mobility/trip_tracker.h"
#include "tests/support/await.h"
#include "tests/support/file_secure_store.h"
#include "tests/support/kill_trials.h"
#include "tests/support/manual_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <set>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using namespace velto;

namespace {

// Reports every fix of trip that the sealed buffer holds and was not reported yet.
void ackStored(const QString &trip, std::set<qint64> &reported)
{
    const auto stored = mobility::TripStore::instance().text(
        QString::fromUtf16(mobility::TripTracker::kBufferPrefix) + trip);
    if (!stored)
        return;
    const core::Json list = core::Json::parse(stored->toStdString(), nullptr, false);
    if (!list.is_array())
        return;
    for (const core::Json &point : list) {
        const qint64 t = point.value("t", qint64(0));
        if (reported.insert(t).second)
            std::printf("ack %s %lld\n", trip.toUtf8().constData(), static_cast<long long>(t));
    }
    std::fflush(stdout);
}

void spin()
{
    QEventLoop pause;
    QTimer::singleShot(1, &pause, &QEventLoop::quit);
    pause.exec();
}

// One trial in dataDir against the server at base: fixes one second apart from startMs; a new
// trip named after the trial when fresh is set or nothing is open.
int runTrial(const QString &dataDir, const QString &base, const QString &trial, qint64 startMs,
             int fixes, bool fresh)
{
    int argc = 1;
    char name[] = "trip_kill_child";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    core::AppPaths::setDataDir(dataDir);
    core::Prefs prefs(QDir(dataDir).filePath(u"prefs.sqlite"_s));
    core::Prefs::setInstance(&prefs);
    test::FileSecureStore secure(dataDir);
    core::SecureStore::setInstance(&secure);
    test::ManualClock clock(QDateTime::fromMSecsSinceEpoch(startMs, Qt::UTC));
    core::Clock::setInstance(&clock);
    core::FakeGeolocation geo;
    geo.state = core::Geolocation::Permission::Granted;
    core::Geolocation::setInstance(&geo);
    core::VovOda api(base);
    test::await(api.saveTokens(u"akses"_s, u"segar"_s));
    mobility::MobilityApi facade(api);
    mobility::MobilityApi::setInstance(&facade);
    mobility::TripStore::instance().currentUser = [] { return u"u-sopir"_s; };
    if (!test::await(mobility::TripStore::instance().open()))
        return 3;

    mobility::TripTracker &tracker = mobility::TripTracker::instance();
    const std::optional<QString> open = tracker.id();
    QString id;
    if (open && !fresh) {
        id = *open;
        test::await(tracker.resumeFrom(core::Json{{"id", id.toStdString()}, {"status", "active"}}));
    } else {
        id = u"trip-"_s + trial;
        if (test::await(tracker.start(core::Json{{"id", id.toStdString()}, {"status", "active"}})))
            return 4;
    }
    std::set<qint64> reported;
    ackStored(id, reported);
    test::await(mobility::TripTracker::flushOrphans(id));
    for (int i = 0; i < fixes; ++i) {
        clock.advance(1s);
        core::GeoPosition p{-6.2 + i * 1e-4, 106.8, 5};
        p.timestampMs = clock.now().toMSecsSinceEpoch();
        geo.emitPosition(p);
        ackStored(id, reported);
        // A second of a real trip leaves the event loop time for an upload under way.
        spin();
    }
    // An upload still under way makes flush() return at once: wait for the buffer to empty.
    for (int k = 0; k < 200 && !tracker.buffer().empty(); ++k) {
        test::await(tracker.flush());
        spin();
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main()
{
    return test::serveTrials(6, [](const QStringList &words) {
        return runTrial(words[0], words[1], words[2], words[3].toLongLong(), words[4].toInt(),
                        words[5] == u"1"_s);
    });
}
