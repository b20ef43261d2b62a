// The sticker archive import against its time limit, through the import's own calls: reading
// the archive, the WebP header test and the SHA-1 digest of every sticker, and writing them out;
// and a 12-megapixel photo made into a sticker (decode, trim, box, the WebP ladder), as the
// studio's worker does it.
#include "features/chat/expression/sticker_picture.h"
#include "features/chat/expression/wa_sticker_archive.h"
#include "tests/support/await.h"
#include "tests/support/zip_in_memory.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// 300 distinct 512 × 512 WebP stickers in one archive, with a title and a tray picture.
QByteArray stickerBenchArchive(int count)
{
    std::vector<std::pair<QByteArray, QByteArray>> entries{{"title.txt", "Bangku Kantor"},
                                                           {"tray.png", "png"}};
    for (int i = 0; i < count; ++i) {
        QImage canvas(512, 512, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor::fromHsv((i * 13) % 360, 180, 220));
        painter.drawRoundedRect(QRect(40, 40, 432, 432), 80, 80);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(120);
        painter.setFont(font);
        painter.drawText(canvas.rect(), Qt::AlignCenter, QString::number(i));
        painter.end();
        QByteArray webp;
        QBuffer buffer(&webp);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "webp");
        writer.setQuality(80);
        writer.write(canvas);
        entries.emplace_back(QByteArray::number(i) + ".webp", webp);
    }
    return velto::test::zipInMemory(entries);
}

void BM_Import300StickerArchive(benchmark::State &state)
{
    const QByteArray zip = stickerBenchArchive(300);
    state.counters["archive_kib"] = double(zip.size()) / 1024;
    for (auto _ : state) {
        velto::chat::WaBundle bundle = velto::chat::extractWaStickers(zip);
        int still = 0;
        QStringList digests;
        for (const auto &[name, bytes] : bundle.files) {
            if (const auto animated = velto::chat::webpInfo(bytes); animated && !*animated)
                ++still;
            digests << velto::chat::stickerDigest(bytes);
        }
        const auto files = velto::test::await(velto::chat::writeTempStickers(bundle.files));
        if (files.size() != 300 || still != 300 || digests.removeDuplicates() != 0)
            state.SkipWithError("the archive did not give 300 distinct still stickers");
    }
}
BENCHMARK(BM_Import300StickerArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

// The control beside the import: bsdtar extracting the same archive into a new folder each
// round (its start-up counts, as the import's own folder and writes do).
void BM_BsdtarExtract300StickerArchive(benchmark::State &state)
{
    const QString bsdtar = QStandardPaths::findExecutable(u"bsdtar"_s);
    if (bsdtar.isEmpty()) {
        state.SkipWithError("bsdtar is not installed");
        return;
    }
    QTemporaryDir dir;
    QFile archive(dir.filePath(u"stickers.zip"_s));
    if (!archive.open(QIODevice::WriteOnly) || archive.write(stickerBenchArchive(300)) < 0) {
        state.SkipWithError("the archive could not be written");
        return;
    }
    archive.close();
    int round = 0;
    for (auto _ : state) {
        const QString into = dir.filePath(QString::number(round++));
        QDir().mkpath(into);
        if (QProcess::execute(bsdtar, {u"-xf"_s, archive.fileName(), u"-C"_s, into}) != 0)
            state.SkipWithError("bsdtar failed");
    }
}
BENCHMARK(BM_BsdtarExtract300StickerArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 4000 × 3000 JPEG photo with detail enough for the WebP ladder to work on.
QByteArray stickerBenchPhoto()
{
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    for (int band = 0; band < 60; ++band)
        painter.fillRect(0, band * 50, 4000, 50, QColor::fromHsv((band * 23) % 360, 160, 200));
    painter.setBrush(Qt::white);
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPoint((i * 397) % 4000, (i * 211) % 3000), 120, 90);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "jpg", 90);
    return jpeg;
}

void BM_TwelveMegapixelPhotoToSticker(benchmark::State &state)
{
    const QByteArray photo = stickerBenchPhoto();
    for (auto _ : state) {
        const QByteArray png = velto::chat::composeStickerPng(photo);
        const auto taken =
            velto::chat::chooseStickerBytes(png, 1'572'864, velto::chat::stickerWebp);
        state.counters["sticker_kib"] = double(taken.bytes.size()) / 1024;
        if (!taken.webp)
            state.SkipWithError("the photo did not become a WebP sticker");
    }
}
BENCHMARK(BM_TwelveMegapixelPhotoToSticker)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("TMPDIR", home.path().toUtf8());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
