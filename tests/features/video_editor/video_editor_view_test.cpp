/*
 * Drives the video editor screen with a clip encoded on the spot, then checks the routes that lead
 * to the editor and the hand-over of a finished edit to the composer. The editor tests write a
 * file, load the screen with its path, find the VideoEditorState inside the loaded tree and wait
 * until it is ready or has failed. After that they act on the state and read the result from items
 * looked up by name. The hand-over test needs neither screen nor clip.
 */
#include "features/video_editor/video_editor.h"
#include "features/video_editor/video_editor_state.h"

#include "core/router/route_table.h"
#include "core/theme/fonts.h"
#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"
#include "tools/demo_backend/demo_voice.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::video::VideoEditorState;

namespace {

// The base class is built first and destroyed last, so the env that hands out the file paths
// outlives the QML window that reads those files.
class VideoEditorViewTest : public velto::test::EnvTest
{
protected:
    // The pictures show the program's own faces and icons.
    VideoEditorViewTest() { (void)velto::core::loadBundledFonts(); }

    // A four-second 360 × 640 clip, the size of a reel.
    QString clip()
    {
        // 96 frames at 24 per second make the four seconds. The encoder feeds the muxer named
        // "mux", which writes to the sink; deadline=1 has the encoder spend as little time per
        // frame as it can.
        const QByteArray bytes = velto::demo::demoEncodeMedia(
            "webmmux name=mux ! filesink name=sink videotestsrc pattern=smpte num-buffers=96 ! "
            "video/x-raw,width=360,height=640,framerate=24/1 ! vp8enc deadline=1 ! mux.",
            u"klip.webm"_s, 30);
        const QString path = env.path(u"klip.webm"_s);
        QFile out(path);
        // An empty path is the failure signal; callers assert on it before they load the screen.
        if (bytes.isEmpty() || !out.open(QIODevice::WriteOnly))
            return {};
        // The file is closed when "out" goes out of scope, so the bytes are on disk before the
        // caller uses the path.
        out.write(bytes);
        return path;
    }

    velto::test::QmlSmoke qml;
};

TEST_F(VideoEditorViewTest, AClipOpensWithinItsLimitTakesATextAndFinishesWithTheEdit)
{
    const QString path = clip();
    ASSERT_FALSE(path.isEmpty()) << "no clip from the media library";
    ASSERT_TRUE(
        qml.load(QUrl(u"qrc:/qt/qml/Velto/VideoEditor/VideoEditorScreen.qml"_s),
                 {QSize(420, 820),
                  {{u"file"_s, path}, {u"maxSeconds"_s, 3.0}, {u"title"_s, u"Edit Reels"_s}}}));
    auto *state = qml.root()->findChild<VideoEditorState *>();
    ASSERT_TRUE(state);
    // Waiting for either outcome ends the wait at once when the clip cannot be opened, and the
    // next line then reports it.
    ASSERT_TRUE(qml.waitFor([&] { return state->ready() || state->failed(); }));
    ASSERT_TRUE(state->ready());
    // The length is read from the encoded file and may be off by a little, while the trim end
    // below is the limit itself and is compared exactly.
    EXPECT_NEAR(state->duration(), 4.0, 0.1);
    EXPECT_DOUBLE_EQ(state->trimEnd(), 3.0); // the limit, not the whole clip
    EXPECT_EQ(state->trimLine(), u"Durasi 0:03.0 / maks 3 dtk"_s);
    // The frame takes the clip's upright proportions.
    auto *frame = qml.item(u"videoFrame"_s);
    ASSERT_TRUE(frame);
    EXPECT_NEAR(frame->width() / frame->height(), 360.0 / 640.0, 0.01);

    // Index -1 appends a new text, an existing index replaces that one. The last two arguments are
    // the "whole video" flag and the start in milliseconds.
    state->applyOverlay(-1, u"Senam pagi"_s, u"#f6c445"_s, true, 30, true, 0);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"videoOverlay-0"_s) != nullptr; }));
    EXPECT_TRUE(qml.item(u"videoOverlay-0"_s)->isVisible());
    // Texts take the taps once there are any.
    // (A mouse area's own "enabled" is whether it takes the mouse.)
    EXPECT_FALSE(qml.property(u"videoTapArea"_s, "enabled").toBool());

    // A capture always ends, with a cover or with its message.
    QMetaObject::invokeMethod(qml.root(), "captureCover");
    EXPECT_TRUE(state->capturing());
    ASSERT_TRUE(qml.waitFor([&] { return !state->capturing(); }));
    qml.keepScreenshot(u"video-editor"_s);
    qml.root()->setProperty("panel", 1);
    qml.keepScreenshot(u"video-editor-cover"_s);

    // The spy has to be in place before finish(), which emits before it returns; nothing is waited
    // for.
    QSignalSpy finished(state, &VideoEditorState::finished);
    state->finish();
    ASSERT_EQ(finished.size(), 1);
    // The signal carries a plain map, and fromVariant turns it back into a result or into nothing.
    const auto result =
        velto::editor::VideoEditResult::fromVariant(finished.front().front().toMap());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->file, path);
    // The clip's own pixel size, not the size of the frame on the screen.
    EXPECT_EQ(result->width, 360);
    EXPECT_EQ(result->height, 640);
    ASSERT_EQ(result->overlays.size(), 1u);
    // Compared as text. QColor reads eight hex digits with alpha first, so a detour through it
    // would turn this into a fully transparent blue.
    EXPECT_EQ(result->overlays.front().background, u"#000000aa"_s);
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(VideoEditorViewTest, TextsShowOnlyInTheirTimeAlsoAfterAnEarlierOneIsDeleted)
{
    const QString path = clip();
    ASSERT_FALSE(path.isEmpty()) << "no clip from the media library";
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/VideoEditor/VideoEditorScreen.qml"_s),
                         {QSize(420, 820), {{u"file"_s, path}}}));
    auto *state = qml.root()->findChild<VideoEditorState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->ready() || state->failed(); }));
    ASSERT_TRUE(state->ready());
    // What shows depends on the play position, so the checks below hold only while the video
    // stands at its start.
    ASSERT_EQ(qml.root()->property("position").toInt(), 0);

    // A text for the whole video, then one timed from 2.5 s: at 0 s only the first shows.
    state->applyOverlay(-1, u"Selamat datang"_s, u"#ffffff"_s, false, 26, true, 0);
    state->applyOverlay(-1, u"Nanti"_s, u"#ffffff"_s, false, 26, false, 2500);
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"videoOverlay-1"_s) != nullptr; }));
    EXPECT_TRUE(qml.item(u"videoOverlay-0"_s)->isVisible());
    EXPECT_FALSE(qml.item(u"videoOverlay-1"_s)->isVisible());

    // The timed text moves up to the first place and must stay hidden there.
    state->deleteOverlay(0);
    // Items are named by their index. After the deletion "videoOverlay-1" is gone and
    // "videoOverlay-0" stands for the other text, which is why the text is checked before the
    // visibility.
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"videoOverlay-1"_s) == nullptr; }));
    auto *left = qml.item(u"videoOverlay-0"_s);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->property("overlay").toMap().value(u"text"_s).toString(), u"Nanti"_s);
    EXPECT_FALSE(left->isVisible());

    // Re-timed from 0 s it shows at once.
    state->applyOverlay(0, u"Nanti"_s, u"#ffffff"_s, false, 26, false, 0);
    EXPECT_TRUE(qml.waitFor([&] { return left->isVisible(); }));

    // At a desk: Tab reaches the text and Enter opens it for editing, as a click does.
    QObject *sheet = qml.find(u"videoOverlaySheet"_s);
    ASSERT_TRUE(sheet);
    left->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(left->hasActiveFocus());
    // The key goes to the window, which passes it to the item with active focus, so the focus
    // check above must hold first.
    QTest::keyClick(qml.window(), Qt::Key_Return);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(sheet->property("title").toString(), u"Ubah teks"_s);
    EXPECT_EQ(qml.property(u"videoOverlayText"_s, "text").toString(), u"Nanti"_s);
    // Unchecked because the text was last applied with the "whole video" flag off, although it now
    // starts at 0.
    EXPECT_FALSE(qml.property(u"videoOverlayWhole"_s, "checked").toBool());
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    // Gone, not only closing: a closing sheet still holds the pointer.
    ASSERT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(state->overlays().size(), 1); // dismissed: nothing changed
    ASSERT_TRUE(qml.click(left));
    EXPECT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(VideoEditorViewTest, ADamagedFileShowsWhyAndCloses)
{
    const QString path = env.path(u"rusak.mp4"_s);
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Filler bytes are no media container, whatever the file's name says, so opening must end in
    // failure.
    out.write(QByteArray(4096, 'x'));
    // Closed by hand since "out" lives to the end of the test, and unwritten bytes could still sit
    // in its buffer when the screen reads the file.
    out.close();
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/VideoEditor/VideoEditorScreen.qml"_s),
                         {QSize(1280, 800), {{u"file"_s, path}}}));
    auto *state = qml.root()->findChild<VideoEditorState *>();
    ASSERT_TRUE(state);
    ASSERT_TRUE(qml.waitFor([&] { return state->failed(); }));
    EXPECT_TRUE(qml.item(u"videoEditorFailed"_s)->isVisible());
    // A file that failed to open must not be finished as an edit.
    EXPECT_FALSE(qml.item(u"videoEditorDone"_s)->isEnabled());
    // The signal is declared in QML and has no C++ member pointer, so the spy needs the string
    // form.
    QSignalSpy closing(qml.root(), SIGNAL(closeRequested()));
    auto *close = qml.item(u"videoEditorClose"_s);
    ASSERT_TRUE(close);
    // Emits the button's signal directly, without going through a pointer position.
    QMetaObject::invokeMethod(close, "clicked");
    EXPECT_EQ(closing.size(), 1);
}

TEST_F(VideoEditorViewTest, TheVideoLocationOpensTheEditorWithATicketAndAsksForAFileWithout)
{
    // No file is written here; the test stops at the choice of the page and does not look at the
    // video.
    const QString path = env.path(u"klip.mp4"_s);
    // The values travel nested, as "extra" inside the route's "args".
    const QVariantMap extra{
        {u"file"_s, path}, {u"title"_s, u"Edit video"_s}, {u"ticket"_s, u"t1"_s}};
    const QVariantMap route{{u"location"_s, u"/editor/video"_s},
                            {u"args"_s, QVariantMap{{u"extra"_s, extra}}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Editor/EditorRoutes.qml"_s),
                         {QSize(1280, 800), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"videoEditorRoute"_s) != nullptr; }));
    EXPECT_EQ(qml.item(u"featureUnavailable"_s), nullptr);
}

TEST_F(VideoEditorViewTest, TheHubsVideoLocationAsksWhereTheVideoComesFrom)
{
    // Without an "extra" there is no file to open, so the same location shows the hub with its
    // source sheet already opening.
    const QVariantMap route{{u"location"_s, u"/editor/video"_s}, {u"args"_s, QVariantMap{}}};
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Editor/EditorRoutes.qml"_s),
                         {QSize(1280, 800), {{u"route"_s, route}}}));
    ASSERT_TRUE(qml.waitFor([&] { return qml.item(u"editorHubScreen"_s) != nullptr; }));
    // It used to show the not-available page.
    EXPECT_EQ(qml.item(u"featureUnavailable"_s), nullptr);
    QObject *sheet = qml.find(u"editorSourceSheet"_s);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
}

TEST(VideoEditorHandOffTest, TheFinishedVideoReachesTheComposerWithItsEdit)
{
    // "Posting sebagai Reels" hands the video and its edit to the composer's location; the
    // location once dropped the extra, and the composer opened empty.
    velto::editor::VideoEditResult edit;
    // Only a string to carry along; nothing opens it.
    edit.file = u"/tmp/senam.webm"_s;
    edit.muted = true;
    const QVariantMap extra{{u"paths"_s, QStringList{edit.file}},
                            {u"videoEdit"_s, edit.toVariant()}};
    // The query stays in the URL while the values go beside it as the extra, and the match must
    // return both parts together.
    const auto match =
        velto::core::RouteTable::match(QUrl(u"/social/new?reel=1"_s), QVariant(extra));
    ASSERT_TRUE(match);
    const QVariantMap handed = match->args.value(u"extra"_s).toMap();
    EXPECT_EQ(handed.value(u"paths"_s).toStringList(), QStringList{edit.file});
    // The edit went in as a map, so reading it back shows that the map survived the route table
    // with its fields intact.
    const auto back =
        velto::editor::VideoEditResult::fromVariant(handed.value(u"videoEdit"_s).toMap());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->muted);
}

} // namespace
