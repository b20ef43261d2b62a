#include "tests/support/demo_data.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QMediaPlayer>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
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
    const QPointer<QObject> output = surface->property("output").value<QObject *>();
    ASSERT_TRUE(output);
    EXPECT_EQ(media->videoOutput(), output.data());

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

INSTANTIATE_TEST_SUITE_P(Playback, VideoSurfaceTest,
                         ::testing::Values(Playback::Paused, Playback::Playing),
                         [](const auto &info) {
                             return info.param == Playback::Paused ? "Paused" : "Playing";
                         });

} // namespace
