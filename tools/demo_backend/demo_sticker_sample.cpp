#include "tools/demo_backend/demo_stickers.h"

#include "tests/support/zip_in_memory.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

// One demo picture as a 512 × 512 WebP sticker, its tint marking which copy it is.
QByteArray demoStickerWebp(const QString &png, int index)
{
    QImage canvas(512, 512, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    const QImage picture(png);
    if (!picture.isNull())
        painter.drawImage(QRect(56, 56, 400, 400), picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((index * 37) % 360, 160, 230));
    painter.drawEllipse(QRect(16, 16, 72, 72));
    painter.end();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(80);
    writer.write(canvas);
    return out;
}

// Whether every output is there and none is older than a source (a missing source counts as
// new: the sample is then written again, as it always was).
bool sampleStands(const QStringList &outputs, const QStringList &sources)
{
    QDateTime newest;
    for (const QString &source : sources) {
        const QFileInfo info(source);
        if (!info.exists())
            return false;
        newest = std::max(newest, info.lastModified());
    }
    return std::all_of(outputs.begin(), outputs.end(), [&](const QString &output) {
        const QFileInfo info(output);
        return info.exists() && info.lastModified() >= newest;
    });
}

} // namespace

QByteArray demoStickerArchive(const QString &dataDir, int count)
{
    const QDir dir(dataDir);
    const QStringList pictures{u"sticker_jempol.png"_s,   u"sticker_hati.png"_s,
                               u"sticker_tawa.png"_s,     u"sticker_kopi.png"_s,
                               u"sticker_semangat.png"_s, u"sticker_terima_kasih.png"_s};
    std::vector<std::pair<QByteArray, QByteArray>> entries{
        {"title.txt", "\xEF\xBB\xBFStiker Kantor Demo\n"},
        {"author.txt", "Tim VELTO"},
        {"tray.png", "tray"},
    };
    for (int i = 0; i < count; ++i)
        entries.emplace_back(u"stiker_%1.webp"_s.arg(i + 1, 3, 10, QChar(u'0')).toUtf8(),
                             demoStickerWebp(dir.filePath(pictures[i % pictures.size()]), i));
    return velto::test::zipInMemory(entries);
}

QString demoStickerSamplesDir()
{
    return QDir::tempPath() + u"/velto-demo-stiker"_s;
}

void demoWriteStickerSample(const QString &dataDir)
{
    const QString folder = demoStickerSamplesDir();
    const QString archive = folder + u"/stiker-kantor.wastickers"_s;
    // A sticker folder as the messaging app keeps it: five stickers, one of them twice, and a
    // file that only claims to be one.
    const QDir dir(dataDir);
    const QString stickers = folder + u"/WhatsApp Stickers"_s;
    const QStringList pictures{u"sticker_jempol.png"_s, u"sticker_hati.png"_s,
                               u"sticker_tawa.png"_s, u"sticker_kopi.png"_s,
                               u"sticker_semangat.png"_s};
    QStringList names;
    for (int i = 0; i < pictures.size(); ++i)
        names.push_back(u"STK-2026%1.webp"_s.arg(i + 1, 4, 10, QChar(u'0')));
    names << u"STK-salinan.webp"_s << u"catatan.webp"_s;

    // Every walk starts a back-end, and encoding these pictures was half of a start's processor
    // time: a sample written by an earlier start stands while each of its files is newer than
    // the pictures and the program that made it.
    QStringList outputs{archive};
    for (const QString &name : names)
        outputs.push_back(stickers + u'/' + name);
    QStringList sources;
    for (const QString &picture : pictures)
        sources.push_back(dir.filePath(picture));
    sources.push_back(dir.filePath(u"sticker_terima_kasih.png"_s));
    if (QCoreApplication::instance())
        sources.push_back(QCoreApplication::applicationFilePath());
    if (sampleStands(outputs, sources))
        return;

    QDir().mkpath(folder);
    QSaveFile file(archive);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(demoStickerArchive(dataDir, 8));
        file.commit();
    }
    QDir().mkpath(stickers);
    std::vector<std::pair<QString, QByteArray>> files;
    for (int i = 0; i < pictures.size(); ++i)
        files.emplace_back(names[i], demoStickerWebp(dir.filePath(pictures[i]), i + 20));
    files.emplace_back(names[pictures.size()], files.front().second);
    files.emplace_back(names[pictures.size() + 1], QByteArray("bukan gambar"));
    for (const auto &[name, bytes] : files) {
        QSaveFile out(stickers + u'/' + name);
        if (out.open(QIODevice::WriteOnly)) {
            out.write(bytes);
            out.commit();
        }
    }
}

} // namespace velto::demo
