/*
 * Draws sample photos into a folder and answers the recognition route with fixed text.
 * kDemoScanLines links the two: the sample pages show its words as ink bars, and the answer lays
 * out the same words as boxes scaled to the uploaded image. Of that image only the width and
 * height matter, not what it shows. The samples are written before the route is registered.
 */
#include "tools/demo_backend/demo_scan.h"

#include "tests/support/fake_backend.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QStringList>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

using Json = nlohmann::ordered_json;

// The lines printed on the sample page; the recognition answers them for a page of that shape.
const QStringList kDemoScanLines{u"SURAT KETERANGAN"_s, u"Nomor: 041/VD/XII/2026"_s,
                                 u"Yang bertanda tangan di bawah ini menerangkan"_s,
                                 u"bahwa karyawan tersebut benar bekerja di kantor kami."_s,
                                 u"Jakarta, 19 Desember 2026"_s};

// Both shapes are in the pixels of the painter's image. Nothing clips the bars to the outline, so
// the caller has to choose a textBox that lies inside it.
void demoScanDrawPage(QPainter &p, const QPolygonF &outline, const QRectF &textBox)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 236, 228));
    p.drawPolygon(outline);
    // The back-end runs without a font system: words are drawn as ink bars of their length.
    const double lineH = textBox.height() / 7;
    // A line takes a seventh of the box, so the five lines leave the last two sevenths empty.
    double y = textBox.top();
    for (const QString &line : kDemoScanLines) {
        double x = textBox.left();
        for (const QString &word : line.split(u' ')) {
            // A character takes 1.8% of the box width and a gap 2%. The longest line, 46
            // characters in 8 words, needs 0.828 + 7 × 0.02 = 0.968 of the width, so a noticeably
            // longer one would run out of the box.
            const double w = textBox.width() * 0.018 * word.size();
            p.fillRect(QRectF(x, y, w, lineH * 0.35), QColor(30, 30, 40));
            x += w + textBox.width() * 0.02;
        }
        y += lineH;
    }
}

// A code on a white label lying on a desk.
void demoScanWriteCode(const QString &path, ZXing::BarcodeFormat format, const std::string &text,
                       int w, int h)
{
    const ZXing::BitMatrix bits = ZXing::MultiFormatWriter(format).encode(text, w, h);
    // Each side gets 120 pixels: 60 of desk and 60 of white label, the quiet zone a reader needs
    // around a code. A matrix 360 wide gives a label of 480 in an image of 600.
    QImage image(bits.width() + 240, bits.height() + 240, QImage::Format_RGB888);
    image.fill(QColor(72, 64, 58));
    QPainter p(&image);
    p.fillRect(QRect(60, 60, bits.width() + 120, bits.height() + 120), Qt::white);
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            if (bits.get(x, y))
                p.fillRect(x + 120, y + 120, 1, 1, Qt::black);
    p.end();
    image.save(path, "PNG");
}

// Both sides of a fictional identity card, each photographed on a desk.
void demoScanWriteCard(const QString &dir)
{
    for (int side = 0; side < 2; ++side) {
        QImage photo(1400, 1000, QImage::Format_RGB888);
        photo.fill(QColor(58, 50, 44));
        QPainter p(&photo);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card(270, 240, 856, 540);
        p.setPen(Qt::NoPen);
        p.setBrush(side == 0 ? QColor(178, 214, 236) : QColor(226, 232, 238));
        p.drawRoundedRect(card, 28, 28);
        p.setBrush(QColor(40, 60, 110));
        p.drawRect(QRectF(card.left(), card.top() + 30, card.width(), 60));
        // Only side 0 has this block, which begins 606 pixels from the card's left edge. The bars
        // of that side start at 50 and are at most 420 long, so they end at 470 and stay clear of
        // it.
        if (side == 0)
            p.fillRect(QRectF(card.right() - 250, card.top() + 130, 190, 250),
                       QColor(120, 130, 150));
        // Lines of text as ink bars: the back-end runs without a font system.
        for (int i = 0; i < 6; ++i)
            p.fillRect(QRectF(card.left() + 50, card.top() + 140 + i * 55,
                              (side == 0 ? 420 : 700) - i * 30, 18),
                       QColor(30, 30, 40));
        p.end();
        photo.save(dir + (side == 0 ? u"/ktp-depan.jpg"_s : u"/ktp-belakang.jpg"_s), "JPEG", 90);
    }
}

void demoScanWriteSamples(const QString &dir)
{
    // QImage::save does not create folders, so the folder has to exist before the first sample is
    // saved.
    QDir().mkpath(dir);
    // A page, a little turned, on a dark textured desk.
    QImage desk(1600, 1200, QImage::Format_RGB888);
    desk.fill(QColor(52, 44, 38));
    {
        // The inner block destroys the painter before the finished image is saved.
        QPainter p(&desk);
        p.setRenderHint(QPainter::Antialiasing);
        // The fixed seed repeats the same speckles from run to run.
        QRandomGenerator rng(11);
        for (int i = 0; i < 6000; ++i) {
            // v runs from 40 to 69, so the darkest channel, v - 12, never drops below 28.
            const int v = 40 + int(rng.bounded(30));
            p.fillRect(int(rng.bounded(1600)), int(rng.bounded(1200)), 4, 4,
                       QColor(v, v - 6, v - 12));
        }
        demoScanDrawPage(p, QPolygonF({{330, 110}, {1240, 170}, {1200, 1110}, {290, 1060}}),
                         QRectF(420, 300, 700, 600));
    }
    desk.save(dir + u"/halaman-di-meja.jpg"_s, "JPEG", 90);
    // An open book: two pages side by side.
    QImage book(1800, 1200, QImage::Format_RGB888);
    book.fill(QColor(60, 60, 66));
    {
        QPainter p(&book);
        p.setRenderHint(QPainter::Antialiasing);
        demoScanDrawPage(p, QPolygonF({{150, 150}, {900, 130}, {900, 1080}, {160, 1060}}),
                         QRectF(220, 300, 600, 560));
        demoScanDrawPage(p, QPolygonF({{900, 130}, {1650, 150}, {1640, 1060}, {900, 1080}}),
                         QRectF(960, 300, 600, 560));
        // The fold: a shadow that deepens towards the binding, as on a real spread.
        QLinearGradient shadow(850, 0, 950, 0);
        // The outer stops are fully transparent, so the shadow fades out on both pages and is
        // darkest at x = 900, the edge the two outlines share.
        shadow.setColorAt(0, QColor(238, 236, 228, 0));
        shadow.setColorAt(0.5, QColor(70, 68, 64));
        shadow.setColorAt(1, QColor(238, 236, 228, 0));
        p.fillRect(QRectF(850, 135, 100, 940), shadow);
    }
    book.save(dir + u"/buku-terbuka.jpg"_s, "JPEG", 90);
    demoScanWriteCard(dir);
    demoScanWriteCode(dir + u"/kode-qr.png"_s, ZXing::BarcodeFormat::QRCode,
                      "https://velto.example/pindai/contoh", 360, 360);
    // The last digit is the EAN-13 check digit: 37 + 3 × 34 = 139, and 1 brings it to 140.
    // Changing another digit calls for a new one.
    demoScanWriteCode(dir + u"/kode-batang.png"_s, ZXing::BarcodeFormat::EAN13, "8991234567891",
                      480, 180);
}

// The words of the sample text laid out over an image of w × h pixels.
Json demoScanPage(int w, int h)
{
    Json words = Json::array();
    QStringList all;
    double y = h * 0.2;
    for (const QString &line : kDemoScanLines) {
        double x = w * 0.1;
        const double wordH = h * 0.035;
        for (const QString &word : line.split(u' ')) {
            // Sizes are fractions of the image. At a width of 1000 the first word, "SURAT", starts
            // at 100 and is about 65 wide, and the next starts near 177.
            const double wordW = w * 0.013 * word.size();
            // x and y add up as doubles and are cut to whole pixels only here, so rounding does
            // not build up along a line.
            words.push_back({{"t", word.toStdString()},
                             {"x", int(x)},
                             {"y", int(y)},
                             {"w", int(wordW)},
                             {"h", int(wordH)}});
            x += wordW + w * 0.012;
        }
        all << line;
        y += h * 0.09;
    }
    // The words form one flat list; line breaks appear only in the text.
    return {{"text", all.join(u'\n').toStdString()}, {"words", words}};
}

} // namespace

// The reference is to a constant of this namespace, so callers may keep it while the program runs.
const QStringList &demoScanLines()
{
    return kDemoScanLines;
}

QString demoScanSamplesDir()
{
    return QDir::tempPath() + u"/velto-demo-pindaian"_s;
}

void installDemoScan(test::FakeBackend &backend, const QString &samplesDir)
{
    demoScanWriteSamples(samplesDir);
    backend.on("POST", u"/pdf/ocr-image"_s,
               [](const test::RecordedRequest &req, test::Responder r) {
                   Json pages = Json::array();
                   for (const auto &part : req.multipart()) {
                       // Other form fields are skipped. Each "file" part adds one page in the
                       // order sent, and a form without any gives an empty list with status 200.
                       if (part.name != "file")
                           continue;
                       const QImage image = QImage::fromData(part.data);
                       // One unreadable image fails the whole request with 422, and pages already
                       // built for earlier parts are dropped.
                       if (image.isNull()) {
                           qWarning("demo ocr: unreadable part %s (%lld bytes, %s)",
                                    part.filename.constData(), qlonglong(part.data.size()),
                                    part.data.left(4).toHex().constData());
                           r.json(422, {{"error", "Gambar tidak dapat dibaca."}});
                           return;
                       }
                       pages.push_back(demoScanPage(image.width(), image.height()));
                   }
                   r.json(200, {{"pages", pages}});
               });
}

} // namespace velto::demo
