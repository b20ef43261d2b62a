// Map tiles from a hostile tile server: pictures that announce more pixels than a tile has, and
// answers that never end, must cost neither memory nor the window's thread.
#include "features/chat/location/static_map.h"

#include "core/work_pool.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/await.h"
#include "tests/support/held_work_pool.h"
#include "tests/support/raw_http_server.h"
#include "tests/support/wait.h"

#include <QBuffer>
#include <QImage>
#include <QThread>
#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using velto::chat::MapTileCache;

using velto::test::HeldWorkPool;

namespace {

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<uchar>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray out(4, '\0');
    qToBigEndian(quint32(data.size()), out.data());
    out += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return out + crc;
}

// A complete, valid PNG of width × height black one-bit pixels: a few KiB for any size, as a
// hostile server would send it.
QByteArray blackPng(int width, int height)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 1; // bit depth; colour type 0 (grey), deflate, no filter, no interlace follow
    // Each row: filter byte 0, then the packed pixels.
    const QByteArray rows(qsizetype(height) * ((width + 7) / 8 + 1), '\0');
    const QByteArray zlib = qCompress(rows, 9).mid(4); // qCompress puts the length first
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", zlib) +
           chunk("IEND", {});
}

QByteArray encoded(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(MapTilePicture, IsRefusedWhenItAnnouncesMoreThanATileBeforeDecoding)
{
    const QByteArray hostile = blackPng(5000, 6000);
    ASSERT_LT(hostile.size(), 64 * 1024) << "the test's picture is small on the wire";
    {
        // Checks that the fixture is a picture Qt would decode in full.
        QImage whole;
        ASSERT_TRUE(whole.loadFromData(hostile));
        EXPECT_EQ(whole.size(), QSize(5000, 6000));
    }
    const struct
    {
        const char *what;
        QByteArray bytes;
        QSize kept; // empty: refused
    } cases[] = {
        {"a tile", encoded(256, 256), {256, 256}},
        {"a high-density tile, kept at the served size", encoded(512, 512), {256, 256}},
        {"one pixel too wide", encoded(513, 256), {}},
        {"one pixel too tall", encoded(256, 513), {}},
        {"5000 x 6000 in a few KiB", hostile, {}},
        {"a one-bit tile", blackPng(256, 256), {256, 256}},
        {"a JPEG tile", encoded(256, 256, "JPEG"), {256, 256}},
        {"a BMP, which no tile server sends", encoded(256, 256, "BMP"), {}},
        {"a drawing",
         QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                    "height=\"256\"><rect width=\"256\" height=\"256\"/></svg>"),
         {}},
        {"the header of a tile and nothing more", blackPng(256, 256).left(33), {}},
        {"no picture", QByteArray("<html>rate limited</html>"), {}},
        {"nothing", QByteArray(), {}},
    };
    for (const auto &c : cases) {
        const QImage image = MapTileCache::decodeTile(c.bytes);
        if (c.kept.isEmpty())
            EXPECT_TRUE(image.isNull()) << c.what;
        else
            EXPECT_EQ(image.size(), c.kept) << c.what;
    }
}

class MapTileServerTest : public velto::chat::test::ChatFixture
{
protected:
    QString tileAddress(const QString &name) const
    {
        return backend.address(u"/tiles/"_s + name + u".png"_s);
    }
};

TEST_F(MapTileServerTest, ATileOfHugeDimensionsIsRefusedAndAFairOneArrives)
{
    backend.onRaw("GET", u"/tiles/hostile.png"_s,
                  [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                      r.bytes(200, blackPng(5000, 6000), "image/png");
                  });
    backend.onRaw("GET", u"/tiles/fair.png"_s,
                  [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                      r.bytes(200, encoded(256, 256), "image/png");
                  });
    EXPECT_TRUE(velto::test::await(MapTileCache::fetchTile(tileAddress(u"hostile"_s))).isNull());
    EXPECT_EQ(velto::test::await(MapTileCache::fetchTile(tileAddress(u"fair"_s))).size(),
              QSize(256, 256));
}

// A tile server that stops answering, or answers a byte now and then: the request is given up
// after its silence or its deadline, and the tile counts as failed instead of being held for ever.
TEST_F(MapTileServerTest, AStalledOrTricklingServerIsGivenUpAfterItsLimits)
{
    using namespace std::chrono;
    struct Limits
    {
        Limits() { MapTileCache::setFetchLimits(300ms, 1500ms); }
        ~Limits()
        {
            MapTileCache::setFetchLimits(MapTileCache::kTileSilence, MapTileCache::kTileDeadline);
        }
    } limits;
    backend.onRaw("GET", u"/tiles/silent.png"_s,
                  [](const velto::test::RecordedRequest &, velto::test::Responder) {});
    backend.onRaw("GET", u"/tiles/headers.png"_s,
                  [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                      r.startStream(200, "image/png");
                      r.write(blackPng(256, 256).left(20));
                  });
    backend.onRaw("GET", u"/tiles/trickle.png"_s,
                  [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                      r.startStream(200, "image/png");
                      r.writeByteByByte(blackPng(256, 256) + QByteArray(4096, 'x'), 100ms);
                  });
    for (const char *name : {"silent", "headers", "trickle"}) {
        SCOPED_TRACE(name);
        std::optional<QImage> image;
        auto fetch = [&]() -> QCoro::Task<> {
            auto fetching = MapTileCache::fetchTile(tileAddress(QString::fromLatin1(name)));
            image = co_await std::move(fetching);
        };
        const auto started = steady_clock::now();
        auto running = fetch();
        ASSERT_TRUE(velto::test::pollUntil([&] { return image.has_value(); }, 10s));
        EXPECT_TRUE(image->isNull());
        // Given up by its limits, not by the wait of the test.
        EXPECT_LT(steady_clock::now() - started, 8s);
    }
}

TEST_F(MapTileServerTest, TilesAreDecodedOnTheWorkerPoolNotOnTheWindowsThread)
{
    backend.onRaw("GET", u"/tiles/fair.png"_s,
                  [](const velto::test::RecordedRequest &, velto::test::Responder r) {
                      r.bytes(200, encoded(256, 256), "image/png");
                  });
    HeldWorkPool held;
    std::optional<QImage> image;
    auto fetch = [&]() -> QCoro::Task<> {
        auto fetching = MapTileCache::fetchTile(tileAddress(u"fair"_s));
        image = co_await std::move(fetching);
    };
    auto running = fetch();
    ASSERT_EVENTUALLY_EQ(backend.requests().size(), 1);
    // The answer is in; with the pool held nothing may decode it, while the window's thread
    // goes on turning.
    EXPECT_FALSE(velto::test::pollUntil([&] { return image.has_value(); }, 300ms));
    held.release();
    ASSERT_EVENTUALLY_TRUE(image.has_value());
    EXPECT_EQ(image->size(), QSize(256, 256));
}

// A tile server that answers a request with a chunked answer that never ends, as fast as the
// connection takes it, and counts what it could send.
class EndlessTileServer
{
public:
    [[nodiscard]] quint16 port() const { return m_server.port(); }
    [[nodiscard]] qint64 sent() const { return m_sent; }
    [[nodiscard]] bool ended() const { return m_server.closed() > 0; }

private:
    std::atomic<qint64> m_sent{0};
    velto::test::RawHttpServer m_server{
        [this](velto::test::RawHttpServer &server, int client, const QByteArray &) {
            const QByteArray piece = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
            bool open = server.sendAll(client, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                               "Transfer-Encoding: chunked\r\n\r\n");
            // 1 GiB at most, in case the client never stops it.
            while (open && m_sent < (qint64(1) << 30)) {
                open = server.sendAll(client, piece);
                if (open)
                    m_sent += piece.size();
            }
            return false;
        }};
};

TEST_F(MapTileServerTest, AnEndlessAnswerIsCutOffWhileTheWindowsThreadIsBusy)
{
    EndlessTileServer server;
    std::optional<QImage> image;
    auto fetch = [&]() -> QCoro::Task<> {
        auto fetching =
            MapTileCache::fetchTile(u"http://127.0.0.1:%1/tiles/16/1/1.png"_s.arg(server.port()));
        image = co_await std::move(fetching);
    };
    auto running = fetch();
    ASSERT_EVENTUALLY_TRUE(server.sent() > 0);
    // The window's thread is held up elsewhere (a long layout) while the answer streams in:
    // nothing of it is read meanwhile, so only the transport's own bound can hold.
    QThread::msleep(300);
    ASSERT_EVENTUALLY_TRUE(image.has_value());
    EXPECT_TRUE(image->isNull());
    ASSERT_EVENTUALLY_TRUE(server.ended()) << "the client closed the connection";
    // What the server got out includes what the two ends' socket buffers hold on loopback (a
    // few MiB); without a bound in the transport it is hundreds of MiB.
    EXPECT_LT(server.sent(), qint64(32) << 20)
        << "the client took " << server.sent() / (1 << 20) << " MiB of a 2 MiB bound";
}

} // namespace
