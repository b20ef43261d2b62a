/*
 * Draws three sample pictures in code and saves them as JPEG files. A table pairs each file name
 * with a drawing function, and installDemoStudioSamples walks it, giving each function a painter
 * on a fresh white image and skipping files that already exist. The functions place things as
 * fractions of the size they are given and paint from back to front, so the order of their calls
 * decides what covers what.
 */
#include "tools/demo_backend/demo_studio_samples.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace velto::demo {

namespace {

constexpr int kStudioSampleWidth = 960;
constexpr int kStudioSampleHeight = 720;

// A garden in front of the office at dusk: sky, sun, hills, a tree and a path.
void drawStudioGarden(QPainter &p, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    QLinearGradient sky(0, 0, 0, h * 0.62);
    sky.setColorAt(0, QColor(58, 92, 168));
    sky.setColorAt(0.7, QColor(238, 150, 96));
    sky.setColorAt(1, QColor(250, 206, 140));
    p.fillRect(QRectF(0, 0, w, h * 0.62), sky);
    // The last colour stop is fully transparent, so the glow fades into the sky without an edge.
    // The sun is drawn before the hills, which hide its lower part.
    QRadialGradient sun(w * 0.72, h * 0.5, h * 0.16);
    sun.setColorAt(0, QColor(255, 244, 200));
    sun.setColorAt(0.45, QColor(255, 214, 120));
    sun.setColorAt(1, QColor(255, 214, 120, 0));
    // Stays in force for the rest of the function; the painter's default pen would outline every
    // shape in black.
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.72, h * 0.5), h * 0.16, h * 0.16);
    // The ridge lies between about 0.54 and 0.6 of the height, above the sky's lower end at 0.62,
    // so no white strip of the image shows between them.
    QPainterPath hills;
    hills.moveTo(0, h * 0.6);
    hills.cubicTo(w * 0.25, h * 0.45, w * 0.45, h * 0.66, w * 0.7, h * 0.56);
    hills.cubicTo(w * 0.85, h * 0.5, w * 0.95, h * 0.58, w, h * 0.56);
    hills.lineTo(w, h);
    hills.lineTo(0, h);
    hills.closeSubpath();
    QLinearGradient grass(0, h * 0.5, 0, h);
    grass.setColorAt(0, QColor(86, 132, 70));
    grass.setColorAt(1, QColor(34, 70, 38));
    p.setBrush(grass);
    p.drawPath(hills);
    // Seen in perspective: about 29 pixels wide at the far end and 192 at the lower edge of a 960
    // pixel image. The second curve runs back up the other side.
    QPainterPath path;
    path.moveTo(w * 0.46, h * 0.62);
    path.cubicTo(w * 0.4, h * 0.75, w * 0.62, h * 0.85, w * 0.5, h);
    path.lineTo(w * 0.7, h);
    path.cubicTo(w * 0.76, h * 0.85, w * 0.5, h * 0.75, w * 0.49, h * 0.62);
    path.closeSubpath();
    p.setBrush(QColor(214, 190, 150));
    p.drawPath(path);
    p.setBrush(QColor(82, 58, 40));
    p.drawRect(QRectF(w * 0.2, h * 0.42, w * 0.025, h * 0.28));
    // The crown comes after the trunk and covers its top.
    p.setBrush(QColor(40, 96, 52));
    p.drawEllipse(QPointF(w * 0.21, h * 0.38), w * 0.09, h * 0.12);
    p.setBrush(QColor(58, 120, 62));
    p.drawEllipse(QPointF(w * 0.18, h * 0.34), w * 0.06, h * 0.08);
    // Flowers in the grass: small bright dots give the sharpening and grain something to do.
    QRandomGenerator rng(29);
    const QColor flowers[] = {QColor(240, 80, 90), QColor(250, 220, 80), QColor(250, 250, 250)};
    // The seed is fixed, so the flowers do not change from one drawing to the next. They stay in
    // the lowest 28 percent of the image, below y = 518 of 720.
    for (int i = 0; i < 260; ++i) {
        p.setBrush(flowers[i % 3]);
        p.drawEllipse(QPointF(rng.bounded(w), h * 0.72 + rng.bounded(h * 0.28)), 3, 3);
    }
}

// Coffee on the meeting table: a cup, a saucer, a notebook and a pen seen from above.
void drawStudioCoffee(QPainter &p, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    QLinearGradient wood(0, 0, w, h);
    wood.setColorAt(0, QColor(150, 98, 60));
    wood.setColorAt(1, QColor(96, 60, 36));
    p.fillRect(QRectF(0, 0, w, h), wood);
    p.setPen(QPen(QColor(80, 50, 30, 90), 3));
    // Each line rises by 0.2 / 14 of the height, about 10 pixels in 720, so the boards run
    // slightly askew.
    for (int i = 0; i < 14; ++i)
        p.drawLine(QPointF(0, h * (i + 0.5) / 14), QPointF(w, h * (i + 0.3) / 14));
    p.setPen(Qt::NoPen);
    // Until restore() the coordinates are relative to the notebook's centre and turned by 8
    // degrees, so page, shadow, lines and pen tilt as one.
    p.save();
    p.translate(w * 0.3, h * 0.5);
    p.rotate(-8);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(-w * 0.2 + 10, -h * 0.3 + 12, w * 0.4, h * 0.6), 10, 10);
    p.setBrush(QColor(246, 242, 232));
    p.drawRoundedRect(QRectF(-w * 0.2, -h * 0.3, w * 0.4, h * 0.6), 10, 10);
    p.setPen(QPen(QColor(120, 150, 200), 2));
    for (int i = 1; i < 12; ++i)
        p.drawLine(QPointF(-w * 0.17, -h * 0.3 + i * h * 0.048),
                   QPointF(w * 0.17, -h * 0.3 + i * h * 0.048));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(36, 86, 165));
    p.drawRoundedRect(QRectF(w * 0.12, -h * 0.26, w * 0.012, h * 0.5), 4, 4);
    p.restore();
    // Shadow, saucer, cup and coffee go from large to small around nearly one centre, and each
    // leaves a ring of the one before: 216, 144 and 115 pixels of radius at a height of 720.
    const QPointF cup(w * 0.7, h * 0.48);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(cup + QPointF(12, 14), h * 0.3, h * 0.3);
    p.setBrush(QColor(236, 236, 240));
    p.drawEllipse(cup, h * 0.3, h * 0.3);
    p.setBrush(QColor(250, 250, 252));
    p.drawEllipse(cup, h * 0.2, h * 0.2);
    QRadialGradient coffee(cup, h * 0.16);
    coffee.setColorAt(0, QColor(196, 140, 90));
    coffee.setColorAt(0.6, QColor(120, 70, 36));
    coffee.setColorAt(1, QColor(70, 38, 20));
    p.setBrush(coffee);
    p.drawEllipse(cup, h * 0.16, h * 0.16);
    // The handle starts at 0.19 of the height, just inside the cup's radius of 0.2, so the two
    // join without a gap.
    p.setPen(QPen(QColor(250, 250, 252), h * 0.035, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(cup + QPointF(h * 0.19, 0), cup + QPointF(h * 0.3, h * 0.04));
}

// A team photo: five people in front of a whiteboard, as simple round figures.
void drawStudioTeam(QPainter &p, const QSizeF &size)
{
    const double w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(222, 228, 236));
    p.fillRect(QRectF(w * 0.1, h * 0.08, w * 0.8, h * 0.42), QColor(250, 250, 250));
    p.setPen(QPen(QColor(150, 160, 170), 6));
    // No brush has been set yet, so this draws only the frame; after a setBrush it would paint
    // over the board.
    p.drawRect(QRectF(w * 0.1, h * 0.08, w * 0.8, h * 0.42));
    p.setPen(QPen(QColor(234, 74, 31), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.16, h * 0.38), QPointF(w * 0.36, h * 0.24));
    p.drawLine(QPointF(w * 0.36, h * 0.24), QPointF(w * 0.5, h * 0.3));
    p.drawLine(QPointF(w * 0.5, h * 0.3), QPointF(w * 0.7, h * 0.14));
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(0, h * 0.82, w, h * 0.18), QColor(120, 110, 100));
    const QColor shirts[] = {QColor(36, 86, 165), QColor(31, 138, 91), QColor(193, 53, 111),
                             QColor(107, 63, 160), QColor(234, 150, 40)};
    const QColor skins[] = {QColor(226, 184, 150), QColor(176, 124, 90), QColor(240, 204, 170),
                            QColor(150, 100, 70), QColor(210, 160, 120)};
    for (int i = 0; i < 5; ++i) {
        // Centres are 0.17 of the width apart and shirts 0.14 wide, which leaves a gap of about 29
        // pixels. Every second figure stands 0.04 of the height lower.
        const double x = w * (0.16 + i * 0.17);
        const double top = h * (0.56 + (i % 2) * 0.04);
        p.setBrush(shirts[i]);
        // The shirt runs past the lower edge, to 1.08 of the height or more, so its lower rounded
        // corners are cut off.
        p.drawRoundedRect(QRectF(x - w * 0.07, top + h * 0.12, w * 0.14, h * 0.4), 40, 40);
        p.setBrush(skins[i]);
        p.drawEllipse(QPointF(x, top + h * 0.05), h * 0.075, h * 0.085);
        p.setBrush(QColor(40, 30, 26));
        // Angles are in sixteenths of a degree: 180 * 16 is the upper half of the ellipse, which
        // makes the hair.
        p.drawChord(QRectF(x - h * 0.078, top - h * 0.04, h * 0.156, h * 0.12), 0, 180 * 16);
    }
}

struct StudioSample
{
    const char *name;
    std::function<void(QPainter &, const QSizeF &)> draw;
};

const StudioSample kStudioSamples[] = {
    {"taman-kantor.jpg", drawStudioGarden},
    {"kopi-rapat.jpg", drawStudioCoffee},
    {"tim-proyek.jpg", drawStudioTeam},
};

} // namespace

QString demoStudioSamplesDir()
{
    return QDir::tempPath() + u"/velto-demo-studio"_s;
}

void installDemoStudioSamples(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return;
    for (const StudioSample &sample : kStudioSamples) {
        const QString path = folder + u'/' + QString::fromLatin1(sample.name);
        // Files from an earlier run are kept, so a changed drawing shows only after the old file
        // is deleted.
        if (QFile::exists(path))
            continue;
        QImage image(kStudioSampleWidth, kStudioSampleHeight, QImage::Format_RGB888);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(Qt::white);
        {
            // The painter must end before the image is saved, which the inner block ensures.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            sample.draw(p, QSizeF(image.size()));
        }
        // Written beside and renamed, so a walk waiting for the file never reads half of it.
        const QString part = path + u".part"_s;
        // The format is named because the ".part" ending does not tell it. If saving fails nothing
        // is renamed, and the next start tries again.
        if (image.save(part, "JPEG", 85))
            QFile::rename(part, path);
    }
}

} // namespace velto::demo
