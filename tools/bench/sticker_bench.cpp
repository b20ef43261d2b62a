// The sticker archive import against its time limit, through the import's own calls: reading
// the archive, the WebP header test and the SHA-1 digest of every sticker, and writing them out.
#include "features/chat/expression/wa_sticker_archive.h"
#include "tests/support/await.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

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
    qsizetype total = 4096;
    for (const auto &entry : entries)
        total += entry.second.size() + 512;
    QByteArray zip(total, '\0');
    size_t used = 0;
    archive *out = archive_write_new();
    archive_write_set_format_zip(out);
    archive_write_open_memory(out, zip.data(), static_cast<size_t>(zip.size()), &used);
    for (const auto &[name, data] : entries) {
        archive_entry *entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_size(entry, data.size());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_write_header(out, entry);
        archive_write_data(out, data.constData(), static_cast<size_t>(data.size()));
        archive_entry_free(entry);
    }
    archive_write_close(out);
    archive_write_free(out);
    zip.truncate(static_cast<qsizetype>(used));
    return zip;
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
