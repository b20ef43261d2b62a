/*
 * Produces the pictures and clips of the demo posts in code, so no media files are needed, and
 * sends bytes with support for partial requests. Both generators keep their results in static
 * tables keyed by their arguments, so the cost is paid on the first request and later ones get the
 * same bytes. The tables have no lock, so calls must come from one thread.
 */
#include "tools/demo_backend/demo_social.h"

#include "tests/support/fake_backend.h"
#include "tools/demo_backend/demo_voice.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

namespace velto::demo {

// The result depends on the arguments alone, which makes caching sound. The index must not be
// negative, as it selects from the colour table, and the height must be above zero.
QByteArray demoSocialPhoto(int index, int height)
{
    static QHash<int, QByteArray> made;
    // Unique while heights stay below 10000: index 1 at 1350 gives 11350, index 6 gives 61350.
    const int key = index * 10000 + height;
    if (const auto it = made.constFind(key); it != made.constEnd())
        return *it;
    static const QColor tones[][2] = {
        {QColor(0x0b, 0x72, 0x5f), QColor(0x0b, 0xb5, 0x8e)},
        {QColor(0xea, 0x4a, 0x1f), QColor(0xf6, 0xb2, 0x3c)},
        {QColor(0x24, 0x56, 0xa5), QColor(0x6b, 0x3f, 0xa0)},
        {QColor(0x8f, 0x65, 0x35), QColor(0xe0, 0xc0, 0x8a)},
        {QColor(0x1f, 0x8a, 0x5b), QColor(0x2a, 0x9d, 0xd8)},
        {QColor(0xc1, 0x35, 0x6f), QColor(0xff, 0x9a, 0x8b)},
    };
    // Index 7 shares its colours with index 1; the shapes below still differ because they use the
    // full index.
    const auto &pair = tones[index % 6];
    QImage image(1080, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 1080, height);
    ground.setColorAt(0, pair[0]);
    ground.setColorAt(1, pair[1]);
    painter.fillRect(image.rect(), ground);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A few soft shapes so that each picture reads as a scene of its own.
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(QColor(255, 255, 255, 28 + 10 * i));
        // Used as a radius, from 180 to 439. For index 1 the first circle gets 180 + 37 = 217.
        const int size = 180 + ((index * 37 + i * 91) % 260);
        painter.drawEllipse(QPoint((index * 173 + i * 211) % 1080, (index * 97 + i * 157) % height),
                            size, size);
    }
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawRect(0, height * 2 / 3, 1080, height / 3);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 82);
    made.insert(key, bytes);
    return bytes;
}

// Pattern and tone both follow the index: clip 1 shows "smpte" with a 440 Hz tone, clip 2
// "circular" with 550 Hz.
QByteArray demoSocialClip(int index)
{
    static QHash<int, QByteArray> made;
    if (const auto it = made.constFind(index); it != made.constEnd())
        return *it;
    static const char *patterns[] = {"ball", "smpte", "circular", "pinwheel"};
    // Six seconds at 24 frames, made as fast as the encoder runs.
    const QByteArray description =
        QByteArray("webmmux name=mux ! filesink name=sink videotestsrc pattern=") +
        patterns[index % 4] +
        " num-buffers=144 ! video/x-raw,width=360,height=640,framerate=24/1 ! vp8enc deadline=1 "
        "keyframe-max-dist=24 ! mux. audiotestsrc wave=sine freq=" +
        QByteArray::number(330 + 110 * index) +
        " volume=0.2 samplesperbuffer=1764 num-buffers=150 ! audioconvert ! audioresample ! "
        "audio/x-raw,rate=44100,channels=2 ! vorbisenc ! mux.";
    const QByteArray bytes = demoEncodeMedia(description, QStringLiteral("reel.webm"), 30);
    // A failure is not stored, so the next request tries again.
    if (!bytes.isEmpty())
        made.insert(index, bytes);
    return bytes;
}

void answerRanged(const test::RecordedRequest &request, test::Responder r, const QByteArray &bytes,
                  const QByteArray &type)
{
    // Accepts one range only; a list of ranges does not match and gets the whole content with 200.
    static const QRegularExpression range(QStringLiteral("^bytes=(\\d*)-(\\d*)$"));
    const auto match = range.match(QString::fromLatin1(request.header("range")).trimmed());
    r.addHeader("Accept-Ranges", "bytes");
    if (!match.hasMatch() || bytes.isEmpty())
        return r.bytes(200, bytes, type);
    const qint64 size = bytes.size();
    qint64 first = match.captured(1).isEmpty() ? -1 : match.captured(1).toLongLong();
    qint64 last = match.captured(2).isEmpty() ? size - 1 : match.captured(2).toLongLong();
    // For 1000 bytes, "bytes=-200" becomes 800 to 999; asking for more than there is starts at 0.
    if (first < 0) {
        // "bytes=-n": the last n bytes.
        first = std::max<qint64>(0, size - last);
        last = size - 1;
    }
    last = std::min(last, size - 1);
    if (first > last || first >= size) {
        r.addHeader("Content-Range", "bytes */" + QByteArray::number(size));
        return r.bytes(416, {}, type);
    }
    r.addHeader("Content-Range", "bytes " + QByteArray::number(first) + "-" +
                                     QByteArray::number(last) + "/" + QByteArray::number(size));
    // Both ends are inclusive, hence the + 1: 0-499 is 500 bytes.
    r.bytes(206, bytes.mid(first, last - first + 1), type);
}

} // namespace velto::demo
