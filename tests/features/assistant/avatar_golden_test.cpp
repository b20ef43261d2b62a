// The characters and the room compared with pictures checked by eye once. The pictures are made
// again only on purpose, by tests/features/assistant/make_golden.sh, after a change of the
// drawing has been looked at.
#include "features/assistant/avatar/avatar_painter.h"
#include "features/assistant/desk/reception_painters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;

namespace {

// The name has no folder or suffix: "tirsa-rest" gives .../golden/tirsa-rest.png under the source
// folder fixed at compile time, so the working directory of the test run does not matter.
QString goldenPath(const QString &name)
{
    return QStringLiteral(VELTO_SOURCE_DIR) + u"/tests/features/assistant/golden/"_s + name +
           u".png"_s;
}

// Channels may differ by a little (anti-aliasing of another build); a few pixels by more.
constexpr int kChannelTolerance = 24;
// A share of the whole picture: a 160 x 200 figure may have 32 pixels off and fails at 33, a 320 x
// 200 room may have 64.
constexpr double kPixelsAllowed = 0.001;

// Compares image with the stored picture name, or stores it when VELTO_WRITE_GOLDEN is set.
void expectLikeGolden(const QImage &image, const QString &name)
{
    const QString path = goldenPath(name);
    // Being set is enough, even to an empty value. The picture is then stored and nothing is
    // compared, so the test passes when the file could be written.
    if (qEnvironmentVariableIsSet("VELTO_WRITE_GOLDEN")) {
        QDir().mkpath(QFileInfo(path).path());
        // The strongest compression keeps the pictures small in the repository.
        ASSERT_TRUE(image.save(path, "PNG", 0)) << path.toStdString();
        return;
    }
    const QImage want = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // A missing or unreadable file gives a null image, which stays null through the conversion.
    // ASSERT leaves only this function, so the caller goes on with its next picture.
    ASSERT_FALSE(want.isNull()) << "no picture " << path.toStdString()
                                << " (tests/features/assistant/make_golden.sh makes it)";
    const QImage got = image.convertToFormat(QImage::Format_ARGB32);
    // Must hold before the loop, which reads rows of both images by the bounds of got.
    ASSERT_EQ(got.size(), want.size());
    qsizetype off = 0;
    for (int y = 0; y < got.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(got.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(want.constScanLine(y));
        for (int x = 0; x < got.width(); ++x) {
            // The largest of the four differences decides, so a pixel counts once however many
            // channels are off: 24 still passes, 25 counts.
            const int d = std::max(
                {std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                 std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            off += d > kChannelTolerance ? 1 : 0;
        }
    }
    EXPECT_LE(static_cast<double>(off) / (got.width() * got.height()), kPixelsAllowed)
        << off << " pixels differ from " << path.toStdString();
}

QImage figure(const AvatarLook &look, const AvatarPose &pose)
{
    QImage image(QSize(160, 200), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents; without the fill, leftover memory would show around the
    // figure.
    image.fill(Qt::transparent);
    QPainter p(&image);
    AvatarPainter(look, pose).paint(p, image.size());
    return image;
}

struct GoldenPose
{
    const char *name;
    AvatarPose pose;
};

// Fields not set here keep the defaults of AvatarPose. Times and weights are fixed numbers, so no
// clock takes part. The names end up in the file names: a renamed or added pose needs its pictures
// made again.
std::vector<GoldenPose> goldenPoses()
{
    std::vector<GoldenPose> poses;
    poses.push_back({"rest", {}});
    AvatarPose wave;
    wave.smile = 0.9;
    wave.cheek = 0.6;
    wave.mouthOpen = 1;
    wave.gesture = u"melambai"_s;
    wave.gestureWeight = 1;
    wave.gestureTime = 0.4;
    poses.push_back({"wave", wave});
    AvatarPose blink;
    blink.eyeOpen = 0.1;
    blink.turn = 3;
    blink.gazeX = 1;
    blink.gesture = u"jempol"_s;
    blink.gestureWeight = 1;
    poses.push_back({"blink-turn-thumb", blink});
    AvatarPose worried;
    worried.browWorry = 1;
    worried.smile = -0.6;
    worried.mouthOpen = 0.5;
    worried.mouthRound = 1;
    worried.gazeY = 1;
    worried.tilt = 0.08;
    worried.hop = 8;
    poses.push_back({"worried-round-hop", worried});
    return poses;
}

// One picture for each pair of look and pose, named like "tirsa-rest" or "ekdan-wave".
TEST(AvatarGolden, EveryLookInItsPoses)
{
    for (const AvatarLook &look : avatarLooks()) {
        for (const GoldenPose &pose : goldenPoses()) {
            const QString name = look.id.toString() + u'-' + QString::fromLatin1(pose.name);
            SCOPED_TRACE(name.toStdString());
            expectLikeGolden(figure(look, pose.pose), name);
        }
    }
}

TEST(AvatarGolden, TheRoomInBothThemes)
{
    for (const bool dark : {false, true}) {
        QImage image(QSize(320, 200), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // The room goes first, as the desk is painted over it.
        paintLobby(p, image.size(), 4, dark);
        paintReceptionDesk(p, image.size(), 4, QColor(0xC9, 0x9A, 0x5F), dark);
        p.end();
        expectLikeGolden(image, dark ? u"room-dark"_s : u"room-light"_s);
    }
}

} // namespace
