// The usage tracker's and the updater's costs: what following one screen change adds to a
// navigation on the window's thread (the same navigations with and without the tracker), and
// how fast the downloaded installer is checked (SHA-256 of a 200 MB part file) with the memory
// that check adds.
#include <nlohmann/json.hpp>

#include "core/prefs.h"
#include "core/router/safe_go_router.h"
#include "core/update/windows_updater.h"
#include "core/usage/usage_tracker.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both benchmarks run this one loop, so the difference between their times is what the attached
// tracker adds. The router, the preferences and their folder are made afresh at each call, outside
// the timed loop.
void navigate(benchmark::State &state, bool tracked)
{
    QTemporaryDir dir;
    velto::core::Prefs prefs(dir.filePath(u"prefs.sqlite"_s));
    // Set before the tracker is installed and cleared again at the end, because prefs lives on
    // this function's stack and the global pointer must not outlast it.
    velto::core::Prefs::setInstance(&prefs);
    velto::core::SafeGoRouter router(nullptr, nullptr);
    if (tracked) {
        QCoro::waitFor(velto::core::UsageTracker::instance().install());
        velto::core::UsageTracker::instance().attachRouter(
            router, [] { return std::optional<QString>(u"sub-bench"_s); }, [] { return true; });
    }
    const QStringList places{u"/work"_s, u"/chat/c-1"_s, u"/people"_s, u"/"_s};
    qsizetype next = 0;
    for (auto _ : state) {
        router.go(places.at(next));
        // Wraps round 0, 1, 2, 3, 0, so no two calls in a row go to the same place.
        next = (next + 1) % places.size();
    }
    velto::core::Prefs::setInstance(nullptr);
}

void BM_NavigateUntracked(benchmark::State &state)
{
    navigate(state, false);
}
void BM_NavigateTracked(benchmark::State &state)
{
    navigate(state, true);
}
// Benchmarks run in the order they are registered, so the untracked one is over before the
// process-wide tracker is first installed.
BENCHMARK(BM_NavigateUntracked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavigateTracked)->Unit(benchmark::kMicrosecond);

// The peak resident size, in kilobytes on Linux. A peak never falls, so the difference of two
// readings is growth beyond the earlier peak.
long maxRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_VerifyInstaller(benchmark::State &state)
{
    QTemporaryDir dir;
    velto::core::WindowsUpdater updater(dir.filePath(u"updates"_s));
    QByteArray chunk(1 << 20, '\0');
    for (qsizetype i = 0; i < chunk.size(); ++i)
        chunk[i] = static_cast<char>(i * 31 % 251);
    // The argument is in MiB: 200 << 20 is 209,715,200 bytes, which the loops below cover with 200
    // chunks of 1 MiB.
    const qint64 size = state.range(0) << 20;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (qint64 written = 0; written < size; written += chunk.size())
        hash.addData(chunk);
    const QString sha = QString::fromLatin1(hash.result().toHex());
    const long before = maxRssKb();
    for (auto _ : state) {
        // Writing the part file anew stays out of the measured time; verify() alone is timed.
        state.PauseTiming();
        updater.discard();
        QDir().mkpath(updater.folder());
        QFile part(updater.partPath(7));
        part.open(QIODevice::WriteOnly);
        for (qint64 written = 0; written < size; written += chunk.size())
            part.write(chunk);
        part.close();
        // A job whose part file is complete: enqueue finds nothing to fetch.
        updater.enqueue(7, sha, size, u"http://127.0.0.1:9/installer.exe"_s, u"9.9"_s);
        state.ResumeTiming();
        const QString verdict = QCoro::waitFor(updater.verify());
        if (verdict != u"ok")
            state.SkipWithError("the installer did not verify");
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["rss_growth_MB"] = static_cast<double>(maxRssKb() - before) / 1024.0;
}
BENCHMARK(BM_VerifyInstaller)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
