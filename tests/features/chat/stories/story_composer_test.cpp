/*
 * Drives StoryComposerState directly, without its QML view, and checks both its properties and the
 * requests it leaves at the test backend. A test registers canned answers, feeds the composer
 * files, text, gestures or trim values, then reads back the state or the last posted JSON.
 * Publishing a photo or video runs in two steps, an upload and then a story post that carries the
 * upload's id; a text story goes straight to the post. Work that finishes later is awaited with
 * qWaitFor, which keeps the event loop turning for up to five seconds. Local paths come from one
 * temporary directory per test, filled by the fixture's helper.
 */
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

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::chat::StoryComposerState;
using velto::core::Json;

namespace {

// Signs in as user "me" before a test body starts and owns the directory its files live in.
// Composers are locals of the test bodies, so they are gone before the directory is.
class StoryComposerTest : public velto::chat::test::ChatFixture
{
protected:
    // Waits for the profile to load, so the api knows its own user id by the time a composer sorts
    // the user's stories from other people's.
    StoryComposerTest()
    {
        backend.onJson("GET", u"/chat/api/me"_s, 200, {{"user", {{"id", "me"}}}});
        velto::test::await(api->loadMe());
    }

    // A sparse file of that length.
    QString fileOf(const QString &name, qint64 bytes)
    {
        // Asking for the same name twice in a test opens the same path and empties it first, so
        // the last length given wins. resize() sets the length without writing the bytes, which
        // keeps a file of kMaxBytes cheap.
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(bytes));
        return path;
    }

    // Deletes itself with its contents when the fixture is destroyed, so paths from it must not be
    // used after the test.
    QTemporaryDir dir;
};

// The limit is inclusive: kMaxBytes passes, one byte more is refused. A refusal sets the error
// text and leaves the file chosen earlier in place.
TEST_F(StoryComposerTest, SizeLimitAndUnreadableFilesAreRefused)
{
    StoryComposerState composer(*api);
    composer.setFile(fileOf(u"ok.mp4"_s, StoryComposerState::kMaxBytes));
    EXPECT_TRUE(composer.errorText().isEmpty());
    EXPECT_TRUE(composer.isVideo());
    const QString kept = composer.filePath();
    // A photo goes over the limit here, and it gets the same message as a video, wording included.
    composer.setFile(fileOf(u"big.jpg"_s, StoryComposerState::kMaxBytes + 1));
    EXPECT_EQ(composer.errorText(), u"Ukuran maksimum 100 MB. Pilih video yang lebih pendek."_s);
    EXPECT_EQ(composer.filePath(), kept);
    // A length that cannot be read is no reason to take the file.
    composer.setFile(dir.filePath(u"gone.mp4"_s));
    EXPECT_EQ(composer.errorText(), u"Berkas tidak dapat dibaca."_s);
    EXPECT_EQ(composer.filePath(), kept);
}

// A type that names a kind decides alone, so image/png beats the name a.mp4. With an empty type or
// application/octet-stream the extension decides, whatever its case, as CLIP.MOV shows.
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

// The window is the video's length held to 1..30 s, and playback is kept inside it by loopSeek.
TEST_F(StoryComposerTest, TrimWindowFromTheVideoLengthAndTheLoop)
{
    // Milliseconds in, then video length and window in seconds. A reported length of 0 counts as
    // 30 s; 0.4 s keeps its true length but gets a 1 s window, longer than the video itself.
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
    // The answer is a position in milliseconds, or -1 to leave the player alone. At 1.4 s playback
    // is 0.6 s early and is sent to 2 s, at 1.6 s only 0.4 s early and left. A player that has
    // ended goes back to the start even from 20 s, well inside the window.
    for (const auto &[at, ended, seek] : loop)
        EXPECT_EQ(window.loopSeek(at, ended), seek) << at;
}

// The mode follows from what is handed in, not from the first argument alone, which is false both
// times: text without a file opens a text story, a file makes it a media story with the text as
// its caption.
TEST_F(StoryComposerTest, InitialTextAndFileChooseTheMode)
{
    StoryComposerState text(*api);
    text.begin(false, {}, QString(800, u'a'));
    EXPECT_TRUE(text.isTextMode());
    // Of the 800 characters given, 700 are kept; longer text is cut, not refused.
    EXPECT_EQ(text.body().size(), 700);
    EXPECT_EQ(text.tool(), u"background"_s);

    StoryComposerState media(*api);
    media.begin(false, fileOf(u"p.jpg"_s, 10), u"  judul "_s);
    EXPECT_FALSE(media.isTextMode());
    // A caption handed in loses the spaces around it.
    EXPECT_EQ(media.body(), u"judul"_s);
}

// begin() loads the story list and counts the user's own entries; the count is an empty optional
// until the answer arrives, and the header leaves it out until then.
TEST_F(StoryComposerTest, LimitAndPublishedTextStory)
{
    Json stories = Json::array();
    for (int i = 0; i < 14; ++i)
        stories.push_back({{"id", "s" + std::to_string(i)}, {"userId", "me"}});
    // Somebody else's story: if it were counted, the header would read 15/15.
    stories.push_back({{"id", "o"}, {"userId", "u1"}});
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", stories}});
    backend.onJson("POST", u"/chat/api/stories"_s, 200, {{"story", {{"id", "new"}}}});
    StoryComposerState composer(*api);
    EXPECT_EQ(composer.headerText(), u"Aktif selama 24 jam"_s);
    composer.begin(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return composer.activeCount().has_value(); }, 5000));
    EXPECT_EQ(composer.headerText(), u"Aktif selama 24 jam · 14/15"_s);
    // There is room for one more story, so it is the empty body that holds publishing back here.
    EXPECT_FALSE(composer.canPublish());
    composer.setBody(u"Halo tim"_s);
    composer.setFontFamily(u"Georgia"_s);
    ASSERT_TRUE(composer.canPublish());
    bool done = false;
    QObject::connect(&composer, &StoryComposerState::published, [&done] { done = true; });
    composer.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    // Compared as one string, so the order of the keys and the form of the numbers (0.0, not 0)
    // matter too. The js delimiter is needed because the text itself contains a closing bracket
    // followed by a quote, which would end a plain raw string.
    const char *expected =
        R"js({"type":"text","body":"Halo tim","background":"linear-gradient(145deg,#08725f,#0bb58e)",)js"
        R"js("style":{"fontFamily":"Georgia","color":"#ffffff","align":"center","fontSize":36,)js"
        R"js("overlay":"rgba(0,0,0,.24)","trimStart":0.0,"trimEnd":30.0}})js";
    EXPECT_EQ(backend.requests().back().json().dump(), expected);
}

// Positions on the trimmer are fractions of its strip. Whatever moves the window, its start is
// held between 0 and the selectable length minus the window, and the selectable length ends at 600
// s.
TEST_F(StoryComposerTest, TrimmerKeepsTheWindowInTheVideoAndTheFirstTenMinutes)
{
    // Returns a pointer because the composer is a QObject and can be neither copied nor moved out
    // of the lambda.
    const auto loaded = [this](qint64 ms) {
        auto composer = std::make_unique<StoryComposerState>(*api);
        composer->setFile(fileOf(u"t.mp4"_s, 10));
        composer->videoLoaded(ms);
        return composer;
    };
    // Length in, slider range and whether it moves, the window, the furthest start.
    const std::tuple<qint64, double, double, bool, double, double> videos[] = {
        {45000, 1, 30, true, 30, 15},
        {12000, 1, 12, true, 12, 0},
        {800, 0.8, 0.81, false, 1, 0},
        {1'200'000, 1, 30, true, 30, 570},
    };
    // A 45 s video with a 30 s window can start at 15 s at the latest. The 20-minute one counts as
    // 600 s, which gives 600 - 30 = 570. At 0.8 s the range shrinks to 0.8..0.81, an upper end
    // just above the lower one, and the slider is off.
    for (const auto &[ms, low, high, adjustable, length, furthest] : videos) {
        const auto composer = loaded(ms);
        EXPECT_DOUBLE_EQ(composer->lengthMin(), low) << ms;
        EXPECT_DOUBLE_EQ(composer->lengthMax(), high) << ms;
        EXPECT_EQ(composer->isLengthAdjustable(), adjustable) << ms;
        EXPECT_DOUBLE_EQ(composer->trimLength(), length) << ms;
        // A tap this near the right edge asks for a window centred almost on the end, so the start
        // runs into its upper bound: for 45 s, 44.955 - 15 = 29.955 becomes 15.
        composer->tapTrim(0.999);
        EXPECT_NEAR(composer->trimStart(), furthest, 1e-9) << ms;
    }
    EXPECT_EQ(loaded(45000)->trimHeader(), u"0:00.0 – 0:30.0"_s);
    // The window is 1 s long, but the header ends it where the video ends.
    EXPECT_EQ(loaded(800)->trimHeader(), u"0:00.0 – 0:00.8"_s);

    // A tap centres the window; a drag moves it; the slider rounds the length and pulls the
    // start back inside.
    const auto composer = loaded(600'000);
    // Half of 600 s is 300; half the 30 s window before it gives 285.
    composer->tapTrim(0.5);
    EXPECT_DOUBLE_EQ(composer->trimStart(), 285);
    // Half the strip to the left is -300 s: 285 - 300 falls below 0 and stops there.
    composer->dragTrim(-0.5);
    EXPECT_DOUBLE_EQ(composer->trimStart(), 0);
    // 595 + 30 would run past 600, so the start falls back to 570.
    composer->setTrimStart(595);
    EXPECT_DOUBLE_EQ(composer->trimStart(), 570);
    // The shorter window moves the latest start to 595. The drag then asks for 570 + 300 = 870 and
    // is held there.
    composer->setTrimLength(5);
    composer->dragTrim(0.5);
    EXPECT_DOUBLE_EQ(composer->trimStart(), 595);
    // Rounded to tenths, 7.26 becomes 7.3; from 595 that would end at 602.3, so the start is
    // pulled back to 600 - 7.3 = 592.7.
    composer->setTrimLength(7.26);
    EXPECT_DOUBLE_EQ(composer->trimLength(), 7.3);
    EXPECT_DOUBLE_EQ(composer->trimStart(), 592.7);
    composer->setTrimLength(10);
    composer->setTrimStart(65.2);
    EXPECT_EQ(composer->trimHeader(), u"1:05.2 – 1:15.2"_s);

    // Seconds are padded to two digits and carry one decimal; minutes are not padded and may grow
    // to two digits.
    const std::pair<double, const char16_t *> clocks[] = {
        {5, u"0:05.0"}, {75.3, u"1:15.3"}, {600, u"10:00.0"}};
    for (const auto &[at, text] : clocks)
        EXPECT_EQ(StoryComposerState::secs(at), QString::fromUtf16(text));
}

// captionGestureStart takes whether the press is on the caption and the number of fingers. Each
// update then brings a step since the last one: a shift as a fraction of the canvas, a scale
// factor, a turn in degrees and the finger count.
TEST_F(StoryComposerTest, CaptionGesturesSnapAndClamp)
{
    StoryComposerState composer(*api);
    composer.setFile(fileOf(u"p.jpg"_s, 10));
    // Only spaces: no gesture at all.
    composer.setBody(u"  "_s);
    composer.captionGestureStart(true, 1);
    EXPECT_FALSE(composer.isCaptionActive());
    composer.setBody(u"Stok aman"_s);
    // One finger off the caption does nothing; on it, it moves.
    composer.captionGestureStart(false, 1);
    // The start was not accepted, so this update must leave the caption at its default place, 0.5
    // across and 0.8 down.
    composer.captionGestureUpdate(0.2, 0.1, 1, 0, 1);
    EXPECT_DOUBLE_EQ(composer.captionX(), 0.5);
    composer.captionGestureStart(true, 1);
    composer.captionGestureUpdate(0.2, -0.1, 1, 0, 1);
    EXPECT_DOUBLE_EQ(composer.captionX(), 0.7);
    EXPECT_DOUBLE_EQ(composer.captionY(), 0.7);
    // Back within 0.018 of the centre: held there, guide shown; on past it: released.
    composer.captionGestureUpdate(-0.19, 0, 1, 0, 1);
    EXPECT_DOUBLE_EQ(composer.captionX(), 0.5);
    EXPECT_TRUE(composer.isSnappedX());
    // The position under the finger is kept apart from the snapped one. After 0.7 - 0.19 it stands
    // at 0.51 while 0.5 is shown, so this step leads to 0.46; counting on from the snapped value
    // would give 0.45 and make the caption lag behind the finger.
    composer.captionGestureUpdate(-0.05, 0, 1, 0, 1);
    EXPECT_NEAR(composer.captionX(), 0.46, 1e-9);
    EXPECT_FALSE(composer.isSnappedX());
    // Never off the band across or down.
    composer.captionGestureUpdate(-5, 5, 1, 0, 1);
    // The centre is held to at least 0.02 across and at most 0.97 down, however large the step.
    EXPECT_DOUBLE_EQ(composer.captionX(), 0.02);
    EXPECT_DOUBLE_EQ(composer.captionY(), 0.97);
    composer.captionGestureEnd();
    EXPECT_FALSE(composer.isCaptionActive());
    EXPECT_TRUE(composer.isLayoutMoved());

    // Two fingers anywhere: scale within 0.3..4, turns snap to right angles.
    const std::tuple<double, double, double, double> pinches[] = {
        {0.1, 178, 0.3, 180}, {9, -179, 4, 180}, {2, 87, 2, 90}, {1, 30, 1, 30}, {1, 200, 1, -160}};
    // The turn is brought into the range above -180 up to 180 as well: -179 snaps to 180 rather
    // than -180, and 200 becomes -160. 30 degrees is too far from a right angle to snap.
    for (const auto &[scale, turn, scaled, turned] : pinches) {
        // Puts scale and rotation back to 1 and 0, so a row's result does not build on the row
        // before.
        composer.resetLayout();
        composer.captionGestureStart(false, 2);
        composer.captionGestureUpdate(0, 0, scale, turn, 2);
        EXPECT_DOUBLE_EQ(composer.captionScale(), scaled) << turn;
        EXPECT_DOUBLE_EQ(composer.captionRotation(), turned) << turn;
        composer.captionGestureEnd();
    }
    composer.resetLayout();
    EXPECT_FALSE(composer.isLayoutMoved());

    // The one-finger hit test: a 100 × 40 box at (200, 300), its margin about 18 points on screen.
    const std::tuple<double, double, double, double, bool> presses[] = {
        {200, 300, 1, 0, true},   {267, 300, 1, 0, true},   {269, 300, 1, 0, false},
        {200, 338, 1, 0, true},   {200, 339, 1, 0, false},  {300, 300, 2, 0, true},
        {320, 300, 2, 0, false},  {200, 360, 1, 90, true},  {260, 300, 1, 90, false},
        {200, 300, 0.2, 0, true}, {215, 300, 0.2, 0, true}, {240, 300, 0.2, 0, false},
    };
    // The margin does not scale with the caption. Unscaled, the box reaches 50 + 18 = 68 across,
    // so 267 hits and 269 misses; at scale 2 it reaches 118, so 300 hits and 320 misses; at 0.2 it
    // is still 10 + 18 = 28, which keeps a tiny caption easy to grab. A quarter turn swaps the
    // reaches: 60 down hits, 60 across misses.
    for (const auto &[x, y, scale, turn, hit] : presses)
        EXPECT_EQ(StoryComposerState::hitsCaption(x, y, 200, 300, 100, 40, scale, turn), hit)
            << x << "," << y << " scale " << scale << " turn " << turn;
}

// The text colour, the hex field and the box colour influence one another, so the steps build on
// the colours left by the ones before.
TEST_F(StoryComposerTest, ToolbarColoursAndTheBoxKeepTheTextReadable)
{
    StoryComposerState composer(*api);
    // Fewer than six digits change nothing; the sixth applies; a swatch rewrites the field.
    composer.typeHex(u"ea4"_s);
    EXPECT_EQ(composer.textColor(), u"#ffffff"_s);
    composer.typeHex(u"EA4A1F"_s);
    EXPECT_EQ(composer.textColor(), u"#ea4a1f"_s);
    // The colour is stored in lower case with its #, while the field keeps the digits as they were
    // typed.
    EXPECT_EQ(composer.hexText(), u"EA4A1F"_s);
    composer.setColor(u"#FFD43B"_s);
    EXPECT_EQ(composer.hexText(), u"ffd43b"_s);
    // A box in the text's own colour: black text on a light box, white on a dark one.
    composer.chooseTextBgColor(u"#ffd43b"_s);
    EXPECT_EQ(composer.textColor(), u"#000000"_s);
    composer.chooseTextBgColor(u"#000000"_s);
    EXPECT_EQ(composer.textColor(), u"#ffffff"_s);
    // White text already differs from this box, so it stays white; the text colour changes when
    // the two would match.
    composer.chooseTextBgColor(u"#2456a5"_s);
    EXPECT_EQ(composer.textColor(), u"#ffffff"_s);
    EXPECT_EQ(composer.textBgColor(), u"#2456a5"_s);
    // "Rata" cycles; the size readout is the caption's as drawn.
    const QString aligns[] = {u"right"_s, u"left"_s, u"center"_s};
    for (const QString &align : aligns) {
        composer.cycleAlign();
        EXPECT_EQ(composer.align(), align);
    }
    composer.setFile(fileOf(u"p.jpg"_s, 10));
    composer.setBody(u"x"_s);
    composer.captionGestureStart(false, 2);
    composer.captionGestureUpdate(0, 0, 1.5, 0, 2);
    // A media caption starts at size 24, and 24 × 1.5 = 36.
    EXPECT_EQ(composer.sizeReadout(), 36);
    EXPECT_EQ(StoryComposerState::colorPresets().size(), 18);
    EXPECT_EQ(StoryComposerState::gradients().size(), 6);
    EXPECT_EQ(StoryComposerState::solids().size(), 9);
}

// Both bars work in HSL on the current text colour: one replaces the hue, the other the lightness.
TEST_F(StoryComposerTest, HueAndLightnessBarsSetTheTextColour)
{
    // From white (saturation 0, lightness 1): a hue takes saturation 0.75 and lightness 0.75.
    const std::tuple<const char16_t *, double, const char16_t *> hues[] = {
        {u"#ffffff", 0, u"#ef8f8f"},
        {u"#ffffff", 359.9, u"#ef8f90"},
        {u"#141414", 120, u"#107010"},
        {u"#ff451a", 240, u"#1a1aff"},
    };
    // A hue would not show on white, black or grey, so a colour without saturation gets 0.75 and
    // lightness is brought into 0.25..0.75. #141414 has a lightness near 0.08 and is raised to
    // 0.25, giving #107010; #ff451a is saturated and mid-light, so only its hue changes.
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
    // The tolerance allows for the rounding to eight bits per channel in the hex text.
    EXPECT_NEAR(dark.lightnessF(), 0.2, 0.01);
    EXPECT_NEAR(dark.hslHueF(), QColor(u"#1a73e8"_s).hslHueF(), 0.01);
    // Values past 1 are held at 1, which is white for any hue.
    composer.applyLightness(1.5);
    EXPECT_EQ(composer.textColor(), u"#ffffff"_s);
}

// The layout is posted rounded: the place to four decimals, the rotation to one.
TEST_F(StoryComposerTest, MovedCaptionIsPublishedWithItsLayout)
{
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", Json::array()}});
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "att1"}}}});
    backend.onJson("POST", u"/chat/api/stories"_s, 200, {{"story", {{"id", "new"}}}});
    StoryComposerState composer(*api);
    composer.begin(false, fileOf(u"p.jpg"_s, 10));
    composer.setBody(u"Rapat"_s);
    composer.captionGestureStart(false, 2);
    // 0.5 + 0.123456 goes out as 0.6235 and 12.34 as 12.3. The rounding also matters for y: 0.8 -
    // 0.2 in doubles is slightly more than 0.6 and would otherwise be dumped with all its digits.
    composer.captionGestureUpdate(0.123456, -0.2, 1.25, 12.34, 2);
    composer.captionGestureEnd();
    bool done = false;
    QObject::connect(&composer, &StoryComposerState::published, [&done] { done = true; });
    composer.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    const Json sent = backend.requests().back().json();
    EXPECT_EQ(sent["style"]["layout"].dump(),
              R"({"x":0.6235,"y":0.6,"scale":1.25,"rotation":12.3})");
}

// pick() asks the installed camera and takes the shot over later, from the event loop, so each
// step waits for its effect before the next begins.
TEST_F(StoryComposerTest, CameraEntriesTakeAPhotoOrAThirtySecondVideo)
{
    velto::core::FakeCamera camera;
    velto::core::Camera::setInstance(&camera);
    QImage shot(2400, 1200, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    const QString photo = dir.filePath(u"shot.png"_s);
    ASSERT_TRUE(shot.save(photo));
    const QString clip = fileOf(u"rekaman.webm"_s, 10);
    // Handed out in this order, one per request; the third request below finds none left, which
    // stands for leaving the camera without a shot.
    camera.answers = {photo, clip};

    StoryComposerState composer(*api);
    composer.pick(u"photo"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !composer.filePath().isEmpty(); }, 5000));
    EXPECT_FALSE(composer.isVideo());
    // The 2400 pixel wide shot is scaled down before it becomes the story's file.
    EXPECT_EQ(QImage(composer.filePath()).width(), 1600);
    composer.pick(u"video"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return composer.isVideo(); }, 5000));
    EXPECT_TRUE(composer.filePath().endsWith(u"rekaman.webm"_s));
    ASSERT_EQ(camera.limits.size(), 2u);
    EXPECT_EQ(camera.requests.back(), velto::core::CaptureKind::Video);
    EXPECT_EQ(camera.limits.back(), 30);

    // Leaving the camera without a shot changes nothing; no camera says why.
    composer.pick(u"photo"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return camera.requests.size() == 3; }, 5000));
    // The wait ends as soon as the request is recorded. This lets an answer still queued reach the
    // composer, so that the checks below do not pass merely by running too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(composer.filePath().endsWith(u"rekaman.webm"_s));
    EXPECT_TRUE(composer.errorText().isEmpty());
    camera.present = false;
    composer.pick(u"video"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !composer.errorText().isEmpty(); }, 5000));
    EXPECT_EQ(composer.errorText(), u"Tidak dapat membuka kamera: "_s +
                                        velto::core::PickerUnavailableError::cameraText());
    // The instance is a plain pointer to a local, so it has to be cleared before the fake goes out
    // of scope.
    velto::core::Camera::setInstance(nullptr);
}

// One composer set up by a row, published; the body posted and the upload's file name.
struct PublishCase
{
    const char *name;
    // Gets both prepared paths; a row uses the one it needs.
    std::function<void(StoryComposerState &, const QString &photo, const QString &video)> setUp;
    // Null for photo and video rows, whose style the test puts together from shared pieces.
    const char *style; // the "style" object as posted
    const char *type;
    const char *body;
    const char *uploadSuffix; // "" when nothing is uploaded
};

// The rows share one backend, so its requests pile up, but each gets a fresh composer. None calls
// begin(), which is why a text row may add exactly one request.
TEST_F(StoryComposerTest, PublishedBodiesFollowTheModeTheBoxAndTheTrimWindow)
{
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", Json::array()}});
    backend.onJson("POST", u"/chat/api/uploads"_s, 200, {{"attachment", {{"id", "att1"}}}});
    backend.onJson("POST", u"/chat/api/stories"_s, 200, {{"story", {{"id", "new"}}}});
    // The upper-case extension is deliberate input: the upload's name is expected to end in
    // ".jpeg".
    const QString photo = fileOf(u"foto.JPEG"_s, 10);
    const QString video = fileOf(u"klip.webm"_s, 10);
    const QString noExtension = fileOf(u"rekaman"_s, 10);
    // The part of the style that media rows have in common: a caption never moved is posted with
    // its default layout.
    const auto caption =
        R"js("overlay":"rgba(0,0,0,.24)","layout":{"x":0.5,"y":0.8,"scale":1.0,"rotation":0.0},)js";
    const PublishCase cases[] = {
        {"text with spaces around it",
         [](StoryComposerState &c, const QString &, const QString &) {
             c.switchMode(true);
             // The text is posted with its outer spaces.
             c.setBody(u"  Halo  "_s);
         },
         R"js({"fontFamily":"Manrope","color":"#ffffff","align":"center","fontSize":36,"overlay":"rgba(0,0,0,.24)","trimStart":0.0,"trimEnd":30.0})js",
         "text", "  Halo  ", ""},
        {"photo, no caption, solid box in a chosen colour",
         [](StoryComposerState &c, const QString &p, const QString &) {
             c.setFile(p);
             c.setTextBg(u"solid"_s);
             c.setTextBgColor(u"#EA4A1F"_s);
         },
         nullptr, "image", "", "jpeg"},
        {"photo with a blur box sends no box colour",
         [](StoryComposerState &c, const QString &p, const QString &) {
             c.setFile(p);
             // The box is "blur" unless set otherwise, and the chosen colour is posted for a
             // "solid" one only.
             c.setTextBgColor(u"#000000"_s);
             c.setBody(u"Rapat"_s);
         },
         nullptr, "image", "Rapat", "jpeg"},
        {"a photo chosen, then text mode: a text story without upload",
         [](StoryComposerState &c, const QString &p, const QString &) {
             c.setFile(p);
             // The photo stays chosen but the mode decides what is sent, and the font size is the
             // text story's 36 instead of 24.
             c.switchMode(true);
             c.setBody(u"Teks"_s);
         },
         R"js({"fontFamily":"Manrope","color":"#ffffff","align":"center","fontSize":36,"overlay":"rgba(0,0,0,.24)","trimStart":0.0,"trimEnd":30.0})js",
         "text", "Teks", ""},
        {"20 s video left untouched",
         [](StoryComposerState &c, const QString &, const QString &v) {
             c.setFile(v);
             c.videoLoaded(20000);
         },
         nullptr, "video", "", "webm"},
        {"0.5 s video: a 1 s window, nothing pending",
         [](StoryComposerState &c, const QString &, const QString &v) {
             c.setFile(v);
             c.videoLoaded(500);
         },
         nullptr, "video", "", "webm"},
        {"window from 0.04 s covering the video",
         [](StoryComposerState &c, const QString &, const QString &v) {
             c.setFile(v);
             c.videoLoaded(20040);
             // The order matters. While the window is as long as the video, 20.04 s, the start can
             // only be 0; shortened to 20 s it leaves exactly the 0.04 s set next. Rounded to
             // tenths the window is posted as 0.0 to 20.0, and nothing is pending.
             c.setTrimLength(20);
             c.setTrimStart(0.04);
         },
         nullptr, "video", "", "webm"},
        {"window from 0.1 s is pending",
         [](StoryComposerState &c, const QString &, const QString &v) {
             c.setFile(v);
             c.videoLoaded(45000);
             c.setTrimStart(0.1);
         },
         nullptr, "video", "", "webm"},
    };
    // One entry per video row above, in the same order; a video row added there needs its style at
    // the matching place here.
    const char *videoStyles[] = {
        R"js("textBg":"blur","trimStart":0.0,"trimEnd":20.0})js",
        R"js("textBg":"blur","trimStart":0.0,"trimEnd":1.0})js",
        R"js("textBg":"blur","trimStart":0.0,"trimEnd":20.0})js",
        R"js("textBg":"blur","trimStart":0.1,"trimEnd":30.1,"trimPending":true})js",
    };
    int videoRow = 0;
    for (const PublishCase &row : cases) {
        StoryComposerState composer(*api);
        row.setUp(composer, photo, video);
        ASSERT_TRUE(composer.canPublish()) << row.name;
        // Taken after the set-up, so only what publish() sends is counted.
        const qsizetype before = backend.requests().size();
        bool done = false;
        QObject::connect(&composer, &StoryComposerState::published, [&done] { done = true; });
        composer.publish();
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000)) << row.name;
        // Publishing stays set until the page closes.
        EXPECT_TRUE(composer.isPublishing()) << row.name;
        const auto &requests = backend.requests();
        const Json sent = requests.back().json();
        EXPECT_EQ(sent["type"], row.type) << row.name;
        EXPECT_EQ(sent["body"], row.body) << row.name;
        std::string style;
        if (row.style) {
            style = row.style;
        } else if (std::string(row.type) == "image") {
            style =
                std::string(
                    R"({"fontFamily":"Manrope","color":"#ffffff","align":"center","fontSize":24,)") +
                caption +
                (composer.textBg() == u"solid"_s
                     ? R"js("textBg":"solid","textBgColor":"#ea4a1f","trimStart":0.0,"trimEnd":30.0})js"
                     : R"js("textBg":"blur","trimStart":0.0,"trimEnd":30.0})js");
        } else {
            style =
                std::string(
                    R"({"fontFamily":"Manrope","color":"#ffffff","align":"center","fontSize":24,)") +
                caption + videoStyles[videoRow++];
        }
        EXPECT_EQ(sent["style"].dump(), style) << row.name;
        const bool uploaded = *row.uploadSuffix != 0;
        EXPECT_EQ(sent.contains("attachmentId"), uploaded) << row.name;
        if (uploaded) {
            // The upload has to be the request right before the story post.
            const auto &upload = requests[requests.size() - 2];
            ASSERT_EQ(upload.path, u"/chat/api/uploads"_s) << row.name;
            const QString filename = QString::fromUtf8(upload.multipart().front().filename);
            EXPECT_TRUE(filename.startsWith(u"status_"_s)) << row.name;
            EXPECT_TRUE(filename.endsWith(u"."_s + QString::fromUtf8(row.uploadSuffix)))
                << filename.toStdString();
            EXPECT_EQ(sent["attachmentId"], "att1");
        } else {
            EXPECT_EQ(requests.size(), before + 1) << row.name;
        }
    }
    // Without an extension a photo goes up as ".jpg".
    StoryComposerState plain(*api);
    plain.setFile(noExtension);
    bool done = false;
    QObject::connect(&plain, &StoryComposerState::published, [&done] { done = true; });
    plain.publish();
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    const auto &requests = backend.requests();
    EXPECT_TRUE(requests[requests.size() - 2].multipart().front().filename.endsWith(".jpg"));
}

// A failed upload ends the attempt with everything still in place, so publish() can simply be
// called again, as the loop does.
TEST_F(StoryComposerTest, FailedPublishKeepsTheStoryAndSaysWhy)
{
    backend.onJson("GET", u"/chat/api/stories"_s, 200, {{"stories", Json::array()}});
    int uploads = 0;
    backend.on("POST", u"/chat/api/uploads"_s,
               [&uploads](const velto::test::RecordedRequest &, velto::test::Responder r) {
                   // First an answer without an id, then a refusal with the server's text.
                   if (++uploads == 1)
                       r.json(200, {{"attachment", Json::object()}});
                   else
                       r.json(413, {{"error", "Berkas terlalu besar"}});
               });
    StoryComposerState composer(*api);
    composer.setFile(fileOf(u"p.png"_s, 10));
    composer.setBody(u"Rapat"_s);
    // A 200 answer without an attachment id counts as a failure too and gets the composer's own
    // message; the 413 shows the server's.
    const std::pair<int, const char16_t *> attempts[] = {{1, u"Unggahan gagal."},
                                                         {2, u"Berkas terlalu besar"}};
    for (const auto &[count, text] : attempts) {
        composer.publish();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !composer.isPublishing(); }, 5000)) << count;
        EXPECT_EQ(composer.errorText(), QString::fromUtf16(text));
        EXPECT_EQ(uploads, count);
        // -1 means no upload is running.
        EXPECT_EQ(composer.uploadProgress(), -1);
        EXPECT_TRUE(composer.canPublish());
        EXPECT_EQ(composer.body(), u"Rapat"_s);
        EXPECT_FALSE(composer.filePath().isEmpty());
    }
    // Goes by the path alone, so loading the story list would trip it as well as posting.
    for (const auto &r : backend.requests())
        EXPECT_NE(r.path, u"/chat/api/stories"_s) << "a story was posted";
}

// closeRequested and discardAsked are only signals: the composer lives on after them, which lets
// one object go through all the steps while the two counters add up.
TEST_F(StoryComposerTest, CloseAndBackAskOnlyWhenSomethingWouldBeLost)
{
    StoryComposerState composer(*api);
    int closes = 0;
    int asks = 0;
    QObject::connect(&composer, &StoryComposerState::closeRequested, [&closes] { ++closes; });
    QObject::connect(&composer, &StoryComposerState::discardAsked, [&asks] { ++asks; });
    // Untouched (spaces count as nothing): closes without asking.
    composer.setBody(u"   "_s);
    composer.back();
    EXPECT_EQ(std::pair(closes, asks), std::pair(1, 0));
    composer.setFile(fileOf(u"p.jpg"_s, 10));
    composer.startCaptionEdit();
    // While the caption is being edited, back only ends the editing; the next one asks, because a
    // photo is chosen.
    composer.back();
    EXPECT_FALSE(composer.isEditingCaption());
    EXPECT_EQ(std::pair(closes, asks), std::pair(1, 0));
    composer.back();
    EXPECT_EQ(std::pair(closes, asks), std::pair(1, 1));
    // Removing the photo keeps the text; an empty composer closes again at once.
    composer.setBody(u"Caption"_s);
    composer.removeMedia();
    EXPECT_TRUE(composer.filePath().isEmpty());
    EXPECT_EQ(composer.body(), u"Caption"_s);
    composer.setBody({});
    composer.requestClose();
    EXPECT_EQ(std::pair(closes, asks), std::pair(2, 1));
}

// The background panel belongs to text mode: entering opens it when no tool is open, leaving
// closes it. Another tool, such as the font, stays open through both switches.
TEST_F(StoryComposerTest, ModeSwitchOpensAndClosesTheBackgroundPanel)
{
    StoryComposerState composer(*api);
    composer.switchMode(true);
    EXPECT_EQ(composer.tool(), u"background"_s);
    composer.switchMode(false);
    EXPECT_EQ(composer.tool(), QString());
    composer.setTool(u"font"_s);
    composer.switchMode(true);
    EXPECT_EQ(composer.tool(), u"font"_s);
    composer.startCaptionEdit();
    // Caption editing does not survive a change of mode.
    composer.switchMode(false);
    EXPECT_EQ(composer.tool(), u"font"_s);
    EXPECT_FALSE(composer.isEditingCaption());
    EXPECT_EQ(StoryComposerState::colorToHex(QColor(255, 255, 255)), u"#ffffff"_s);
    // Channels are padded to two lower-case digits (1 gives 01, 171 gives ab), and the alpha of 40
    // is dropped.
    EXPECT_EQ(StoryComposerState::colorToHex(QColor(1, 2, 171, 40)), u"#0102ab"_s);
}

} // namespace
