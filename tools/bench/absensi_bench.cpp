// Speed of the offline clock-in queue: sealing and opening 1,000 entries (the cipher alone, and
// the queue writing them to disk and loading them back), and one replay pass of 20 entries
// against a back-end on the loopback address.
#include "core/api/vov_oda.h"
#include "core/platform/secure_store.h"
#include "core/prefs.h"
#include "features/absensi/attendance_queue.h"
#include "features/absensi/attendance_vault.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

using namespace Qt::Literals::StringLiterals;
using velto::absensi::AttendanceQueue;
using velto::absensi::AttendanceVault;
using velto::absensi::OfflineClockEntry;

namespace {

// Times the offline queue at three depths: the vault's cipher alone, the queue's way to disk and
// back, and a sync against a fake back-end. The entries come from one builder and differ only in
// id, user and capture time, so entry(3) is cap_3, captured 3,000 ms after entry(0). The two queue
// benchmarks install a secure store from their own stack as the process instance, and must take it
// back before they return.
OfflineClockEntry entry(int i, const QString &sub = u"u1"_s)
{
    OfflineClockEntry e;
    e.id = u"cap_"_s + QString::number(i);
    e.sub = sub;
    e.capturedMs = 1'765'000'000'000LL + i * 1000LL;
    e.lat = -6.2;
    e.lng = 106.8;
    e.accuracy = 12.5;
    e.token = u"token"_s;
    // A face photo as the phone sends it: about 40 kB of Base64.
    e.photo = u"data:image/jpeg;base64,"_s + QString(40'000, u'A');
    e.createdAt = u"2025-12-06T08:00:00.000"_s;
    return e;
}

void BM_SealAndOpen1000(benchmark::State &state)
{
    const QByteArray key(32, 'k');
    const QByteArray nonce(12, 'n');
    std::vector<QByteArray> plains;
    // The JSON is built ahead of the timed loop, so that dumping some 40 kB per entry does not
    // count as cipher time.
    for (int i = 0; i < 1000; ++i)
        plains.push_back(QByteArray::fromStdString(entry(i).toJson().dump()));
    for (auto _ : state) {
        for (const QByteArray &plain : plains) {
            const QByteArray blob = AttendanceVault::sealWith(key, nonce, plain);
            benchmark::DoNotOptimize(AttendanceVault::openWith(key, blob));
        }
    }
    // One item is an entry sealed and opened again, so the rate counts pairs, not single cipher
    // calls.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SealAndOpen1000)->Unit(benchmark::kMillisecond);

// The queue's own path: 1,000 entries sealed and written (flushed and renamed one by one), then
// a new queue loading them all.
void BM_QueueWriteAndLoad1000(benchmark::State &state)
{
    velto::core::MemorySecureStore secure;
    velto::core::SecureStore::setInstance(&secure);
    velto::core::VovOda api(u"http://127.0.0.1:9/v1"_s);
    for (auto _ : state) {
        // Declared before both queues, the folder goes after them; a new one each round keeps
        // earlier entries out of the count below.
        QTemporaryDir dir;
        AttendanceQueue queue(dir.filePath(u"attq"_s), &api);
        // Integer division gives 50 users 20 entries each: 0 to 19 go to u0 and 980 to 999 to u49,
        // hence the 20 expected below.
        for (int i = 0; i < 1000; ++i)
            velto::test::await(queue.add(entry(i, u"u"_s + QString::number(i / 20))));
        AttendanceQueue reopened(dir.filePath(u"attq"_s), &api);
        velto::test::await(reopened.ensureLoaded());
        if (reopened.entriesFor(u"u0"_s).size() != 20)
            state.SkipWithError("entries lost");
    }
    velto::core::SecureStore::setInstance(nullptr);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_QueueWriteAndLoad1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReplayPass20(benchmark::State &state)
{
    velto::core::MemorySecureStore secure;
    velto::core::SecureStore::setInstance(&secure);
    QTemporaryDir prefsDir;
    velto::core::Prefs prefs(prefsDir.filePath(u"prefs.sqlite"_s));
    velto::core::Prefs::setInstance(&prefs);
    velto::test::FakeBackend backend;
    backend.listen();
    backend.onJson("POST", u"/absensi/clock"_s, 200, {{"message", "ok"}});
    velto::core::VovOda api(backend.baseUrl());
    velto::test::await(api.saveTokens(u"akses"_s, u"segar"_s));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        AttendanceQueue queue(dir.filePath(u"attq"_s), &api);
        // The entries keep the default user u1, the one sync() is asked for; adding them stays
        // outside the measured time.
        for (int i = 0; i < 20; ++i)
            velto::test::await(queue.add(entry(i)));
        state.ResumeTiming();
        velto::test::await(queue.sync(u"u1"_s));
        state.PauseTiming();
        // A pass that left an entry undelivered did less work, so its time is reported as an
        // error.
        for (const auto &e : queue.entriesFor(u"u1"_s)) {
            if (e.state != u"done"_s)
                state.SkipWithError("entry not delivered");
        }
        state.ResumeTiming();
    }
    velto::core::Prefs::setInstance(nullptr);
    velto::core::SecureStore::setInstance(nullptr);
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_ReplayPass20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The application object must stand before any benchmark awaits a task that needs Qt's event
    // loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
