// A conversation's map tiles from a hostile tile server (run by hand: build/bin/map_tiles_bench):
// 19 tiles of about 117 KB whose pictures are 5000 × 6000 pixels and two chunked answers that
// run on to 600 MiB, all asked at once as a conversation with shared places asks for them. The
// figures are the peak memory the run adds to the process and the longest stall of the window's
// thread, seen as the longest gap between two turns of a 16 ms timer.
#include "features/chat/location/static_map.h"
#include "tests/support/raw_http_server.h"
#include "tools/bench/screen_bench.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>

using namespace Qt::Literals::StringLiterals;
using velto::chat::MapTile;
using velto::chat::MapTileCache;

namespace {

constexpr int kHugeTiles = 19;
constexpr int kEndlessAnswers = 2;
// Columns from here on answer without end.
constexpr int kEndlessColumn = 100;
constexpr qint64 kEndlessBytes = qint64(600) << 20;

// A tile server whose first columns answer with the huge picture and whose columns from
// kEndlessColumn on answer with 600 MiB in chunks; keep-alive, as a tile server is.
class HostileTileServer
{
public:
    explicit HostileTileServer(QByteArray hugeTile) : m_hugeTile(std::move(hugeTile)) {}
    [[nodiscard]] quint16 port() const { return m_server.port(); }
    // Answers sent in full or cut off by the client.
    [[nodiscard]] int answered() const { return m_answered; }

private:
    bool answer(velto::test::RawHttpServer &server, int client, const QByteArray &head)
    {
        // "GET /tiles/16/<column>/<row>.png HTTP/1.1"
        const int column = head.split(' ').value(1).split('/').value(3).toInt();
        bool open = true;
        if (column < kEndlessColumn) {
            open = server.sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                          "Content-Length: " +
                                              QByteArray::number(m_hugeTile.size()) + "\r\n\r\n") &&
                   server.sendAll(client, m_hugeTile);
        } else {
            const QByteArray piece = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
            open = server.sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                          "Transfer-Encoding: chunked\r\n\r\n");
            for (qint64 sent = 0; open && sent < kEndlessBytes; sent += 0x10000)
                open = server.sendAll(client, piece);
            open = open && server.sendAll(client, "0\r\n\r\n");
        }
        ++m_answered;
        return open;
    }

    QByteArray m_hugeTile;
    std::atomic<int> m_answered{0};
    velto::test::RawHttpServer m_server{
        [this](velto::test::RawHttpServer &server, int client, const QByteArray &head) {
            return answer(server, client, head);
        }};
};

// One colour over 5000 × 6000 pixels: about 117 KB as PNG, 114 MiB decoded.
QByteArray hugeTile()
{
    QImage image(5000, 6000, QImage::Format_ARGB32);
    image.fill(QColor(170, 211, 223));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_HostileTileRun(benchmark::State &state)
{
    const QByteArray tile = hugeTile();
    for (auto _ : state) {
        HostileTileServer server(tile);
        qputenv("VELTO_MAP_TILES", u"http://127.0.0.1:%1/tiles"_s.arg(server.port()).toUtf8());
        MapTileCache &cache = MapTileCache::instance();
        cache.attach();
        velto::bench::resetPeak();
        const long baseKb = velto::bench::peakKb();

        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer frame;
        frame.setInterval(16);
        QObject::connect(&frame, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        frame.start();
        for (int i = 0; i < kHugeTiles; ++i)
            (void)cache.tile(MapTile{16, i, 1, 0, 0});
        for (int i = 0; i < kEndlessAnswers; ++i)
            (void)cache.tile(MapTile{16, kEndlessColumn + i, 1, 0, 0});
        // Every answer ended, then a second for what is still being decoded.
        QEventLoop loop;
        QTimer poll;
        qint64 allAnsweredAt = -1;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (allAnsweredAt < 0 && server.answered() >= kHugeTiles + kEndlessAnswers)
                allAnsweredAt = clock.elapsed();
            if ((allAnsweredAt >= 0 && clock.elapsed() - allAnsweredAt > 1000) ||
                clock.elapsed() > 60'000)
                loop.quit();
        });
        poll.start(20);
        loop.exec();
        frame.stop();

        int kept = 0;
        for (int i = 0; i < kHugeTiles; ++i)
            kept += cache.tile(MapTile{16, i, 1, 0, 0}).isNull() ? 0 : 1;
        state.counters["peak_added_MiB"] = double(velto::bench::peakKb() - baseKb) / 1024.0;
        state.counters["longest_stall_ms"] = double(longest);
        state.counters["huge_tiles_kept"] = kept;
        state.counters["run_s"] = double(clock.elapsed()) / 1000.0;
        cache.detach();
        qunsetenv("VELTO_MAP_TILES");
    }
}
BENCHMARK(BM_HostileTileRun)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
