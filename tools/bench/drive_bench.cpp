// The storage's heavy paths (run by hand: build/bin/drive_bench): the view rows of a 5,000-file
// listing from the moment its answer is in, the summary and tags of 2,000,000 characters of text,
// the memory a 200 MB upload adds while it streams to a local server, and the first page of a
// 200-page PDF as the preview's engine opens and draws it; 10,000 media of the gallery by month
// and a 50,000-character answer of the storage AI, each to its frame.
#include "core/api/vov_oda.h"
#include "features/drive/drive_ai_markdown.h"
#include "features/drive/drive_api.h"
#include "features/drive/drive_extract.h"
#include "features/drive/drive_gallery_screen.h"
#include "features/drive/drive_screen_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QDateTime>
#include <QFile>
#include <QHostAddress>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QQuickItem>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

Json listingFiles(int count)
{
    Json files = Json::array();
    for (int i = 0; i < count; ++i)
        files.push_back({{"id", "f" + std::to_string(i)},
                         {"name", "Laporan " + std::to_string(i) + ".pdf"},
                         {"mime", "application/pdf"},
                         {"size", 1000 + i},
                         {"ownerId", "u1"},
                         {"ownerName", "Dewi"},
                         {"visibility", "workspace"},
                         {"status", "indexed"},
                         {"tags", {"laporan", "keuangan"}},
                         {"summary", "Ringkasan laporan bulanan gudang dan biaya operasional."},
                         {"updatedAt", "2026-03-01 08:00:00"}});
    return files;
}

// The answer alone: the request to the local server and the parse of its body.
void BM_ListingFetch(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::drive::DriveApi api(client);
    backend.onJson("GET", u"/drive/api/files"_s, 200,
                   {{"files", listingFiles(static_cast<int>(state.range(0)))}});
    for (auto _ : state) {
        const Json reply = velto::test::await(api.files({}));
        benchmark::DoNotOptimize(reply.size());
    }
}
BENCHMARK(BM_ListingFetch)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same answer through the browser to its next frame on screen: the difference to the fetch
// above is what the listing costs once its data is in.
void BM_ListingFirstFrame(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::drive::DriveApi api(client);
    velto::drive::DriveScreenState::useApi(&api);
    const Json full{{"files", listingFiles(static_cast<int>(state.range(0)))}, {"total", 5000}};
    const Json empty{{"files", Json::array()}, {"total", 0}};
    bool big = false;
    backend.on("GET", u"/drive/api/files"_s,
               [&](const auto &, velto::test::Responder r) { r.json(200, big ? full : empty); });
    backend.onJson("GET", u"/drive/api/folders"_s, 200, {{"folders", Json::array()}});
    auto *screen = new velto::drive::DriveScreenState;
    {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveBrowserBody.qml"_s),
                                          QSize(1280, 900),
                                          {{u"drive"_s, QVariant::fromValue(screen)}});
        if (!window.screen()) {
            state.SkipWithError("the browser did not load");
            velto::drive::DriveScreenState::useApi(nullptr);
            return;
        }
        velto::test::await(screen->load(false, true));
        window.nextFrame();
        for (auto _ : state) {
            big = true;
            velto::test::await(screen->load(false, true));
            window.nextFrame();
            state.PauseTiming();
            big = false;
            velto::test::await(screen->load(false, true));
            window.nextFrame();
            state.ResumeTiming();
        }
    }
    delete screen;
    velto::drive::DriveScreenState::useApi(nullptr);
}
BENCHMARK(BM_ListingFirstFrame)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the parsed answer in hand to the next frame: what the browser adds once the data is in.
void BM_ListingAfterData(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::drive::DriveApi api(client);
    velto::drive::DriveScreenState::useApi(&api);
    const Json full{{"files", listingFiles(static_cast<int>(state.range(0)))}, {"total", 5000}};
    const Json empty{{"files", Json::array()}, {"total", 0}};
    auto *screen = new velto::drive::DriveScreenState;
    {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveBrowserBody.qml"_s),
                                          QSize(1280, 900),
                                          {{u"drive"_s, QVariant::fromValue(screen)}});
        if (!window.screen()) {
            state.SkipWithError("the browser did not load");
            velto::drive::DriveScreenState::useApi(nullptr);
            return;
        }
        screen->showListing(empty, {}, false);
        window.nextFrame();
        for (auto _ : state) {
            state.PauseTiming();
            Json answer = full;
            state.ResumeTiming();
            screen->showListing(std::move(answer), {}, false);
            window.nextFrame();
            state.PauseTiming();
            screen->showListing(empty, {}, false);
            window.nextFrame();
            state.ResumeTiming();
        }
    }
    delete screen;
    velto::drive::DriveScreenState::useApi(nullptr);
}
BENCHMARK(BM_ListingAfterData)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Extraction(benchmark::State &state)
{
    QString text;
    const QString sentence =
        u"Rapat anggaran gudang membahas jadwal pindahan dan biaya operasional kuartal. "_s;
    while (text.size() < state.range(0))
        text += sentence;
    text.truncate(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::drive::deriveLocalMetadata(text, u"catatan.txt"_s));
}
BENCHMARK(BM_Extraction)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

void BM_UploadMemory(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"besar.bin"_s);
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray block(1024 * 1024, 'x');
        for (int i = 0; i < state.range(0); ++i)
            file.write(block);
    }
    // A server that reads and drops the body, so that only the client's memory is counted.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket *socket = server.nextPendingConnection();
        auto header = std::make_shared<QByteArray>();
        auto left = std::make_shared<qint64>(-1);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, header, left] {
            if (*left < 0) {
                *header += socket->readAll();
                const qsizetype end = header->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const qsizetype at = header->toLower().indexOf("content-length:");
                *left = header->mid(at + 15, header->indexOf('\r', at) - at - 15)
                            .trimmed()
                            .toLongLong() -
                        (header->size() - end - 4);
            } else {
                *left -= socket->readAll().size();
            }
            if (*left <= 0)
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 2\r\nConnection: close\r\n\r\n{}");
        });
    });
    velto::core::VovOda client(u"http://127.0.0.1:"_s + QString::number(server.serverPort()) +
                               u"/v1"_s);
    velto::drive::DriveApi api(client);
    for (auto _ : state) {
        const long before = velto::bench::residentKb();
        long peak = before;
        velto::test::await(
            api.upload(path, u"besar.bin"_s, u"/"_s, u"one_1_a"_s, u"workspace"_s,
                       [&](double) { peak = std::max(peak, velto::bench::residentKb()); }));
        state.counters["growth_mb"] = double(peak - before) / 1024.0;
    }
}
BENCHMARK(BM_UploadMemory)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// A PDF of the given pages, each with a heading and a block of text, as a scanned report would
// not be but a written one is.
void writeBenchPdf(const QString &path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(150);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(QRect(100, 100, 1000, 80),
                         u"Laporan halaman "_s + QString::number(page + 1));
        for (int line = 0; line < 40; ++line)
            painter.drawText(QRect(100, 220 + line * 36, 1000, 36),
                             u"Rapat anggaran gudang membahas jadwal pindahan dan biaya."_s);
    }
}

void BM_PdfFirstPage(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"laporan.pdf"_s);
    writeBenchPdf(path, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QPdfDocument document;
        document.load(path);
        const QSizeF points = document.pagePointSize(0);
        // The page as the preview draws it on a 1280-wide window.
        const QImage image = document.render(
            0, QSize(1000, static_cast<int>(1000 * points.height() / points.width())));
        benchmark::DoNotOptimize(image.constBits());
        state.counters["pages"] = document.pageCount();
    }
}
BENCHMARK(BM_PdfFirstPage)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// Media over many months, newest first, as the gallery's answer brings them.
Json galleryMedia(int count)
{
    Json files = Json::array();
    const QDateTime start(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        const QString at = start.addSecs(-3600LL * 7 * i).toString(Qt::ISODate);
        files.push_back({{"id", "m" + std::to_string(i)},
                         {"name", "foto" + std::to_string(i) + ".jpg"},
                         {"mime", i % 9 == 0 ? "video/mp4" : "image/jpeg"},
                         {"createdAt", at.toStdString()},
                         {"metadata", {{"capturedAt", at.toStdString()}}}});
    }
    return files;
}

// 10,000 media grouped by month, from the answer in hand to the gallery's next frame.
void BM_GalleryAfterData(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::drive::DriveApi api(client);
    velto::drive::DriveApi::setInstance(&api);
    backend.onJson("GET", u"/drive/api/galleries"_s, 200, {{"galleries", Json::array()}});
    backend.onJson("GET", u"/drive/api/gallery/media"_s, 200, {{"files", Json::array()}});
    const Json all = galleryMedia(static_cast<int>(state.range(0)));
    {
        velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveGalleryScreen.qml"_s),
                                          QSize(1280, 900));
        auto *gallery = window.find<velto::drive::DriveGalleryState>(u"driveGalleryState"_s);
        if (!gallery) {
            state.SkipWithError("the gallery did not load");
            velto::drive::DriveApi::setInstance(nullptr);
            return;
        }
        velto::bench::ScreenWindow::settle(300);
        for (auto _ : state) {
            state.PauseTiming();
            std::vector<Json> media(all.begin(), all.end());
            state.ResumeTiming();
            gallery->showMedia(std::move(media));
            window.nextFrame();
            state.PauseTiming();
            gallery->showMedia({});
            window.nextFrame();
            state.ResumeTiming();
        }
    }
    velto::drive::DriveApi::setInstance(nullptr);
}
BENCHMARK(BM_GalleryAfterData)->Arg(10'000)->Unit(benchmark::kMillisecond)->UseRealTime();

QString longAiAnswer(qsizetype size)
{
    QString answer;
    for (int i = 0; answer.size() < size; ++i)
        answer += (i % 12 == 0 ? u"## Bagian "_s + QString::number(i) + u"\n"_s : QString()) +
                  u"- **Poin** "_s + QString::number(i) +
                  u": isi dokumen dengan `kode` dan *catatan* yang cukup panjang untuk satu "
                  u"baris penuh di layar.\n"_s;
    answer.truncate(size);
    return answer;
}

// A 50,000-character answer of the storage AI in its light markdown, drawn to the next frame
// (complete=0: the frame that shows it, its first part; complete=1: every frame until all of it
// is in).
void BM_AiAnswerFrame(benchmark::State &state)
{
    const QString answer = longAiAnswer(state.range(0));
    const bool whole = state.range(1) != 0;
    velto::bench::ScreenWindow window(QUrl(u"qrc:/qt/qml/Velto/Drive/DriveAiMarkdown.qml"_s),
                                      QSize(760, 900));
    auto *writer =
        window.screen() ? window.screen()->findChild<velto::drive::DriveAiWriter *>() : nullptr;
    if (!writer) {
        state.SkipWithError("the renderer did not load");
        return;
    }
    window.nextFrame();
    int frames = 0;
    velto::bench::SwapClock clock(window);
    double swappedMs = 0;
    for (auto _ : state) {
        clock.arm();
        window.screen()->setProperty("source", answer);
        window.nextFrame();
        swappedMs += clock.stop();
        ++frames;
        // The rest is written once the first frame is shown; the frame after draws it.
        while (whole && !writer->complete()) {
            window.nextFrame();
            ++frames;
        }
        if (whole) {
            window.nextFrame();
            ++frames;
        }
        state.PauseTiming();
        window.screen()->setProperty("source", QString());
        window.nextFrame();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["first_frame_swapped_ms"] =
        benchmark::Counter(swappedMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AiAnswerFrame)
    ->Args({50'000, 0})
    ->Args({50'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
