// A program that records an activity, to be killed at any moment by activity_kill_test. Each
// trial brings back the recording the last one left (or starts one), records fixes whose
// longitude counts them, and then pauses or finishes. It writes "ack <id> <points>" each time
// that many points of the recording are stored for good.
#include "core/api/vov_oda.h"
#include "core/app_paths.h"
#include "core/clock.h"
#include "core/platform/device_tts.h"
#include "core/platform/geolocation.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/activity/activity_api.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_recorder.h"
#include "tests/support/await.h"
#include "tests/support/file_secure_store.h"
#include "tests/support/kill_trials.h"
#include "tests/support/manual_clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using namespace velto;

namespace {

void ack(const QString &id, qsizetype points)
{
    std::printf("ack %s %lld\n", id.toUtf8().constData(), static_cast<long long>(points));
    std::fflush(stdout);
}

// One trial in dataDir against the server at base: seconds of recording from startMs, with
// up to burst fixes a second; finish (1) or pause (0) at the end.
int runTrial(const QString &dataDir, const QString &base, qint64 startMs, int seconds, int burst,
             bool finish)
{
    int argc = 1;
    char name[] = "activity_kill_child";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    core::AppPaths::setDataDir(dataDir);
    core::Prefs prefs(QDir(dataDir).filePath(u"prefs.sqlite"_s));
    core::Prefs::setInstance(&prefs);
    // The key of the sealed chunks outlives the program, as the system's key store keeps it.
    test::FileSecureStore secure(dataDir);
    core::SecureStore::setInstance(&secure);
    test::ManualClock clock(QDateTime::fromMSecsSinceEpoch(startMs, Qt::UTC));
    core::Clock::setInstance(&clock);
    core::FakeGeolocation geo;
    geo.state = core::Geolocation::Permission::Granted;
    core::Geolocation::setInstance(&geo);
    core::TtsEngine::setFactory([] { return std::make_unique<core::FakeTtsEngine>(); });
    core::VovOda api(base);
    test::await(api.saveTokens(u"akses"_s, u"segar"_s));
    activity::ActivityApi facade(api);
    activity::ActivityOutbox outbox(&facade);
    activity::ActivityRecorder recorder(&outbox);
    QObject::connect(&recorder, &activity::ActivityRecorder::chunkStored, [&recorder](int n) {
        if (recorder.id())
            ack(*recorder.id(), n);
    });

    recorder.recover();
    if (recorder.state() == activity::RecState::Paused) {
        test::await(recorder.resume());
    } else if (test::await(recorder.start(activity::Sport::Run))) {
        return 4;
    }
    auto seq = static_cast<int>(recorder.points().size());
    for (int s = 0; s < seconds; ++s) {
        clock.advance(1s);
        for (int b = 0; b < 1 + s % burst; ++b) {
            core::GeoPosition p{-6.2, 106.0 + seq * 1e-4, 5};
            p.timestampMs = clock.now().toMSecsSinceEpoch();
            geo.emitPosition(p);
            ++seq;
        }
        // A second of a real recording leaves the event loop time to finish a chunk write.
        QEventLoop pause;
        QTimer::singleShot(1, &pause, &QEventLoop::quit);
        pause.exec();
    }
    if (finish) {
        const QString id = *recorder.id();
        const auto done = test::await(recorder.finish({}, {}, std::nullopt));
        ack(id, done.draft.points.size());
    } else {
        test::await(recorder.pause());
    }
    std::printf("done\n");
    std::fflush(stdout);
    return 0;
}

} // namespace

int main()
{
    return test::serveTrials(6, [](const QStringList &words) {
        return runTrial(words[0], words[1], words[2].toLongLong(), words[3].toInt(),
                        words[4].toInt(), words[5] == u"1"_s);
    });
}
