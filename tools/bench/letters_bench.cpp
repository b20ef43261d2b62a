// The letters' heavy paths (run by hand: build/bin/letters_bench): the SHA-256 of a 50 MB PDF and
// the memory it adds, a 50 MB attachment upload and the peak memory it adds, the first page of a
// 200-page PDF from open to image, one page rendered at 300 dpi, a 5,000-letter list from its
// answer to its next frame on screen, the QR code of a letter read from a 1280x720 camera frame as
// the verification scanner reads it, and a stamp's preview from the last byte of its answer to the
// frame that shows it.
#include "core/api/vov_oda.h"
#include "core/scan/barcode_reader.h"
#include "features/center/core/center_api.h"
#include "features/center/letters/letter_pdf.h"
#include "features/center/letters/letters_common.h"
#include "features/center/letters/letters_screen_state.h"
#include "features/center/letters/stamp_designer_state.h"
#include "tests/support/await.h"
#include "tests/support/fake_backend.h"
#include "tools/bench/screen_bench.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QQuickItem>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <fstream>
#include <string>

using namespace Qt::Literals::StringLiterals;
using velto::core::Json;

namespace {

// A letter-like A4 PDF of the pages given, each with a heading and a few paragraphs of text.
QString writePdf(const QTemporaryDir &dir, int pages)
{
    const QString path = dir.filePath(u"surat-%1.pdf"_s.arg(pages));
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.setFont(QFont(u"DejaVu Sans"_s, 14));
        painter.drawText(200, 300, u"Surat %1 halaman %2"_s.arg(pages).arg(page + 1));
        painter.setFont(QFont(u"DejaVu Sans"_s, 10));
        for (int line = 0; line < 40; ++line)
            painter.drawText(
                200, 500 + line * 70,
                u"Dengan hormat, bersama ini kami sampaikan baris %1 dari isi surat."_s.arg(line +
                                                                                            1));
        painter.drawRect(200, 3200, 600, 200);
    }
    return path;
}

void BM_Sha256(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"besar.pdf"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no temporary file");
            return;
        }
        QByteArray block(1024 * 1024, '\0');
        for (int i = 0; i < state.range(0); ++i) {
            block.fill(static_cast<char>(i));
            file.write(block);
        }
    }
    long growth = 0;
    for (auto _ : state) {
        const long before = velto::bench::residentKb();
        benchmark::DoNotOptimize(velto::center::letters::sha256OfPath(path));
        growth = std::max(growth, velto::bench::residentKb() - before);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_Sha256)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A peer that takes an upload and throws its bytes away as they arrive, then answers success:
// what the upload costs in memory is then the client's alone.
class UploadSink
{
public:
    UploadSink()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
    }
    [[nodiscard]] QString baseUrl() const
    {
        return u"http://127.0.0.1:"_s + QString::number(m_server.serverPort()) + u"/v1"_s;
    }

private:
    static void serve(QTcpSocket *socket)
    {
        auto head = std::make_shared<QByteArray>();
        auto left = std::make_shared<qint64>(-1);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, head, left] {
            if (*left < 0) {
                head->append(socket->readAll());
                const qsizetype end = head->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const qsizetype at = head->toLower().indexOf("content-length:");
                const qsizetype eol = head->indexOf("\r\n", at);
                *left = at < 0 ? 0 : head->mid(at + 15, eol - at - 15).trimmed().toLongLong();
                *left -= head->size() - (end + 4);
                head->clear();
            } else {
                *left -= socket->readAll().size();
            }
            if (*left <= 0) {
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 16\r\nConnection: close\r\n\r\n"
                              "{\"success\":true}");
                socket->disconnectFromHost();
            }
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    QTcpServer m_server;
};

using velto::bench::peakKb;
using velto::bench::resetPeak;

void BM_Upload(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"lampiran-besar.pdf"_s);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("no temporary file");
            return;
        }
        QByteArray block(1024 * 1024, '\0');
        for (int i = 0; i < state.range(0); ++i) {
            block.fill(static_cast<char>(i));
            file.write(block);
        }
    }
    UploadSink sink;
    velto::core::VovOda client(sink.baseUrl());
    velto::center::CenterApi api(client);
    long growth = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = peakKb();
        std::vector<std::pair<QString, QString>> files{{u"file"_s, path}};
        benchmark::DoNotOptimize(
            velto::test::await(api.upload(u"/letters/1/attachments"_s, files)));
        growth = std::max(growth, peakKb() - before);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024 * 1024);
    state.counters["peak_growth_kb"] = static_cast<double>(growth);
}
BENCHMARK(BM_Upload)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// From opening the file to the first page's image at the size the viewer shows it (1280 wide).
void BM_FirstPageOf200(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writePdf(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QPdfDocument document;
        document.load(path);
        const QSizeF points = document.pagePointSize(0);
        const QSize size(1280, qRound(1280 * points.height() / points.width()));
        const QImage image = document.render(0, size);
        if (image.isNull() || document.pageCount() != state.range(0))
            state.SkipWithError("the PDF did not render");
    }
}
BENCHMARK(BM_FirstPageOf200)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

// One page of an open document at 300 dpi (A4: 2480 x 3508 pixels).
void BM_PageAt300Dpi(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = writePdf(dir, 4);
    QPdfDocument document;
    document.load(path);
    const QSizeF points = document.pagePointSize(1);
    const QSize size = (points * 300.0 / 72.0).toSize();
    for (auto _ : state) {
        const QImage image = document.render(1, size);
        if (image.isNull())
            state.SkipWithError("the page did not render");
    }
    state.counters["width"] = size.width();
    state.counters["height"] = size.height();
}
BENCHMARK(BM_PageAt300Dpi)->Unit(benchmark::kMillisecond)->UseRealTime();

Json letterRows(int count)
{
    Json rows = Json::array();
    const char *statuses[] = {"draft", "review", "signing", "signed", "sent", "archived"};
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", std::to_string(1000 + i)},
                        {"direction", "out"},
                        {"status", statuses[i % 6]},
                        {"letter_number", std::to_string(i + 1) + "/UND/XII/2026"},
                        {"subject", "Undangan rapat koordinasi " + std::to_string(i)},
                        {"counterparty_name", "Seluruh kepala divisi"},
                        {"letter_date", "2026-12-01"},
                        {"letter_type_name", "Surat Undangan"},
                        {"confidentiality", i % 7 == 0 ? "rahasia" : "biasa"},
                        {"created_by_name", "Rina Contoh"}});
    return rows;
}

// Runs one list benchmark: `frame` says whether the list waits for its frame on screen after
// the answer is in. The difference between the two runs is what the list costs once its data is
// in.
void listRun(benchmark::State &state, bool frame)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::center::CenterApi api(client);
    const Json full{{"success", true},
                    {"data", letterRows(static_cast<int>(state.range(0)))},
                    {"meta", {{"total", state.range(0)}}}};
    const Json empty{{"success", true}, {"data", Json::array()}, {"meta", {{"total", 0}}}};
    bool big = false;
    backend.on("GET", u"/center/api/v1/letters"_s,
               [&](const auto &, velto::test::Responder r) { r.json(200, big ? full : empty); });
    // The tab inside a host item, as the letters screen holds it: its rows are components bound
    // to the tab's own file, which a tab made the window's root could not create.
    QTemporaryDir dir;
    QFile host(dir.filePath(u"ListHost.qml"_s));
    if (!host.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no temporary file");
        return;
    }
    host.write("import QtQuick\nimport Velto.Center.Letters\n"
               "Item {\n    id: host\n    required property var tab\n"
               "    LetterListTab { anchors.fill: parent; tab: host.tab; incoming: false }\n}\n");
    host.close();
    auto *tab = new velto::center::letters::LetterListState(api, u"out"_s);
    {
        velto::bench::ScreenWindow window(QUrl::fromLocalFile(host.fileName()), QSize(1280, 900),
                                          {{u"tab"_s, QVariant::fromValue(tab)}});
        if (!window.screen()) {
            state.SkipWithError("the list did not load");
            delete tab;
            return;
        }
        velto::test::await(tab->list()->refresh());
        window.nextFrame();
        for (auto _ : state) {
            big = true;
            velto::test::await(tab->list()->refresh());
            if (frame)
                window.nextFrame();
            state.PauseTiming();
            big = false;
            velto::test::await(tab->list()->refresh());
            window.nextFrame();
            state.ResumeTiming();
        }
    }
    delete tab;
}

void BM_LetterListFetch(benchmark::State &state)
{
    listRun(state, false);
}
BENCHMARK(BM_LetterListFetch)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LetterListFirstFrame(benchmark::State &state)
{
    listRun(state, true);
}
BENCHMARK(BM_LetterListFirstFrame)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 1280x720 camera-like frame: uneven grey noise with a letter's verification QR code, 220
// pixels wide, in the middle of the scan window of the desktop's landscape view.
QImage verifyFrame(const QRect &window)
{
    const std::string url =
        velto::center::letters::verificationUrlFor(u"VLT-502-P3MZ"_s).toStdString();
    const ZXing::BitMatrix bits =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setMargin(4).encode(url, 220, 220);
    QImage code(bits.width(), bits.height(), QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            code.setPixel(x, y, bits.get(x, y) ? qRgb(24, 24, 28) : qRgb(238, 236, 230));
    QImage frame(1280, 720, QImage::Format_RGB32);
    auto *random = QRandomGenerator::global();
    for (int y = 0; y < frame.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            const int v = 80 + (x * 70 / frame.width()) + int(random->bounded(40));
            line[x] = qRgb(v, v, v - 8);
        }
    }
    QPainter painter(&frame);
    painter.drawImage(window.center() - QPoint(code.width() / 2, code.height() / 2), code);
    return frame;
}

// The scan window of the verification camera on the 1280x720 view (withWindow), or the whole
// frame at its full size for comparison.
void qrRun(benchmark::State &state, bool withWindow)
{
    const QSize frameSize(1280, 720);
    const QSizeF view(1280, 720);
    const QRect window = velto::core::frameWindow(frameSize, view, velto::core::scanWindow(view));
    const QImage frame = verifyFrame(window);
    for (auto _ : state) {
        const QStringList codes =
            withWindow ? velto::core::readBarcodes(frame, window, velto::core::kScanFrameSide)
                       : velto::core::readBarcodes(frame);
        if (codes.isEmpty())
            state.SkipWithError("no code found");
        benchmark::DoNotOptimize(codes);
    }
}

void BM_VerifyQrScanWindow(benchmark::State &state)
{
    qrRun(state, true);
}
BENCHMARK(BM_VerifyQrScanWindow)->Unit(benchmark::kMillisecond);

void BM_VerifyQrWholeFrame(benchmark::State &state)
{
    qrRun(state, false);
}
BENCHMARK(BM_VerifyQrWholeFrame)->Unit(benchmark::kMillisecond);

// A stamp as the server renders it for the preview: an 80 mm round stamp at 6 px/mm.
QByteArray previewPng(QColor ink)
{
    QImage image(492, 492, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 14));
    painter.drawEllipse(QRectF(12, 12, 468, 468));
    painter.setPen(QPen(ink, 5));
    painter.drawEllipse(QRectF(90, 90, 312, 312));
    auto *random = QRandomGenerator::global();
    for (int i = 0; i < 3000; ++i)
        image.setPixel(int(random->bounded(492)), int(random->bounded(492)), qRgba(0, 0, 0, 0));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Lets the event loop run until done holds, for five seconds at the most.
bool spinUntil(const std::function<bool()> &done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// From the last byte of the preview's answer leaving the server to the frame that shows the
// picture in the designer (its decoding included); the pause before each request is not timed.
void BM_StampPreviewShown(benchmark::State &state)
{
    velto::test::FakeBackend backend;
    backend.listen();
    velto::core::VovOda client(backend.baseUrl());
    velto::center::CenterApi api(client);
    velto::center::CenterApi::setInstance(&api);
    // Each answer a picture unlike the one before, as a changed design draws.
    const QByteArray pngs[] = {previewPng(QColor(0x33, 0x34, 0x9C, 230)),
                               previewPng(QColor(0xC2, 0x20, 0x30, 230))};
    int answers = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 sent = 0;
    backend.on("POST", u"/center/api/v1/letters/stamps/preview"_s,
               [&](const auto &, velto::test::Responder r) {
                   r.bytes(200, pngs[answers++ % 2], "image/png");
                   sent = clock.nsecsElapsed();
               });
    backend.onJson("GET", u"/center/api/v1/letters/stamps/options"_s, 200,
                   {{"success", true}, {"data", {{"roles", Json::array()}}}});
    {
        velto::bench::ScreenWindow window(
            QUrl(u"qrc:/qt/qml/Velto/Center/Letters/StampDesignerScreen.qml"_s), QSize(1280, 900));
        auto *designer =
            window.find<velto::center::letters::StampDesignerState>(u"stampDesignerState"_s);
        auto *image = window.find<QQuickItem>(u"stampPreview"_s);
        if (!designer || !image) {
            state.SkipWithError("the designer did not load");
            velto::center::CenterApi::setInstance(nullptr);
            return;
        }
        // The preview the designer asks for when it opens.
        if (!spinUntil([&] { return !designer->previewSource().isEmpty(); })) {
            state.SkipWithError("the first preview did not come");
            velto::center::CenterApi::setInstance(nullptr);
            return;
        }
        int turn = 0;
        for (auto _ : state) {
            const QString previous = designer->previewSource();
            sent = 0;
            // A new ink each time: a change the designer sends after its pause.
            designer->choose(u"color"_s, turn++ % 2 == 0 ? u"red"_s : u"blue"_s);
            if (!spinUntil([&] {
                    return sent > 0 && designer->previewSource() != previous &&
                           image->property("status").toInt() == 1; // Image.Ready
                })) {
                state.SkipWithError("the preview did not show");
                break;
            }
            window.nextFrame();
            state.SetIterationTime(double(clock.nsecsElapsed() - sent) / 1e9);
        }
    }
    velto::center::CenterApi::setInstance(nullptr);
}
BENCHMARK(BM_StampPreviewShown)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    return velto::bench::runBenchmarks(argc, argv);
}
