// Speed of the meeting recorder: listing 1,000 stored recordings from disk, one search keystroke
// over them, measuring and joining ADTS segment files, and reducing three hours of waveform bars
// to the bars of a wide window.
#include "features/recorder/recorder_list_screen.h"
#include "features/recorder/recorder_segments.h"
#include "features/recorder/recorder_store.h"
#include "features/recorder/recorder_waveform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::recorder;

namespace {

// Builds a stream of identical ADTS frames, each a 7-byte header followed by filler. The length
// field has 13 bits and counts the header too, so length must lie between 7 and 8191.
QByteArray benchAdts(int frames, int length = 256)
{
    QByteArray frame(length, '\x11');
    frame[0] = char(0xFF);
    frame[1] = char(0xF1);
    // Profile 1 (AAC LC) and sampling index 8 (16 kHz); the channel count, mono, starts in this
    // byte and ends in the next.
    frame[2] = char((1 << 6) | (8 << 2));
    // The frame length is split over three bytes: its top 2 bits here, then 8, then 3. For 256
    // that gives 0, 32 and 0, and the low five bits of byte 5 belong to another field.
    frame[3] = char(0x40 | ((length >> 11) & 0x03));
    frame[4] = char((length >> 3) & 0xFF);
    frame[5] = char(((length & 0x07) << 5) | 0x1F);
    frame[6] = char(0xFC);
    QByteArray out;
    out.reserve(qsizetype(frames) * length);
    for (int i = 0; i < frames; ++i)
        out += frame;
    return out;
}

// 1,000 recordings of an hour each, with a transcript of 60 lines, written once.
QTemporaryDir &benchStore()
{
    static QTemporaryDir dir;
    // The initialiser of a static runs once, so later callers get the same folder without writing
    // again. It needs dir and therefore comes after it.
    static const bool written = [] {
        RecorderStore &store = RecorderStore::instance();
        store.setRootForTests(dir.path());
        for (int i = 0; i < 1000; ++i) {
            auto r = std::make_shared<Recording>(
                u"rec_%1"_s.arg(1'700'000'000'000LL + i), u"Rapat koordinasi %1"_s.arg(i),
                QDateTime::currentDateTime().addSecs(-i * 3600), u"audio.m4a"_s, u"audio/mp4"_s);
            r->status = u"done"_s;
            r->durationMs = 3'600'000;
            // One bar for each second of the hour.
            r->waveform.assign(3600, 0.4);
            // Line j starts at minute j and lasts 50 seconds; the last one ends at 3,590,000 ms,
            // within the recording's 3,600,000.
            for (int j = 0; j < 60; ++j)
                r->segments.push_back({j * 60'000LL, j * 60'000LL + 50'000,
                                       u"Kalimat nomor %1 tentang progres projek"_s.arg(j),
                                       u"S1"_s});
            store.save(r, false);
        }
        return true;
    }();
    (void)written;
    return dir;
}

void BM_ListThousandFromDisk(benchmark::State &state)
{
    // Filling the store happens before the loop, so the first call's writing is not timed.
    QTemporaryDir &dir = benchStore();
    RecorderStore &store = RecorderStore::instance();
    for (auto _ : state) {
        store.setRootForTests(dir.path()); // an empty cache: every file is read
        benchmark::DoNotOptimize(store.list());
    }
}
BENCHMARK(BM_ListThousandFromDisk)->Unit(benchmark::kMillisecond);

void BM_SearchKeystroke(benchmark::State &state)
{
    QTemporaryDir &dir = benchStore();
    RecorderStore::instance().setRootForTests(dir.path());
    RecorderListScreenState list;
    list.load();
    int n = 0;
    for (auto _ : state) {
        // The last digit runs from 0 to 9 and starts over, so no iteration repeats the query just
        // before it.
        list.setQuery(u"koordinasi 99"_s + QString::number(n++ % 10));
        benchmark::DoNotOptimize(list.items());
    }
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);

void BM_ParseAdts(benchmark::State &state)
{
    const QByteArray bytes = benchAdts(64 * 1024); // 16 MiB
    for (auto _ : state)
        benchmark::DoNotOptimize(parseAdts(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ParseAdts)->Unit(benchmark::kMillisecond);

void BM_ConcatSegments(benchmark::State &state)
{
    QTemporaryDir dir;
    std::vector<AudioSegment> segments;
    const QByteArray bytes = benchAdts(16 * 1024); // 4 MiB per segment
    for (int i = 0; i < 8; ++i) {
        // The file closes at the end of each pass, which flushes its bytes to disk before the join
        // reads them.
        QFile file(dir.filePath(segmentFileName(i)));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        AudioSegment segment;
        segment.index = i;
        segment.file = segmentFileName(i);
        segments.push_back(segment);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(concatSegments(dir.path(), segments, dir.filePath(u"a.aac"_s)));
    // The 8 is the number of segments written above: 32 MiB for each iteration. Change both
    // together.
    state.SetBytesProcessed(state.iterations() * bytes.size() * 8);
}
BENCHMARK(BM_ConcatSegments)->Unit(benchmark::kMillisecond);

void BM_WaveformThreeHours(benchmark::State &state)
{
    // 10,800 bars holding a ramp from 0.00 to 0.99 that repeats every 100 bars.
    std::vector<double> bars(3 * 3600);
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i] = double(i % 100) / 100.0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Waveform::resample(bars, Waveform::barCount(1920)));
}
BENCHMARK(BM_WaveformThreeHours)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
