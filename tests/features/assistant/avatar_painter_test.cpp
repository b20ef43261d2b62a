#include "features/assistant/avatar/avatar_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;

namespace {

QImage render(const AvatarLook &look, const AvatarPose &pose, QSize size = {400, 500})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    AvatarPainter(look, pose).paint(p, size);
    p.end();
    // Set VELTO_AVATAR_SHOTS to a folder to look at the figures.
    if (const QByteArray dir = qgetenv("VELTO_AVATAR_SHOTS"); !dir.isEmpty()) {
        static int serial = 0;
        image.save(QString::fromUtf8(dir) + u"/avatar-%1-%2.png"_s.arg(look.id).arg(serial++));
    }
    return image;
}

TEST(AvatarPaint, ShadeAndMix)
{
    struct ShadeCase
    {
        QColor in;
        double amount;
        QColor out;
    };
    const ShadeCase shades[] = {
        {Qt::white, 0.1, Qt::white},
        {QColor(255, 255, 255, 128), -1, QColor(0, 0, 0, 128)},
        {QColor::fromHslF(0.5F, 0.5F, 0.5F), 0.2, QColor::fromHslF(0.5F, 0.5F, 0.7F)},
        {QColor::fromHslF(0.1F, 0.8F, 0.3F), -0.5, QColor::fromHslF(0.1F, 0.8F, 0.0F)},
    };
    for (const ShadeCase &c : shades) {
        const QColor got = shade(c.in, c.amount);
        EXPECT_EQ(got.rgba(), c.out.rgba()) << c.in.name(QColor::HexArgb).toStdString();
    }
    EXPECT_EQ(mix(QColor(100, 0, 200), QColor(200, 100, 0)).rgb(), QColor(140, 40, 120).rgb());
    EXPECT_EQ(mix(Qt::black, Qt::white).rgb(), QColor(102, 102, 102).rgb());
}

TEST(AvatarPaint, EveryLookInPosesIsStableAndDrawn)
{
    struct Pose
    {
        const char *label;
        AvatarPose pose;
    };
    std::vector<Pose> poses;
    poses.push_back({"rest", {}});
    AvatarPose happy;
    happy.smile = 0.9;
    happy.cheek = 0.6;
    happy.mouthOpen = 1;
    happy.gesture = u"melambai"_s;
    happy.gestureWeight = 1;
    happy.gestureTime = 0.4;
    poses.push_back({"wave", happy});
    AvatarPose blink;
    blink.eyeOpen = 0.1;
    blink.turn = 3;
    blink.gazeX = 1;
    blink.gesture = u"jempol"_s;
    blink.gestureWeight = 1;
    poses.push_back({"blink-turn-thumb", blink});
    for (const AvatarLook &look : avatarLooks()) {
        for (const Pose &pose : poses) {
            SCOPED_TRACE(look.id.toString().toStdString() + " " + pose.label);
            const QImage a = render(look, pose.pose);
            const QImage b = render(look, pose.pose);
            EXPECT_EQ(a, b) << "the same pose paints the same (curls included)";
            // The figure stands on the bottom edge and leaves the top corners empty.
            EXPECT_GT(qAlpha(a.pixel(200, 495)), 200);
            EXPECT_EQ(qAlpha(a.pixel(2, 2)), 0);
        }
    }
}

TEST(AvatarPaint, FrameFitsAndHops)
{
    const AvatarLook &look = lookFor(u"bramu");
    AvatarPose pose;
    // A 200 x 500 area: the figure is 200 x 250 in the lower half.
    const QImage narrow = render(look, pose, {200, 500});
    EXPECT_EQ(qAlpha(narrow.pixel(100, 240)), 0);
    EXPECT_GT(qAlpha(narrow.pixel(100, 497)), 200);
    // An 800 x 500 area: the box is centred, nothing left of x 200.
    const QImage wide = render(look, pose, {800, 500});
    for (int y = 0; y < 500; y += 10)
        EXPECT_EQ(qAlpha(wide.pixel(150, y)), 0) << y;
    pose.hop = 9;
    const QImage hop = render(look, pose);
    EXPECT_NE(hop, render(look, AvatarPose{}));
    EXPECT_EQ(hop.copy(0, 9, 400, 300), render(look, AvatarPose{}).copy(0, 18, 400, 300))
        << "a hop lifts the whole figure";
}

TEST(AvatarPaint, EyesGestureWeightAndEars)
{
    const AvatarLook &tirsa = lookFor(u"tirsa");
    const auto eyeWhite = [](const QImage &img) {
        int count = 0;
        for (int y = 160; y < 184; ++y) {
            for (int x = 150; x < 250; ++x)
                count += img.pixel(x, y) == QColor(0xFFFBF7F2).rgba() ? 1 : 0;
        }
        return count;
    };
    AvatarPose pose;
    EXPECT_GT(eyeWhite(render(tirsa, pose)), 20);
    pose.eyeOpen = 0.13;
    EXPECT_EQ(eyeWhite(render(tirsa, pose)), 0) << "a closed eye is only the lid arc";

    // A weight of 0.0005 draws no arm, and an unknown gesture none at all.
    AvatarPose armless;
    AvatarPose faint = armless;
    faint.gesture = u"melambai"_s;
    faint.gestureWeight = 0.0005;
    EXPECT_EQ(render(tirsa, faint), render(tirsa, armless));
    faint.gesture = u"menari"_s;
    faint.gestureWeight = 1;
    EXPECT_EQ(render(tirsa, faint), render(tirsa, armless));

    // The ears stand out beside the face, except under the hijab.
    const auto earPixel = [](const AvatarLook &look) {
        const QImage img = render(look, AvatarPose{});
        const int x = static_cast<int>(200 - 0.97 * look.headWidth * 76);
        return QColor::fromRgba(img.pixel(x, 185));
    };
    const auto nearSkin = [&](QStringView id) {
        const QColor got = earPixel(lookFor(id));
        const QColor skin = QColor::fromRgba(lookFor(id).skin);
        return std::abs(got.red() - skin.red()) + std::abs(got.green() - skin.green()) +
                   std::abs(got.blue() - skin.blue()) <
               12;
    };
    EXPECT_TRUE(nearSkin(u"jovra"));
    EXPECT_FALSE(nearSkin(u"lenai"));
}

// The bounding box of the pixels in which two pictures differ; empty when they are the same.
QRect changedArea(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Each accessory flag adds its own feature where the face puts it, and nothing else.
TEST(AvatarPaint, EachAccessoryFlagAddsOnlyItsFeatureInItsPlace)
{
    AvatarLook bare = lookFor(u"jovra"); // none of the five flags
    const double w = bare.headWidth * 76;
    const double h = bare.headHeight * 96;
    const QImage plain = render(bare, AvatarPose{});
    // Design units are pixels here; the head stands at rest (no turn, no nod): face centre and
    // features at x 200, eyes at 172, mouth at 231.
    struct Case
    {
        const char *what;
        bool AvatarLook::*flag;
        QRectF within;
    };
    const Case cases[] = {
        {"age lines", &AvatarLook::ageLines, QRectF(QPointF(156, 110), QPointF(244, 247))},
        {"mustache", &AvatarLook::mustache, QRectF(QPointF(173, 215), QPointF(227, 231))},
        {"glasses", &AvatarLook::glasses,
         QRectF(QPointF(200 - 0.96 * w - 3, 156), QPointF(200 + 0.96 * w + 3, 190))},
        {"headset", &AvatarLook::headset,
         QRectF(QPointF(200 - 1.02 * w - 13, 168 - 1.25 * h), QPointF(200 + 1.02 * w + 13, 245))},
        {"earrings", &AvatarLook::earrings,
         QRectF(QPointF(200 - 0.99 * w - 6, 197), QPointF(200 + 0.99 * w + 6, 217))},
    };
    for (const Case &c : cases) {
        AvatarLook with = bare;
        with.*c.flag = true;
        const QRect changed = changedArea(render(with, AvatarPose{}), plain);
        EXPECT_FALSE(changed.isEmpty()) << c.what;
        EXPECT_TRUE(c.within.contains(QRectF(changed)))
            << c.what << " changed " << changed.left() << "," << changed.top() << " to "
            << changed.right() << "," << changed.bottom();
    }
    // The earrings are both sides of the face, and nothing between them.
    AvatarLook studs = bare;
    studs.earrings = true;
    const QImage withStuds = render(studs, AvatarPose{});
    EXPECT_EQ(changedArea(withStuds.copy(160, 190, 80, 30), plain.copy(160, 190, 80, 30)), QRect());
}

// The mouth opens through its threshold: at a depth of 1.2 the lips are parted by a line, past
// it the inside shows with the upper teeth.
TEST(AvatarPaint, TheMouthShowsItsInsideAndTeethOnlyPastItsThreshold)
{
    const AvatarLook &look = lookFor(u"jovra");
    const auto count = [&](double open, QRgb colour) {
        AvatarPose pose;
        pose.mouthOpen = open;
        pose.mouthWide = 0;
        pose.mouthRound = 0;
        pose.smile = 0;
        const QImage img = render(look, pose);
        int n = 0;
        for (int y = 215; y < 260; ++y) {
            for (int x = 170; x < 230; ++x)
                n += img.pixel(x, y) == QColor::fromRgba(colour).rgba() ? 1 : 0;
        }
        return n;
    };
    constexpr QRgb kInside = 0xFF4A1A1E;
    constexpr QRgb kTeeth = 0xFFF6F1EA;
    // Depth = 21 x open with wide and round at 0.
    EXPECT_EQ(count(1.2 / 21, kInside), 0) << "a depth of 1.2 is still closed";
    EXPECT_EQ(count(1.2 / 21, kTeeth), 0);
    EXPECT_GT(count(6.5 / 21, kInside), 0) << "open: the inside";
    EXPECT_GT(count(6.5 / 21, kTeeth), 0) << "and the upper teeth";
    // The teeth band is never taller than 8.5, however wide the mouth opens, and the inside's top
    // edge cuts its upper rows (uncapped, 10.8 high, it would show 9 whole rows).
    const auto teethRows = [&](double open) {
        AvatarPose pose;
        pose.mouthOpen = open;
        pose.mouthWide = 0;
        pose.mouthRound = 0;
        pose.smile = 0;
        const QImage img = render(look, pose);
        int rows = 0;
        for (int y = 215; y < 260; ++y)
            rows += img.pixel(200, y) == QColor::fromRgba(kTeeth).rgba() ? 1 : 0;
        return rows;
    };
    EXPECT_LE(teethRows(1), 7);
    EXPECT_GE(teethRows(1), 5);
}

} // namespace
