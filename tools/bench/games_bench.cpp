// Game bundles (run by hand: build/bin/games_bench): a 60 MiB bundle of 2,000 deflated entries
// extracted by the program's ZIP reader, and the SHA-256 of the bundle file read as a stream.
#include "core/file_digest.h"
#include "features/games/safe_zip.h"
#include "tests/features/games/zip_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Measures two costs on files that are built once and shared: unpacking a ZIP of many small
// deflated scripts, and hashing one large file of random bytes. Both benchmarks take their input
// from bundle(), whose first call writes the two files to a temporary folder; each makes that call
// before its timed loop, so the set-up is not measured. An entry holds 62,914,560 / 2,000 = 31,457
// bytes, the remainder dropped.
constexpr int kEntries = 2'000;
constexpr qsizetype kEntryBytes = 62'914'560 / kEntries;

// Text-like content (words from a small vocabulary), so that deflate works as on real scripts.
QByteArray content(QRandomGenerator &random)
{
    static const char *const words[] = {"function ", "return ", "const ", "velto", ".state",
                                        "(player)",  "{ ",      "} ",     "score", "=> ",
                                        "\n  ",      "room",    "42",     "; "};
    QByteArray out;
    out.reserve(kEntryBytes);
    // Whole words are added until the size is reached, so the last may overshoot; the truncate
    // below cuts it to the exact length.
    while (out.size() < kEntryBytes)
        out.append(words[random.bounded(int(std::size(words)))]);
    out.truncate(kEntryBytes);
    return out;
}

struct Bundle
{
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    Bundle()
    {
        // The fixed seed gives the same words and noise on every run, which keeps results
        // comparable.
        QRandomGenerator random(7);
        std::vector<velto::test::ZipFixtureEntry> entries;
        entries.reserve(kEntries);
        // A hundred files to a folder: entry 1234 becomes assets/12/f1234.js, and the folders run
        // from 0 to 19.
        for (int i = 0; i < kEntries; ++i)
            entries.push_back({.name = "assets/" + QByteArray::number(i / 100) + "/f" +
                                       QByteArray::number(i) + ".js",
                               .data = content(random),
                               .deflate = true});
        const QByteArray zip = velto::test::zipFixture(entries);
        path = dir.filePath(u"bundle.zip"_s);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(zip);
        bytes = zip.size();
        // A bundle of stored entries is as large as its content: 60 MiB for the hash.
        QByteArray noise(62'914'560, Qt::Uninitialized);
        // The buffer starts uninitialized; its size divides by four, so 15,728,640 random words
        // cover every byte.
        random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
        large = dir.filePath(u"stored.zip"_s);
        QFile stored(large);
        if (stored.open(QIODevice::WriteOnly))
            stored.write(noise);
    }
    // Noise for the hash alone: despite its name it has no ZIP structure and cannot be extracted.
    QString large;
};

Bundle &bundle()
{
    static Bundle made;
    return made;
}

void BM_ExtractBundle(benchmark::State &state)
{
    Bundle &b = bundle();
    const QString target = b.dir.filePath(u"out"_s);
    for (auto _ : state) {
        benchmark::DoNotOptimize(velto::games::extractZipNow(b.path, target));
        // Deleting the 2,000 files stays off the clock, and the next iteration again extracts into
        // a missing folder.
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
    // Throughput counts unpacked bytes, while bundle_MiB below is the compressed size.
    state.SetBytesProcessed(state.iterations() * 62'914'560);
    state.counters["bundle_MiB"] = double(b.bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExtractBundle)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BundleSha256(benchmark::State &state)
{
    Bundle &b = bundle();
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::core::sha256OfFile(b.large));
    state.SetBytesProcessed(state.iterations() * 62'914'560);
}
BENCHMARK(BM_BundleSha256)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
