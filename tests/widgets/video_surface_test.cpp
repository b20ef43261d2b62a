#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"
#include "widgets/video_surface_item.h"

#include <QFile>
#include <QImage>
#include <QMediaPlayer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSGRendererInterface>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

// A page with a video: the surface stands before its player, so that, as when a viewer's picture
// sits deeper in the page than its player, the picture goes first when the page goes.
constexpr auto kPage = R"(
import QtQuick
import QtMultimedia
import Velto.Widgets
Item {
    width: 320
    height: 240
    Item {
        objectName: "page"
        anchors.fill: parent
        VideoSurface {
            objectName: "surface"
            anchors.fill: parent
            player: clip
        }
        MediaPlayer {
            id: clip
            objectName: "clip"
            source: "%1"
        }
    }
}
)";

enum class Playback { Paused, Playing };

class VideoSurfaceTest : public ::testing::TestWithParam<Playback>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"Page.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const QUrl clip = QUrl::fromLocalFile(velto::test::demoDataDir() + u"/chat_video.webm"_s);
        file.write(QString::fromLatin1(kPage).arg(clip.toString()).toUtf8());
        file.close();
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    }
    void TearDown() override { EXPECT_TRUE(qml.noWarnings()); }

    QTemporaryDir dir;
    QmlSmoke qml;
};

// The surface is its player's picture, and when the page goes it takes the picture off the player
// while the picture still stands: the frame the player hands over as it lets go lands in a live
// output, whether the video was paused or still playing.
TEST_P(VideoSurfaceTest, TakesThePictureOffThePlayerBeforeThePictureGoes)
{
    auto *media = qobject_cast<QMediaPlayer *>(qml.find(u"clip"_s));
    auto *surface = qobject_cast<QQuickItem *>(qml.find(u"surface"_s));
    ASSERT_TRUE(media && surface);
    // The output item, or where the window draws in software the surface's own frame sink.
    const QPointer<QObject> output = media->videoOutput();
    ASSERT_TRUE(output);
    EXPECT_TRUE(output == surface->property("output").value<QObject *>() ||
                output->parent() == surface);

    media->play();
    ASSERT_TRUE(qml.waitFor([&] { return surface->property("sourceRect").toRectF().width() > 0; }))
        << "no frame reached the picture";
    if (GetParam() == Playback::Paused) {
        media->pause();
        ASSERT_TRUE(
            qml.waitFor([&] { return media->playbackState() == QMediaPlayer::PausedState; }));
    }

    // Whether the picture still stood each time the player let go of it.
    std::vector<bool> standing;
    QObject::connect(media, &QMediaPlayer::videoOutputChanged, media, [&] {
        if (!media->videoOutput())
            standing.push_back(!output.isNull());
    });
    delete qml.find(u"page"_s);
    EXPECT_TRUE(output.isNull());
    EXPECT_EQ(standing, std::vector<bool>{true});
}

// Where the window draws in software, a video output shows nothing; the surface draws the frames
// itself, placed as the output would place them. The clip is bright: black means no picture.
TEST_P(VideoSurfaceTest, DrawsTheFramesItselfInAWindowDrawnInSoftware)
{
    QQuickWindow *window = qml.window();
    ASSERT_TRUE(window);
    if (window->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        GTEST_SKIP() << "the window draws with the graphics card";
    auto *media = qobject_cast<QMediaPlayer *>(qml.find(u"clip"_s));
    auto *surface = qobject_cast<QQuickItem *>(qml.find(u"surface"_s));
    ASSERT_TRUE(media && surface);
    EXPECT_TRUE(surface->property("drawsFrames").toBool());
    // Whatever is lit then comes from the video.
    window->setColor(Qt::black);

    media->play();
    ASSERT_TRUE(qml.waitFor([&] { return surface->property("sourceRect").toRectF().width() > 0; }))
        << "no frame reached the surface";
    if (GetParam() == Playback::Paused)
        media->pause();
    const QRectF shown = surface->property("contentRect").toRectF();
    EXPECT_TRUE(QRectF(0, 0, 320, 240).contains(shown)) << "the frame lies outside the surface";

    int lit = 0;
    ASSERT_TRUE(qml.waitFor([&] {
        const QImage image = window->grabWindow();
        lit = 0;
        for (int y = 0; y < image.height(); y += 8)
            for (int x = 0; x < image.width(); x += 8)
                lit += qGray(image.pixel(x, y)) > 40 ? 1 : 0;
        return lit > 20;
    })) << "the window shows no picture ("
        << lit << " lit points)";
}

// How a frame is placed: fit leaves bands, crop shows the middle of the frame, stretch fills.
TEST(VideoSurfacePlacement, PlacesTheFrameAsTheVideoOutputDoes)
{
    using velto::ui::VideoSurfaceItem;
    struct Case
    {
        int mode;
        QSizeF frame;
        QRectF target;
        QRectF source;
    };
    const QSizeF item(320, 240);
    const Case cases[] = {
        {VideoSurfaceItem::PreserveAspectFit, {320, 180}, {0, 30, 320, 180}, {0, 0, 320, 180}},
        {VideoSurfaceItem::PreserveAspectFit, {180, 320}, {92.5, 0, 135, 240}, {0, 0, 180, 320}},
        {VideoSurfaceItem::PreserveAspectCrop, {320, 180}, {0, 0, 320, 240}, {40, 0, 240, 180}},
        {VideoSurfaceItem::PreserveAspectCrop, {180, 320}, {0, 0, 320, 240}, {0, 92.5, 180, 135}},
        {VideoSurfaceItem::Stretch, {320, 180}, {0, 0, 320, 240}, {0, 0, 320, 180}},
        {VideoSurfaceItem::PreserveAspectFit, {}, {}, {}},
    };
    for (const Case &c : cases) {
        const auto placed = VideoSurfaceItem::place(item, c.frame, c.mode);
        EXPECT_EQ(placed.target, c.target) << c.mode << " " << c.frame.width();
        EXPECT_EQ(placed.source, c.source) << c.mode << " " << c.frame.width();
    }
}

INSTANTIATE_TEST_SUITE_P(Playback, VideoSurfaceTest,
                         ::testing::Values(Playback::Paused, Playback::Playing),
                         [](const auto &info) {
                             return info.param == Playback::Paused ? "Paused" : "Playing";
                         });

} // namespace
