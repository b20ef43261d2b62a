// What importing a long activity file and taking one live fix cost on the window's thread.
#include "core/app_paths.h"
#include "core/prefs.h"
#include "features/activity/activity_display.h"
#include "features/activity/activity_files.h"
#include "features/activity/activity_logic.h"
#include "features/activity/activity_outbox.h"
#include "features/activity/activity_recorder.h"
#include "features/activity/activity_seal.h"
#include "features/activity/activity_share.h"
#include "features/activity/activity_user_files.h"

#include <QCoroTask>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>

#include <nlohmann/json.hpp>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::activity;

namespace {

// Builds large activity inputs in memory and times the code that takes them in or draws them. The
// GPX, TCX and FIT builders each write this many points, one a second, and their text or bytes are
// made before the timed loop, so only parsing is measured. The other benchmarks feed single fixes
// to the live statistics, recover a recording from files on disk, and paint a long route on a tile
// and on a share picture. The recovery alone replaces process-wide state, the data folder and the
// preferences, and puts both back at its end.
constexpr int kPoints = 100'000;
// A fixed start in UTC gives the same input on every run and timestamps that do not depend on the
// machine's time zone.
const QDateTime kStart = QDateTime::fromSecsSinceEpoch(1'767'000'000, Qt::UTC);

QString isoAt(int second)
{
    return kStart.addSecs(second).toString(Qt::ISODate);
}

// Each point moves 1e-5 degrees both ways, about 1.6 m. Altitude climbs from 20.0 to 44.5 m and
// drops back every 50 points; heart rate runs from 120 to 159 every 40. The five values go in
// through one arg() call, which fills all the places in a single pass.
QString gpxText()
{
    QString text = u"<?xml version=\"1.0\"?><gpx creator=\"Bench\"><trk><name>Panjang</name>"
                   u"<type>running</type><trkseg>\n"_s;
    for (int i = 0; i < kPoints; ++i) {
        text +=
            u"<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>%4</time><extensions>"
            u"<gpxtpx:TrackPointExtension><gpxtpx:hr>%5</gpxtpx:hr>"
            u"</gpxtpx:TrackPointExtension></extensions></trkpt>\n"_s.arg(
                QString::number(-6.2 + i * 1e-5, 'f', 7), QString::number(106.8 + i * 1e-5, 'f', 7),
                QString::number(20 + (i % 50) * 0.5, 'f', 1), isoAt(i),
                QString::number(120 + i % 40));
    }
    return text + u"</trkseg></trk></gpx>"_s;
}

// Writes the same track as gpxText(), all in one lap. The lap's total of 100000 seconds is fixed
// text, so it has to change together with kPoints.
QString tcxText()
{
    QString text =
        u"<?xml version=\"1.0\"?><TrainingCenterDatabase><Activities>"
        u"<Activity Sport=\"Running\"><Id>%1</Id><Lap><TotalTimeSeconds>100000"
        u"</TotalTimeSeconds><DistanceMeters>300000</DistanceMeters><Track>\n"_s.arg(isoAt(0));
    for (int i = 0; i < kPoints; ++i) {
        text +=
            u"<Trackpoint><Time>%1</Time><Position><LatitudeDegrees>%2</LatitudeDegrees>"
            u"<LongitudeDegrees>%3</LongitudeDegrees></Position><AltitudeMeters>%4"
            u"</AltitudeMeters><HeartRateBpm><Value>%5</Value></HeartRateBpm></Trackpoint>\n"_s.arg(
                isoAt(i), QString::number(-6.2 + i * 1e-5, 'f', 7),
                QString::number(106.8 + i * 1e-5, 'f', 7),
                QString::number(20 + (i % 50) * 0.5, 'f', 1), QString::number(120 + i % 40));
    }
    return text + u"</Track></Lap></Activity></Activities></TrainingCenterDatabase>"_s;
}

// Appends the lowest size bytes of value, least significant first: 2600 (0x0A28) in two bytes
// becomes 28 0A. Higher bytes are dropped without a check, so size must hold the value.
void putLe(QByteArray &out, quint64 value, int size)
{
    for (int i = 0; i < size; ++i) {
        out.append(char((value >> (8 * i)) & 0xFF));
    }
}

// Lays out a FIT file by hand: a 14-byte header, one definition message, then one data message per
// point. Each data message takes 18 bytes, a header byte and 17 of fields, so the data part is 24
// + 100,000 * 18 = 1,800,024 bytes. The records are built first because the file header states
// their length.
QByteArray fitBytes()
{
    QByteArray records;
    // A record definition: timestamp, position, altitude, heart rate, speed.
    records.append(char(0x40)).append('\0').append('\0');
    putLe(records, 20, 2);
    records.append(char(6));
    // Field number, size in bytes and base type. The data loop below must write the same fields in
    // this order and with these sizes, as nothing in a data message names them. The first tuple
    // sets the type for the bare braces after it.
    for (const auto &[number, size, type] : {std::tuple{253, 4, 0x86},
                                             {0, 4, 0x85},
                                             {1, 4, 0x85},
                                             {2, 2, 0x84},
                                             {3, 1, 0x02},
                                             {6, 2, 0x84}}) {
        records.append(char(number)).append(char(size)).append(char(type));
    }
    for (int i = 0; i < kPoints; ++i) {
        records.append('\0');
        putLe(records, 1'100'000'000 + i, 4);
        // Positions are in semicircles, 2^31 to 180 degrees, so this starts near -6.2 degrees. The
        // casts keep the negative number's 32-bit two's complement pattern.
        putLe(records, static_cast<quint32>(static_cast<qint32>(-74'000'000 + i * 100)), 4);
        putLe(records, static_cast<quint32>(1'274'000'000 + i * 100), 4);
        // FIT stores altitude as (metres + 500) * 5, so 2600 is 20 m.
        putLe(records, 2600 + i % 100, 2);
        putLe(records, 120 + i % 40, 1);
        putLe(records, 3000, 2);
    }
    QByteArray out;
    // The length is passed because a plain literal would end at its first zero byte.
    out.append(char(14)).append('\x10').append("\x00\x00", 2);
    putLe(out, static_cast<quint64>(records.size()), 4);
    out.append(".FIT").append("\x00\x00", 2);
    return out + records + QByteArray("\x00\x00", 2);
}

void gpx100k(benchmark::State &state)
{
    const QString text = gpxText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseGpx(text));
    }
}
BENCHMARK(gpx100k)->Unit(benchmark::kMillisecond);

// The same file as the import reads it: its bytes, which in ASCII are read as they stand.
void gpxFile100k(benchmark::State &state)
{
    const QByteArray bytes = gpxText().toUtf8();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseActivityFile(bytes, QStringLiteral("a.gpx")));
    }
}
BENCHMARK(gpxFile100k)->Unit(benchmark::kMillisecond);

void tcx100k(benchmark::State &state)
{
    const QString text = tcxText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseTcx(text));
    }
}
BENCHMARK(tcx100k)->Unit(benchmark::kMillisecond);

void fit100k(benchmark::State &state)
{
    const QByteArray bytes = fitBytes();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseFit(bytes));
    }
}
BENCHMARK(fit100k)->Unit(benchmark::kMillisecond);

// One fix a second along a run, through every filter, the anchor and the auto-pause window.
void liveStatsAdd(benchmark::State &state)
{
    // One object serves all rounds, so each fix is added to a run already under way. A step of
    // 2.5e-5 degrees north is about 2.8 m, a running pace at one fix a second.
    LiveStats stats(Sport::Run);
    qint64 t = 0;
    double lat = -6.2;
    for (auto _ : state) {
        ActPt point;
        t += 1000;
        lat += 2.5e-5;
        point.t = t;
        point.lat = lat;
        point.lng = 106.8;
        point.alt = 20.0;
        point.acc = 5.0;
        point.hr = 140;
        benchmark::DoNotOptimize(stats.add(point));
    }
}
BENCHMARK(liveStatsAdd)->Unit(benchmark::kMicrosecond);

// Bringing back a recording of three hours at one fix a second after a crash: its session record
// with the most heart-rate samples it keeps, and 540 chunk files of 20 points.
void recover3h(benchmark::State &state)
{
    QTemporaryDir dir;
    velto::core::AppPaths::setDataDir(dir.path());
    velto::core::Prefs prefs(dir.filePath(u"prefs.sqlite"_s));
    velto::core::Prefs::setInstance(&prefs);
    constexpr int kSeconds = 3 * 3600;
    constexpr int kPerChunk = 20;
    // Starting three hours back puts the last point one second before now.
    const qint64 start = QDateTime::currentMSecsSinceEpoch() - qint64(kSeconds) * 1000;
    const QString id = u"rec_bench"_s;
    QDir().mkpath(ActivityRecorder::chunkFolder());
    // Chunk 0 holds points 0 to 19 and chunk 539 points 10,780 to 10,799. The record's chunks
    // value below is the same 540.
    for (int n = 0; n * kPerChunk < kSeconds; ++n) {
        velto::core::Json chunk = velto::core::Json::array();
        for (int i = n * kPerChunk; i < (n + 1) * kPerChunk; ++i) {
            ActPt p;
            p.t = start + qint64(i) * 1000;
            p.lat = -6.2 + i * 2.5e-5;
            p.lng = 106.8 + (i % 100) * 1e-6;
            p.alt = 20 + (i % 50) * 0.2;
            p.acc = 4.8;
            p.spd = 2.8;
            p.hr = 140 + i % 20;
            chunk.push_back(p.toJson());
        }
        QFile file(ActivityRecorder::chunkFile(id, n));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(chunk.dump()));
    }
    velto::core::Json hr = velto::core::Json::array();
    for (int i = 0; i < ActivityRecorder::kMaxStoredHr; ++i)
        hr.push_back(HrSample{start + i * 2000, 130 + i % 30}.toJson());
    const velto::core::Json record = {{"id", id.toStdString()},
                                      {"sport", "run"},
                                      {"startedAt", nullptr},
                                      {"chunks", kSeconds / kPerChunk},
                                      {"pausedMs", 0},
                                      {"state", "recording"},
                                      {"hr", hr}};
    prefs.setText(velto::activity::ActivityUserFiles::key(ActivityRecorder::kSessionKey),
                  QString::fromStdString(record.dump()));
    ActivityOutbox outbox;
    // The recording comes back once the files' key is at hand: fetched once here, as the program
    // holds it from the sign-in on, so that each round measures the recovery alone.
    QCoro::waitFor(velto::activity::ActivitySeal::open());
    // Every round recovers from the files and record written once above, so recover() must leave
    // them usable for the next one.
    for (auto _ : state) {
        ActivityRecorder recorder(&outbox);
        recorder.recover();
        // recover() may return before the points are back, so events are handled until all 10,800
        // are there or ten seconds have passed.
        const QDeadlineTimer deadline(10'000);
        while (recorder.points().size() != kSeconds && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (recorder.points().size() != kSeconds)
            state.SkipWithError("not every point came back");
        benchmark::DoNotOptimize(recorder.stats().distanceM());
    }
    // Both refer to locals that end with this function, so they are reset before another benchmark
    // can use them.
    velto::core::Prefs::setInstance(nullptr);
    velto::core::AppPaths::setDataDir({});
}
BENCHMARK(recover3h)->Unit(benchmark::kMillisecond);

// A route of 20,000 points on its tile, painted as the tile paints it.
Route longRoute()
{
    RouteSegment segment;
    // The two waves have different periods and the longitude also drifts east, by 0.02 degrees in
    // all, so the line keeps making new loops instead of retracing one.
    for (int i = 0; i < 20'000; ++i)
        segment.append(QPointF(106.8 + 0.01 * std::cos(i / 500.0) + i * 1e-6,
                               -6.2 + 0.01 * std::sin(i / 700.0)));
    return {segment};
}

void routeArt20k(benchmark::State &state)
{
    const Route route = longRoute();
    QImage tile(QSize(640, 280), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is reused, so each round clears it first; otherwise the route would be painted
        // over the last one.
        tile.fill(Qt::transparent);
        QPainter painter(&tile);
        paintRoute(painter, QSizeF(640, 280), route, QColor(0xFFEA4A1F), 4, 12);
    }
}
BENCHMARK(routeArt20k)->Unit(benchmark::kMillisecond);

// The story picture, 1080 x 1920, with a long route.
void sharePictureStory(benchmark::State &state)
{
    const velto::core::Json activity = {{"sport", "run"},
                                        {"title", "Lari pagi"},
                                        {"distanceM", 10234},
                                        {"movingS", 3300},
                                        {"elevGain", 48}};
    // The card is made once, outside the loop; only the rendering is timed.
    const ShareCard card = shareCardOf(activity, longRoute());
    for (auto _ : state)
        benchmark::DoNotOptimize(renderShare(card, ShareLayout::Story, 0));
}
BENCHMARK(sharePictureStory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application object is made, so this has to come first;
    // it lets the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
