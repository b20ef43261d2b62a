#include "core/platform/camera.h"
#include "core/platform/file_picker.h"
#include "features/chat/stories/story_composer_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::StoryComposerState;
using velto::core::Json;

namespace {

class StoryComposerTest : public velto::chat::test::ChatFixture
{
protected:
    StoryComposerTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        velto::test::await(api->loadMe());
    }

    // A sparse file of that length.
    QString fileOf(const QString &name, qint64 bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(bytes));
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(StoryComposerTest, SizeLimitAndUnreadableFilesAreRefused)
{
    StoryComposerState composer(*api);
    composer.setFile(fileOf(u"ok.mp4"_s, StoryComposerState::kMaxBytes));
    EXPECT_TRUE(composer.errorText().isEmpty());
    EXPECT_TRUE(composer.isVideo());
    const QString kept = composer.filePath();
    composer.setFile(fileOf(u"big.jpg"_s, StoryComposerState::kMaxBytes + 1));
    EXPECT_EQ(composer.errorText(), u"Ukuran maksimum 100 MB. Pilih video yang lebih pendek."_s);
    EXPECT_EQ(composer.filePath(), kept);
    // A length that cannot be read is no reason to take the file.
    composer.setFile(dir.filePath(u"gone.mp4"_s));
    EXPECT_EQ(composer.errorText(), u"Berkas tidak dapat dibaca."_s);
    EXPECT_EQ(composer.filePath(), kept);
}

TEST_F(StoryComposerTest, VideoTestByMimeThenName)
{
    const std::tuple<const char16_t *, const char16_t *, bool> cases[] = {
        {u"a.bin", u"video/mp4", true},
        {u"a.mp4", u"image/png", false},
        {u"CLIP.MOV", u"", true},
        {u"a.gif", u"", false},
        {u"a.webm", u"application/octet-stream", true},
    };
    for (const auto &[path, mime, video] : cases) {
        EXPECT_EQ(
            StoryComposerState::looksVideo(QString::fromUtf16(path), QString::fromUtf16(mime)),
            video)
            << QString::fromUtf16(path).toStdString();
    }
}

TEST_F(StoryComposerTest, TrimWindowFromTheVideoLengthAndTheLoop)
{
    const std::tuple<qint64, double, double> lengths[] = {
        {12340, 12.34, 12.34}, {45000, 45, 30}, {0, 30, 30}, {400, 0.4, 1}};
    for (const auto &[ms, length, window] : lengths) {
        StoryComposerState composer(*api);
        composer.setFile(fileOf(u"v.mp4"_s, 10));
        composer.videoLoaded(ms);
        EXPECT_DOUBLE_EQ(composer.videoLength(), length) << ms;
        EXPECT_DOUBLE_EQ(composer.trimLength(), window) << ms;
        EXPECT_EQ(composer.trimStart(), 0);
    }
    StoryComposerState window(*api);
    window.setFile(fileOf(u"w.mp4"_s, 10));
    window.videoLoaded(40000);
    window.setTrimStart(2);
    // Window 2..32: back to 2 at 31.95 s, at its end, and when more than 0.5 s early.
    const std::tuple<qint64, bool, qint64> loop[] = {{31950, false, 2000},
                                                     {31000, false, -1},
                                                     {1400, false, 2000},
                                                     {1600, false, -1},
                                                     {20000, true, 2000}};
    for (const auto &[at, ended, seek] : loop)
        EXPECT_EQ(window.loopSeek(at, ended), seek) << at;
}

TEST_F(StoryComposerTest, InitialTextAndFileChooseTheMode)
{
    StoryComposerState text(*api);
    text.begin(false, {}, QString(800, u'a'));
    EXPECT_TRUE(text.isTextMode());
    EXPECT_EQ(text.body().size(), 700);
    EXPECT_EQ(text.tool(), u"background"_s);

    StoryComposerState media(*api);
    media.begin(false, fileOf(u"p.jpg"_s, 10), u"  judul "_s);
    EXPECT_FALSE(media.isTextMode());
    EXPECT_EQ(media.body(), u"judul"_s);
}

TEST_F(StoryComposerTest, LimitAndPublishedTextStory)
{
    Json stories = Json::array();
    for (int i = 0; i < 14; ++i)
        stories.push_back({{"id", "s" + std::to_string(i)}, {"userId", "me"}});
    stories.push_back({{"id", "o"}, {"userId", "u1"}});
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", stories}});
    backend.onJson("POST", u"/chat/api/stories"_s, 200, {{"story", {{"id", "new"}}}});
    StoryComposerState composer(*api);
    EXPECT_EQ(composer.headerText(), u"Aktif selama 24 jam"_s);
    composer.begin(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return composer.activeCount().has_value(); }, 5000));
    EXPECT_EQ(composer.headerText(), u"Aktif selama 24 jam · 14/15"_s);
    EXPECT_FALSE(composer.canPublish());
    composer.setBody(u"Halo tim"_s);
    composer.setFontFamily(u"Georgia"_s);
    ASSERT_TRUE(composer.canPublish());
    bool done = false;
    QObject::connect(&composer, &StoryComposerState::published, [&done] { done = true; });
    composer.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    const char *expected =
        R"js({"type":"text","body":"Halo tim","background":"linear-gradient(145deg,#08725f,#0bb58e)",)js"
        R"js("style":{"fontFamily":"Georgia","color":"#ffffff","align":"center","fontSize":36,)js"
        R"js("overlay":"rgba(0,0,0,.24)","trimStart":0.0,"trimEnd":30.0}})js";
    EXPECT_EQ(backend.requests().back().json().dump(), expected);
}

TEST_F(StoryComposerTest, TrimmerHandlesKeepTheWindowInsideTheVideo)
{
    // Each row starts from a 40 s video with the window 2..32.
    enum Handle { Start, End };
    const std::tuple<Handle, double, double, double> moves[] = {
        {Start, 5, 5, 27},    // the start moves, the end stays
        {Start, -3, 2, 30},   // never longer than 30 s
        {Start, 31.5, 31, 1}, // never shorter than 1 s
        {End, 20, 2, 18},     {End, 2.5, 2, 1}, {End, 50, 2, 30},
    };
    for (const auto &[handle, to, start, length] : moves) {
        StoryComposerState composer(*api);
        composer.setFile(fileOf(u"t.mp4"_s, 10));
        composer.videoLoaded(40000);
        composer.setTrimStart(2);
        if (handle == Start)
            composer.moveTrimStart(to);
        else
            composer.moveTrimEnd(to);
        EXPECT_DOUBLE_EQ(composer.trimStart(), start) << to;
        EXPECT_DOUBLE_EQ(composer.trimLength(), length) << to;
    }
    // A 12 s video: the end stops at the video's end; a 0.4 s clip keeps its one-second window.
    StoryComposerState shortClip(*api);
    shortClip.setFile(fileOf(u"s.mp4"_s, 10));
    shortClip.videoLoaded(12000);
    shortClip.moveTrimStart(4);
    shortClip.moveTrimEnd(40);
    EXPECT_DOUBLE_EQ(shortClip.trimStart(), 4);
    EXPECT_DOUBLE_EQ(shortClip.trimLength(), 8);
    shortClip.videoLoaded(400);
    shortClip.moveTrimStart(0);
    shortClip.moveTrimEnd(0.2);
    EXPECT_DOUBLE_EQ(shortClip.trimLength(), 1);
}

TEST_F(StoryComposerTest, HueAndLightnessBarsSetTheTextColour)
{
    // From white (saturation 0, lightness 1): a hue takes saturation 0.75 and lightness 0.75.
    const std::tuple<const char16_t *, double, const char16_t *> hues[] = {
        {u"#ffffff", 0, u"#ef8f8f"},
        {u"#ffffff", 359.9, u"#ef8f90"},
        {u"#141414", 120, u"#107010"},
        {u"#ff451a", 240, u"#1a1aff"},
    };
    for (const auto &[from, hue, expected] : hues) {
        StoryComposerState composer(*api);
        composer.setTextColor(QString::fromUtf16(from));
        composer.applyHue(hue);
        EXPECT_EQ(composer.textColor(), QString::fromUtf16(expected)) << hue;
    }
    StoryComposerState composer(*api);
    composer.setTextColor(u"#1a73e8"_s);
    composer.applyLightness(0.2);
    const QColor dark(composer.textColor());
    EXPECT_NEAR(dark.lightnessF(), 0.2, 0.01);
    EXPECT_NEAR(dark.hslHueF(), QColor(u"#1a73e8"_s).hslHueF(), 0.01);
    composer.applyLightness(1.5);
    EXPECT_EQ(composer.textColor(), u"#ffffff"_s);
}

TEST_F(StoryComposerTest, DraggedCaptionStaysOnTheFrameAndIsPublished)
{
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", Json::array()}});
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"id", "att1"}});
    backend.onJson("POST", u"/chat/api/stories"_s, 200, {{"story", {{"id", "new"}}}});
    StoryComposerState composer(*api);
    composer.begin(false, fileOf(u"p.jpg"_s, 10));
    composer.moveCaption(0.7, -0.3);
    EXPECT_DOUBLE_EQ(composer.captionX(), 1);
    EXPECT_DOUBLE_EQ(composer.captionY(), 0.5);
    composer.moveCaption(-1.25, 0.125);
    EXPECT_DOUBLE_EQ(composer.captionX(), 0);
    EXPECT_DOUBLE_EQ(composer.captionY(), 0.625);
    composer.transformCaption(9, -200);
    EXPECT_DOUBLE_EQ(composer.captionScale(), 4);
    EXPECT_DOUBLE_EQ(composer.captionRotation(), -180);
    composer.transformCaption(1.25, 12.34);
    bool done = false;
    QObject::connect(&composer, &StoryComposerState::published, [&done] { done = true; });
    composer.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent["style"]["layout"].dump(),
              R"({"x":0.0,"y":0.625,"scale":1.25,"rotation":12.3})");
}

TEST_F(StoryComposerTest, CameraEntriesTakeAPhotoOrAThirtySecondVideo)
{
    velto::core::FakeCamera camera;
    velto::core::Camera::setInstance(&camera);
    QImage shot(2400, 1200, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    const QString photo = dir.filePath(u"shot.png"_s);
    ASSERT_TRUE(shot.save(photo));
    const QString clip = fileOf(u"rekaman.webm"_s, 10);
    camera.answers = {photo, clip};

    StoryComposerState composer(*api);
    composer.pickFromCamera(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !composer.filePath().isEmpty(); }, 5000));
    EXPECT_FALSE(composer.isVideo());
    EXPECT_EQ(QImage(composer.filePath()).width(), 1600);
    composer.pickFromCamera(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return composer.isVideo(); }, 5000));
    EXPECT_TRUE(composer.filePath().endsWith(u"rekaman.webm"_s));
    ASSERT_EQ(camera.limits.size(), 2u);
    EXPECT_EQ(camera.requests.back(), velto::core::CaptureKind::Video);
    EXPECT_EQ(camera.limits.back(), 30);

    // Leaving the camera without a shot changes nothing; no camera says why.
    composer.pickFromCamera(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.requests.size() == 3; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(composer.filePath().endsWith(u"rekaman.webm"_s));
    EXPECT_TRUE(composer.errorText().isEmpty());
    camera.present = false;
    composer.pickFromCamera(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !composer.errorText().isEmpty(); }, 5000));
    EXPECT_EQ(composer.errorText(), u"Tidak dapat membuka kamera: "_s +
                                        velto::core::PickerUnavailableError::cameraText());
    velto::core::Camera::setInstance(nullptr);
}

} // namespace
