#include "features/chat/stories/story_composer_state.h"
#include "tests/features/chat/chat_test_fixture.h"

#include <QFile>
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

} // namespace
