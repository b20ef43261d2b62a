/*
 * Runs the photo studio from opening a JPEG to the result map its finished signal carries, with
 * actual files and an event loop. Most cases write a photo, open it in a chosen mode, change it
 * through the editor model or a tool state, then confirm and inspect the map or the exported file.
 * Loading, tools and export finish asynchronously, so a case waits on a signal spy before it reads
 * their outcome. The history case drives the editor model alone, and the last two go through hooks
 * that outlive a studio object: the editor link and the sticker source.
 */
#include "features/editor/editor_studio_link.h"
#include "features/studio/photo_editor_model.h"
#include "features/studio/photo_ops.h"
#include "features/studio/photo_studio_state.h"
#include "features/studio/studio_canvas.h"
#include "features/studio/studio_routes.h"
#include "features/studio/studio_stickers.h"

#include "core/platform/app_files.h"
#include "tests/support/await.h"
#include "tests/support/test_env.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <QCoroSignal>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;
using velto::test::await;

namespace {

class PhotoStudioTest : public velto::test::EnvTest
{
protected:
    QString photo(int w, int h)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        const QString path = await(velto::core::AppFiles::tempPath(u"studio-in.jpg"_s));
        await(velto::core::AppFiles::write(path, bytes));
        return path;
    }
    // Starts the studio and waits until the photo is open.
    void open(PhotoStudioState &studio, const QString &path, const QString &mode)
    {
        // The spy exists before start, so a change emitted during that call is recorded too. The
        // signal also fires for other reasons than loading, hence the loop on the state itself.
        // ASSERT needs a void function and leaves only this helper, not the calling test.
        QSignalSpy changed(&studio, &PhotoStudioState::changed);
        studio.start(path, mode, false);
        while (studio.loading())
            ASSERT_TRUE(changed.wait(5000));
    }
    // Covers a finish that comes during done as well as a later one. On a timeout the map is
    // empty, so lookups give an empty string or false; the path is what tells that apart from an
    // unchanged photo.
    QVariantMap confirm(PhotoStudioState &studio, const QString &caption)
    {
        QSignalSpy finished(&studio, &PhotoStudioState::finished);
        studio.done(caption);
        if (finished.isEmpty() && !finished.wait(10000))
            return {};
        return finished.first().first().toMap();
    }
};

TEST_F(PhotoStudioTest, ExportPlanFollowsModeQualityTransparencyAndFrame)
{
    // An empty cap means the export keeps its full size. The JPEG quality is compared only for
    // rows that expect a JPEG.
    struct Case
    {
        PhotoStudioMode mode;
        QString quality;
        bool transparent;
        bool framed;
        bool png;
        std::optional<int> cap;
        int jpegQuality;
    };
    // The first two rows differ only in the frame: a transparent picture in Send mode becomes a
    // PNG without it and a JPEG with it. In Edit mode transparency alone is not enough: "tinggi"
    // stays a JPEG capped at 3072, while "maks" gives an uncapped PNG. "png" forces the format
    // even for an opaque, framed picture.
    const Case cases[] = {
        {PhotoStudioMode::Send, u"tinggi"_s, true, false, true, 2048, 85},
        {PhotoStudioMode::Send, u"tinggi"_s, true, true, false, 2048, 85},
        {PhotoStudioMode::Decorate, u"tinggi"_s, false, false, false, 2048, 88},
        {PhotoStudioMode::Edit, u"tinggi"_s, true, false, false, 3072, 92},
        {PhotoStudioMode::Edit, u"maks"_s, true, false, true, std::nullopt, 95},
        {PhotoStudioMode::Edit, u"standar"_s, true, false, false, 2048, 85},
        {PhotoStudioMode::Edit, u"png"_s, false, true, true, std::nullopt, 90},
    };
    for (const Case &c : cases) {
        const PhotoExportPlan plan = photoExportPlan(c.mode, c.quality, c.transparent, c.framed);
        EXPECT_EQ(plan.png, c.png) << c.quality.toStdString();
        EXPECT_EQ(plan.maxSide, c.cap) << c.quality.toStdString();
        if (!plan.png) {
            EXPECT_EQ(plan.quality, c.jpegQuality) << c.quality.toStdString();
        }
    }
}

TEST_F(PhotoStudioTest, UnchangedPhotoReturnsTheInputWithTheTrimmedCaption)
{
    const QString input = photo(320, 240);
    for (const QString &mode : {u"send"_s, u"edit"_s, u"decorate"_s}) {
        // A new studio for each mode keeps state from leaking between passes. They can share one
        // input, because confirming an unchanged photo hands back that very path.
        PhotoStudioState studio;
        open(studio, input, mode);
        const QVariantMap result = confirm(studio, u"  halo  "_s);
        EXPECT_EQ(result.value(u"path"_s).toString(), input);
        EXPECT_EQ(result.value(u"caption"_s).toString(), u"halo"_s);
        EXPECT_FALSE(result.value(u"edited"_s).toBool());
        EXPECT_FALSE(result.value(u"png"_s).toBool());
    }
}

TEST_F(PhotoStudioTest, SendModeWorksAtItsCapAndExportsLayersAndFrame)
{
    PhotoStudioState studio;
    open(studio, photo(3200, 1600), u"send"_s);
    // The working cap of 2560 gives a scale of 2560 / 3200 = 0.8, so 1600 becomes 1280. It is
    // separate from the smaller cap used at export.
    EXPECT_EQ(studio.editor()->base().size(), QSize(2560, 1280));
    studio.editor()->addLabelSticker(1);
    studio.editor()->addText(u"Rapat pagi"_s, QColor(0xFF451A), true, 0);
    // The caller owns the tool state: the studio receives it at start, the pick changes it, and
    // finish takes the choice back. The chip text shows that the style arrived.
    FrameToolState frame;
    studio.startFrame(&frame);
    frame.pickStyle(u"polaroid"_s);
    studio.finishFrame(&frame);
    EXPECT_EQ(studio.frameChip(), u"Bingkai: Polaroid"_s);

    const QVariantMap result = confirm(studio, u"   "_s);
    const QString out = result.value(u"path"_s).toString();
    EXPECT_TRUE(result.value(u"edited"_s).toBool());
    EXPECT_EQ(result.value(u"caption"_s).toString(), QString());
    EXPECT_TRUE(out.contains(u"velto-foto-"_s));
    EXPECT_TRUE(out.endsWith(u".jpg"_s));
    // Masking leaves just the group and other read bits, so zero means that neither may read the
    // exported photo.
    EXPECT_EQ(QFile::permissions(out) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    const QSizeF size = encodedSize(await(velto::core::AppFiles::read(out)));
    // Framed at 2560 × 1280, then fitted to 2048 on the longer side.
    EXPECT_EQ(std::max(size.width(), size.height()), 2048);
}

TEST_F(PhotoStudioTest, TheFrameToolOpensOverACaptureAndTheExportSaysWhatItDoes)
{
    PhotoStudioState studio;
    open(studio, photo(3200, 1600), u"edit"_s);
    studio.editor()->addEmoji(u"🔥"_s);
    QStringList busy;
    // The changed signal can repeat with the same text, so only a different text is appended. The
    // list then reads as the order of stages.
    QObject::connect(&studio, &PhotoStudioState::changed, [&] {
        if (busy.isEmpty() || busy.back() != studio.busyText())
            busy << studio.busyText();
    });
    QSignalSpy ready(&studio, &PhotoStudioState::frameToolReady);
    studio.prepareFrame();
    // Checked before the event loop runs again, so the text has to be set within prepareFrame
    // itself.
    EXPECT_EQ(studio.busyText(), u"Menyiapkan pratinjau…"_s);
    ASSERT_TRUE(ready.wait(10000));
    EXPECT_TRUE(studio.busyText().isEmpty());
    FrameToolState frame;
    studio.startFrame(&frame);
    // The composition captured at most 900 on its longer side, not the 4096 working photo.
    EXPECT_EQ(frame.paintSize(-1).toSize(), QSize(900, 450));

    // Drops the texts of the frame preparation. Only the first two entries are compared below,
    // since another may follow when the work ends.
    busy.clear();
    const QVariantMap result = confirm(studio, QString());
    EXPECT_TRUE(result.value(u"edited"_s).toBool());
    EXPECT_EQ(busy.mid(0, 2), (QStringList{u"Menerapkan perubahan"_s, u"Menyimpan foto…"_s}));
}

TEST_F(PhotoStudioTest, AdjustingAgainStartsFromTheUnadjustedPhoto)
{
    PhotoStudioState studio;
    open(studio, photo(200, 100), u"edit"_s);
    // The cache key identifies the image's contents without comparing pixels. Finding it again
    // after undo shows that the original image came back, not a newly computed one.
    const qint64 original = studio.editor()->base().cacheKey();
    AdjustToolState first;
    studio.startAdjust(&first, 0);
    first.pickPreset(u"mono"_s);
    QSignalSpy closed(&first, &AdjustToolState::closed);
    first.apply();
    ASSERT_TRUE(closed.wait(5000));
    studio.finishAdjust(&first);
    EXPECT_TRUE(studio.filterMarked());

    // The second tool opens with the applied preset already chosen. Undo takes back the picture
    // and that remembered preset together, which is why the third opens with "none".
    AdjustToolState second;
    studio.startAdjust(&second, 1);
    EXPECT_EQ(second.preset(), u"mono"_s);
    studio.editor()->undo();
    EXPECT_EQ(studio.editor()->base().cacheKey(), original);
    AdjustToolState third;
    studio.startAdjust(&third, 0);
    EXPECT_EQ(third.preset(), u"none"_s);
}

TEST_F(PhotoStudioTest, HistoryKeepsAThousandStepsAndUndoesLayersAndBases)
{
    PhotoEditorModel editor;
    QImage base(50, 40, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::white);
    editor.setBase(base);
    editor.addLabelSticker(0);
    editor.addLabelSticker(0); // the same label twice: two layers
    EXPECT_EQ(editor.layerCount(), 2);
    editor.rotateBase();
    EXPECT_EQ(editor.base().size(), QSize(40, 50));
    editor.undo();
    EXPECT_EQ(editor.base().size(), QSize(50, 40));
    EXPECT_EQ(editor.layerCount(), 2);
    editor.undo();
    EXPECT_EQ(editor.layerCount(), 1);
    EXPECT_TRUE(editor.canRedo());
    editor.addEmoji(u"🔥"_s); // a new step drops the redo branch
    EXPECT_FALSE(editor.canRedo());

    // Each move and commit makes one step, and x runs from 0.0 to 0.9 and wraps, so neighbouring
    // steps always differ. The 1100 steps overrun the limit: the oldest fall away and the position
    // stops at kHistoryLimit.
    for (int i = 0; i < 1100; ++i) {
        editor.moveLayer(0, (i % 10) / 10.0, 0.5);
        editor.commitGesture();
    }
    EXPECT_EQ(editor.historyPosition(), PhotoEditorModel::kHistoryLimit);
    int undone = 0;
    while (editor.canUndo()) {
        editor.undo();
        ++undone;
    }
    EXPECT_EQ(undone, PhotoEditorModel::kHistoryLimit);

    // Rendering 50 × 40 at 25 halves both sides, giving 25 × 20.
    const QImage rendered = editor.render(25);
    EXPECT_EQ(rendered.size(), QSize(25, 20));
}

TEST_F(PhotoStudioTest, TheEditorHubsPhotoEditIsTheStudiosOwn)
{
    const QString input = photo(300, 200);
    auto &link = velto::editor::StudioLink::instance();
    install();
    // The studio answers, not the stand-in that hands the photo back as it was: with no window to
    // edit in nothing changed, so there is no new file for the export sheet.
    EXPECT_EQ(await(link.editPhoto(input, true)), std::nullopt);
    EXPECT_EQ(await(editPhotoPath(input, true)), std::nullopt);
    // Videos keep the hub's own path: the file comes back untrimmed.
    const auto video = await(link.editVideo(u"/tmp/klip.mp4"_s));
    ASSERT_TRUE(video);
    EXPECT_EQ(video->file, u"/tmp/klip.mp4"_s);
}

// A library sticker: an item without an address does nothing, a second pick while one loads is
// ignored, an empty answer leaves the sheet with the toast, and a sticker still on its way when
// the sheet closes is never put on the photo.
TEST_F(PhotoStudioTest, ALibraryStickerIsPlacedOnceAndNeverAfterTheSheetClosed)
{
    PhotoStudioState studio;
    open(studio, photo(200, 100), u"edit"_s);
    PhotoEditorModel *editor = studio.editor();
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Every fetch waits for the gate; "kosong" answers nothing.
    QTimer gate;
    // The gate starts only when the test says so, which holds a fetch in its loading state for as
    // long as the checks need.
    gate.setSingleShot(true);
    int fetches = 0;
    setStudioStickerSource(
        {QUrl(u"qrc:/nothing.qml"_s), [&](QString url) -> QCoro::Task<QByteArray> {
             // Counted before the wait, so a fetch shows as soon as it begins.
             ++fetches;
             co_await qCoro(&gate, &QTimer::timeout);
             co_return url.endsWith(u"kosong"_s) ? QByteArray() : png;
         }});
    const auto release = [&](StudioStickers &stickers) {
        // A zero timer still fires only from the event loop, so a spy made after the start misses
        // nothing.
        gate.start(0);
        QSignalSpy changed(&stickers, &StudioStickers::changed);
        while (stickers.loading())
            ASSERT_TRUE(changed.wait(5000));
    };

    StudioStickers stickers;
    QSignalSpy toasts(&stickers, &StudioStickers::toast);
    QSignalSpy placed(&stickers, &StudioStickers::placed);
    stickers.pick(editor, {});
    stickers.pick(editor, {{u"url"_s, QString()}});
    EXPECT_EQ(fetches, 0);
    EXPECT_FALSE(stickers.loading());

    stickers.pick(editor, {{u"url"_s, u"https://stiker/1"_s}});
    stickers.pick(editor, {{u"url"_s, u"https://stiker/2"_s}});
    // The second address was never requested: one fetch, and later one layer.
    EXPECT_EQ(fetches, 1);
    EXPECT_TRUE(stickers.loading());
    release(stickers);
    EXPECT_EQ(editor->layerCount(), 1);
    EXPECT_EQ(placed.size(), 1);

    stickers.pick(editor, {{u"url"_s, u"https://stiker/kosong"_s}});
    release(stickers);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first().first().toString(),
              u"Stiker gagal dimuat. Periksa koneksi lalu coba lagi."_s);
    EXPECT_EQ(editor->layerCount(), 1);

    stickers.pick(editor, {{u"url"_s, u"https://stiker/3"_s}});
    // Dropping ends the loading state at once, although the fetch is still suspended at the gate.
    stickers.drop();
    EXPECT_FALSE(stickers.loading());
    gate.start(0);
    // With loading already over, the gate itself is the thing to wait for. The extra event pass
    // lets the resumed fetch run to its end before the counts are compared.
    QSignalSpy fired(&gate, &QTimer::timeout);
    ASSERT_TRUE(fired.wait(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->layerCount(), 1);
    EXPECT_EQ(placed.size(), 1);
    EXPECT_EQ(toasts.size(), 1);
    // The stored source refers to this test's locals by reference, so it is cleared before they go
    // out of scope.
    setStudioStickerSource({});
}

} // namespace
