#include "core/theme/fonts.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QAccessible>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

// The composer is a popup over a window: a small host page shows it.
constexpr const char *kHost = R"(import QtQuick
import Velto.Chat
Item {
    width: 420
    height: 760
    StoryComposer {
        objectName: "composer"
    }
}
)";

class StoryComposerViewTest : public velto::chat::test::ChatFixture
{
protected:
    QTemporaryDir dir;
    QmlSmoke qml;
};

// A new text story: the empty centred field has the focus and still shows its hint, on a
// background whose corners are cut round on screen.
TEST_F(StoryComposerViewTest, ATextStoryOpensOnItsHintWithTheCursorOnRoundCorners)
{
    const QString host = dir.filePath(u"host.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHost);
    file.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(420, 760), {}}));
    QObject *composer = qml.find(u"composer"_s);
    ASSERT_NE(composer, nullptr);
    QMetaObject::invokeMethod(composer, "openWith", Q_ARG(QVariant, true), Q_ARG(QVariant, {}),
                              Q_ARG(QVariant, {}));
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *field = qml.item(u"storyComposerText"_s);
        return composer->property("opened").toBool() && field && field->hasActiveFocus();
    }));
    QQuickItem *hint = qml.item(u"storyComposerHint"_s);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->property("text").toString(), u"Tulis story Anda…"_s);
    EXPECT_DOUBLE_EQ(hint->opacity(), 0.55);
    EXPECT_EQ(hint->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
    qml.keepScreenshot(u"story-composer-text"_s);

    // The backdrop's corner pixel is the page behind it, a pixel further in is the background.
    QQuickItem *backdrop = qml.item(u"storyTextBackdrop"_s);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_TRUE(qml.waitFor([&] { return backdrop->width() > 100; }));
    const QImage shown = qml.window()->grabWindow();
    const qreal ratio = shown.devicePixelRatio();
    const QPointF corner = backdrop->mapToScene({1, 1}) * ratio;
    const QPointF inside = backdrop->mapToScene({backdrop->width() / 2, 30}) * ratio;
    EXPECT_NE(shown.pixelColor(corner.toPoint()), shown.pixelColor(inside.toPoint()));

    // A typed letter takes the hint away.
    QObject *state = qml.find(u"storyComposerState"_s);
    ASSERT_NE(state, nullptr);
    state->setProperty("body", u"R"_s);
    EXPECT_TRUE(qml.waitFor([&] { return !hint->isVisible(); }));
    EXPECT_TRUE(qml.noWarnings());
}

// In a wide window the text story's backgrounds all stand inside their strip, none cut off at
// its edge; the alignment button names the alignment its icon shows.
TEST_F(StoryComposerViewTest, AWideWindowShowsEveryBackgroundAndTheAlignmentIsNamed)
{
    const QString host = dir.filePath(u"host.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kHost).replace("420", "1280").replace("760", "800"));
    file.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(1280, 800), {}}));
    QObject *composer = qml.find(u"composer"_s);
    ASSERT_NE(composer, nullptr);
    QMetaObject::invokeMethod(composer, "openWith", Q_ARG(QVariant, true), Q_ARG(QVariant, {}),
                              Q_ARG(QVariant, {}));
    QObject *state = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        state = qml.find(u"storyComposerState"_s);
        return composer->property("opened").toBool() && state;
    }));
    // A text story opens on its backgrounds.
    EXPECT_EQ(state->property("tool").toString(), u"background"_s);
    std::vector<QQuickItem *> swatches;
    std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (item->objectName() == u"storySwatch"_s)
            swatches.push_back(item);
        for (QQuickItem *child : item->childItems())
            walk(child);
    };
    QQuickItem *panel = qml.item(u"storyToolPanel"_s);
    ASSERT_NE(panel, nullptr);
    const auto allInside = [&] {
        swatches.clear();
        walk(panel);
        if (swatches.size() < 10)
            return false;
        // The strip shows what lies inside its own bounds.
        QQuickItem *strip = qml.item(u"storyBackgrounds"_s);
        const QRectF shown = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
        for (QQuickItem *swatch : swatches) {
            const QRectF box = swatch->mapRectToScene(QRectF(0, 0, swatch->width(), 46));
            if (!swatch->isVisible() || box.left() < shown.left() || box.right() > shown.right() ||
                box.left() < 0 || box.right() > 1280)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(qml.waitFor(allInside)) << swatches.size() << " swatches";
    qml.keepScreenshot(u"story-composer-backgrounds-wide"_s);

    QQuickItem *align = qml.item(u"storyAlign"_s);
    ASSERT_NE(align, nullptr);
    const auto name = [&] {
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(align);
        return button ? button->text(QAccessible::Name) : QString();
    };
    QStringList names{name()};
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(align, "clicked");
        names << name();
    }
    EXPECT_EQ(names,
              QStringList({u"Rata tengah"_s, u"Rata kanan"_s, u"Rata kiri"_s, u"Rata tengah"_s}));
    EXPECT_TRUE(qml.noWarnings());
}

TEST_F(StoryComposerViewTest, PhotoCaptionToolsAndPublishingFollowTheState)
{
    const QString host = dir.filePath(u"host.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHost);
    file.close();
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString photoPath = dir.filePath(u"foto.png"_s);
    ASSERT_TRUE(photo.save(photoPath));
    // The upload never answers, so the overlay stays up.
    backend.on("POST", u"/chat/api/uploads"_s,
               [](const velto::test::RecordedRequest &, velto::test::Responder) {});

    (void)velto::core::loadBundledFonts();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(420, 760), {}}));
    QObject *composer = qml.find(u"composer"_s);
    ASSERT_NE(composer, nullptr);
    QMetaObject::invokeMethod(composer, "open");
    QObject *state = qml.find(u"storyComposerState"_s);
    ASSERT_NE(state, nullptr);
    QMetaObject::invokeMethod(state, "setFile", Q_ARG(QString, photoPath));
    // No caption yet: the pill offers one.
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *pill = qml.item(u"storyAddCaption"_s);
        return pill && pill->isVisible();
    }));
    state->setProperty("body", u"Stok aman"_s);
    state->setProperty("tool", u"color"_s);
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *bar = qml.item(u"storyHueBar"_s);
        return bar && bar->isVisible() && !qml.item(u"storyAddCaption"_s)->isVisible();
    }));
    EXPECT_EQ(qml.text(u"storyHexField"_s), u"ffffff"_s);
    // Each panel as it stands once opened, for looking at beside the toolbar.
    const auto shootPanel = [&](const QString &tool, const QString &name) {
        // Naming the open tool again closes it.
        if (state->property("tool").toString() != tool)
            state->setProperty("tool", tool);
        QQuickItem *host = qml.item(u"storyToolPanel"_s);
        ASSERT_NE(host, nullptr);
        // The panel has opened once its height stands still over a few drawn frames, at the
        // height of the one panel shown.
        int still = 0;
        qreal last = -1;
        const auto connection = QObject::connect(qml.window(), &QQuickWindow::frameSwapped, [&] {
            still = qFuzzyCompare(host->height() + 1, last + 1) ? still + 1 : 0;
            last = host->height();
        });
        ASSERT_TRUE(qml.waitFor([&] {
            qml.window()->update();
            const auto panels = host->childItems().value(0)->childItems();
            for (const QQuickItem *panel : panels) {
                if (panel->isVisible())
                    return still >= 3 && qAbs(host->height() - panel->implicitHeight()) < 1;
            }
            return false;
        }));
        QObject::disconnect(connection);
        qml.keepScreenshot(name);
    };
    shootPanel(u"font"_s, u"story-composer-font"_s);
    shootPanel(u"size"_s, u"story-composer-size"_s);
    state->setProperty("textBg", u"solid"_s);
    shootPanel(u"textBg"_s, u"story-composer-textbg"_s);
    shootPanel(u"color"_s, u"story-composer-color"_s);

    // A hue from the bar reaches the hex field; the caption follows a drag of the state.
    const double before = qml.item(u"storyComposerCaption"_s)->y();
    QMetaObject::invokeMethod(state, "applyHue", Q_ARG(double, 120));
    QMetaObject::invokeMethod(state, "captionGestureStart", Q_ARG(bool, true), Q_ARG(int, 1));
    QMetaObject::invokeMethod(state, "captionGestureUpdate", Q_ARG(double, 0), Q_ARG(double, -0.5),
                              Q_ARG(double, 1), Q_ARG(double, 0), Q_ARG(int, 1));
    QMetaObject::invokeMethod(state, "captionGestureEnd");
    EXPECT_EQ(u"#"_s + qml.text(u"storyHexField"_s), state->property("textColor").toString());
    EXPECT_LT(qml.item(u"storyComposerCaption"_s)->y(), before - 100);

    // Publishing covers the canvas with its overlay.
    QMetaObject::invokeMethod(state, "publish");
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *text = qml.item(u"storyPublishingText"_s);
        return text && text->isVisible();
    }));
    EXPECT_EQ(qml.text(u"storyPublishingText"_s), u"Membagikan…"_s);
    EXPECT_TRUE(qml.noWarnings());
}

// At a desk the wheel over the photo scales the caption and, with Shift, turns it; a touchpad's
// small steps add up to one turn instead of each snapping back to the straight caption.
TEST_F(StoryComposerViewTest, TheWheelScalesAndShiftTurnsTheCaption)
{
    const QString host = dir.filePath(u"host.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHost);
    file.close();
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString photoPath = dir.filePath(u"foto.png"_s);
    ASSERT_TRUE(photo.save(photoPath));
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(420, 760), {}}));
    QObject *composer = qml.find(u"composer"_s);
    ASSERT_NE(composer, nullptr);
    QMetaObject::invokeMethod(composer, "open");
    QObject *state = qml.find(u"storyComposerState"_s);
    ASSERT_NE(state, nullptr);
    QMetaObject::invokeMethod(state, "setFile", Q_ARG(QString, photoPath));
    state->setProperty("body", u"Stok aman"_s);
    QQuickItem *caption = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        caption = qml.item(u"storyComposerCaption"_s);
        return caption && caption->isVisible() && caption->width() > 0;
    }));
    const QPointF at = caption->mapToScene(QPointF(caption->width() / 2, caption->height() / 2));
    const auto wheel = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWheelEvent event(at, qml.window()->mapToGlobal(at), QPoint(), angle, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qml.window(), &event);
    };
    const auto rested = [&] {
        return qml.waitFor([&] { return !state->property("captionActive").toBool(); });
    };

    wheel({0, 120}, Qt::NoModifier);
    wheel({0, 120}, Qt::NoModifier);
    EXPECT_NEAR(state->property("captionScale").toDouble(), std::pow(1.0015, 240), 0.01);
    EXPECT_DOUBLE_EQ(state->property("captionRotation").toDouble(), 0);
    ASSERT_TRUE(rested());

    // Ten steps of one degree leave the snap to the straight caption behind.
    for (int i = 0; i < 10; ++i)
        wheel({0, 8}, Qt::ShiftModifier);
    EXPECT_NEAR(state->property("captionRotation").toDouble(), 10, 0.01);
    ASSERT_TRUE(rested());
    // A shifted wheel sent sideways turns as well; turned to 88 degrees it snaps to 90.
    wheel({624, 0}, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(state->property("captionRotation").toDouble(), 90);
    EXPECT_NEAR(state->property("captionScale").toDouble(), std::pow(1.0015, 240), 0.01);
    ASSERT_TRUE(rested());
    EXPECT_TRUE(qml.noWarnings());
}

// In a narrow window the backgrounds run past the strip's edge: the usual wheel brings them in.
TEST_F(StoryComposerViewTest, TheWheelMovesTheBackgroundsOfANarrowWindow)
{
    const QString host = dir.filePath(u"host.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHost);
    file.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(420, 760), {}}));
    QObject *composer = qml.find(u"composer"_s);
    ASSERT_NE(composer, nullptr);
    QMetaObject::invokeMethod(composer, "openWith", Q_ARG(QVariant, true), Q_ARG(QVariant, {}),
                              Q_ARG(QVariant, {}));
    QQuickItem *strip = nullptr;
    ASSERT_TRUE(qml.waitFor([&] {
        strip = qml.item(u"storyBackgrounds"_s);
        if (!strip || !strip->isVisible() ||
            strip->property("contentWidth").toDouble() <= strip->width())
            return false;
        // The panel slides open: the strip takes the wheel once it stands inside it.
        const QQuickItem *panel = qml.item(u"storyToolPanel"_s);
        const QRectF shown = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
        return shown.contains(strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height())));
    }));
    const QPointF at = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
    QWheelEvent event(at, qml.window()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qml.window(), &event);
    EXPECT_GT(strip->property("contentX").toDouble(), 0);
    EXPECT_TRUE(qml.noWarnings());
}

// The colour bars report what lies under the pointer and hold at their ends when a drag runs past
// them: 0 and 359.9 degrees for the hue, 0 and 1 for the lightness.
TEST_F(StoryComposerViewTest, TheColourBarsHoldAtTheirEnds)
{
    const QString host = dir.filePath(u"bars.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(import QtQuick
import Velto.Chat
Item {
    width: 300
    height: 100
    property var reports: []
    StoryColorBar {
        objectName: "bar"
        x: 50
        width: 200
        onMoved: value => parent.reports.push(value)
    }
}
)");
    file.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(300, 100), {}}));
    QQuickItem *bar = qml.item(u"bar"_s);
    ASSERT_NE(bar, nullptr);
    for (const bool hue : {true, false}) {
        bar->setProperty("hue", hue);
        qml.root()->setProperty("reports", QVariantList());
        const double top = hue ? 359.9 : 1;
        QTest::mousePress(qml.window(), Qt::LeftButton, {}, QPoint(50, 13));
        QTest::mouseMove(qml.window(), QPoint(150, 13));
        QTest::mouseMove(qml.window(), QPoint(290, 13));
        QTest::mouseMove(qml.window(), QPoint(5, 13));
        QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, QPoint(5, 13));
        QVariantList expected{0.0, top / 2, top, 0.0};
        EXPECT_EQ(qml.root()->property("reports").toList(), expected) << hue;
    }
    EXPECT_TRUE(qml.noWarnings());
}

// A video the player cannot read keeps its file and shows the error, without a trimmer; the
// trimmer comes with the next video once its length is known.
TEST_F(StoryComposerViewTest, AnUnreadableVideoShowsItsErrorWithoutATrimmer)
{
    const QString host = dir.filePath(u"host.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kHost);
    file.close();
    QFile clip(dir.filePath(u"rusak.mp4"_s));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("not a real video");
    clip.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(420, 760), {}}));
    QObject *composer = qml.find(u"composer"_s);
    ASSERT_NE(composer, nullptr);
    QMetaObject::invokeMethod(composer, "open");
    QObject *state = qml.find(u"storyComposerState"_s);
    ASSERT_NE(state, nullptr);
    QMetaObject::invokeMethod(state, "setFile", Q_ARG(QString, clip.fileName()));
    // Whether the platform's player says so first or not, the failure is the same.
    QMetaObject::invokeMethod(state, "videoFailed");
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *error = qml.item(u"storyComposerError"_s);
        return composer->property("opened").toBool() && error && error->isVisible();
    }));
    EXPECT_EQ(state->property("errorText").toString(), u"Video story tidak dapat dibaca."_s);
    EXPECT_EQ(state->property("filePath").toString(), QFileInfo(clip).absoluteFilePath());
    QQuickItem *trimmer = qml.item(u"storyTrimmer"_s);
    ASSERT_NE(trimmer, nullptr);
    EXPECT_FALSE(trimmer->isVisible());
    qml.keepScreenshot(u"story-composer-unreadable-video"_s);

    QMetaObject::invokeMethod(state, "setFile", Q_ARG(QString, clip.fileName()));
    QMetaObject::invokeMethod(state, "videoLoaded", Q_ARG(qint64, 12000));
    ASSERT_TRUE(qml.waitFor([&] { return trimmer->isVisible(); }));
    EXPECT_EQ(qml.text(u"storyTrimHeader"_s), u"0:00.0 – 0:12.0"_s);
}

// The trimmer at a desk: a drag moves the window, a click centres it, the keys move it, and the
// length slider follows the arrow keys; every window stays inside the video's first ten minutes.
TEST_F(StoryComposerViewTest, TheTrimmerFollowsTheMouseAndTheKeys)
{
    const QString host = dir.filePath(u"trim.qml"_s);
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(import QtQuick
import QtMultimedia
import Velto.Widgets
import Velto.Chat
Rectangle {
    width: 360
    height: 300
    color: "black"
    // The window's ring, handed the focused item by the test as the app's root hands it.
    FocusRing {
        objectName: "ring"
        focusItem: null
    }
    StoryComposerState {
        id: work
        objectName: "trimState"
    }
    MediaPlayer {
        id: player
    }
    StoryTrimmer {
        width: parent.width
        composer: work
        player: player
    }
}
)");
    file.close();
    QFile clip(dir.filePath(u"klip.mp4"_s));
    ASSERT_TRUE(clip.open(QIODevice::WriteOnly));
    clip.write("not a real video");
    clip.close();
    ASSERT_TRUE(qml.load(QUrl::fromLocalFile(host), {QSize(360, 300), {}}));
    QObject *state = qml.find(u"trimState"_s);
    ASSERT_NE(state, nullptr);
    QMetaObject::invokeMethod(state, "setFile", Q_ARG(QString, clip.fileName()));
    QMetaObject::invokeMethod(state, "videoLoaded", Q_ARG(qint64, 45000));
    QQuickItem *strip = qml.item(u"storyTrimStrip"_s);
    QQuickItem *window = qml.item(u"storyTrimWindow"_s);
    QQuickItem *length = qml.item(u"storyTrimLength"_s);
    ASSERT_TRUE(strip && window && length);
    ASSERT_TRUE(qml.waitFor([&] { return strip->width() > 100; }));
    const double width = strip->width();
    EXPECT_EQ(qml.text(u"storyTrimHeader"_s), u"0:00.0 – 0:30.0"_s);
    EXPECT_NEAR(window->width(), width * 30 / 45, 0.01);
    const auto at = [&](double x) { return strip->mapToScene({x, strip->height() / 2}).toPoint(); };
    const auto start = [&] { return state->property("trimStart").toDouble(); };
    // The mouse lands on whole points: a point of the strip is this many seconds.
    const double point = 45 / width;

    // A drag of a ninth of the strip moves the window by 5 s; a further one stops at 15 s.
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, at(width / 3));
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(qml.window(), at(width / 3 + step * width / 45));
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, at(width / 3 + width / 9));
    EXPECT_NEAR(start(), 5, point);
    EXPECT_NEAR(window->x(), start() / 45 * width, 0.01);
    QTest::mousePress(qml.window(), Qt::LeftButton, {}, at(width / 2));
    QTest::mouseMove(qml.window(), at(width / 2 + 20));
    QTest::mouseMove(qml.window(), at(width - 1));
    QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, at(width - 1));
    EXPECT_DOUBLE_EQ(start(), 15);
    EXPECT_EQ(qml.text(u"storyTrimHeader"_s), u"0:15.0 – 0:45.0"_s);
    // A click centres the window on the time clicked, as far as the video allows.
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, at(width * 20 / 45));
    EXPECT_NEAR(start(), 5, point);

    // The click left the focus on the strip: the keys move the window.
    ASSERT_TRUE(strip->hasActiveFocus());
    const std::vector<std::pair<Qt::Key, double>> keys{
        {Qt::Key_Home, 0}, {Qt::Key_Right, 1},  {Qt::Key_Right, 2}, {Qt::Key_Left, 1},
        {Qt::Key_End, 15}, {Qt::Key_Right, 15}, {Qt::Key_Home, 0},  {Qt::Key_Left, 0}};
    for (const auto &[key, expected] : keys) {
        QTest::keyClick(qml.window(), key);
        EXPECT_NEAR(start(), expected, 1e-6) << key;
    }
    // Tab reaches the length slider; a step down shortens the window by a second, and moving
    // the window to its end and lengthening it again pulls the start back into the video.
    QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_TRUE(length->hasActiveFocus());
    QTest::keyClick(qml.window(), Qt::Key_Left);
    EXPECT_DOUBLE_EQ(state->property("trimLength").toDouble(), 29);
    state->setProperty("trimStart", 16);
    QTest::keyClick(qml.window(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(state->property("trimLength").toDouble(), 30);
    EXPECT_DOUBLE_EQ(start(), 15);
    // Back on the strip from the keyboard, it wears the focus ring.
    QTest::keyClick(qml.window(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(strip->hasActiveFocus());
    EXPECT_TRUE(strip->property("visualFocus").toBool());
    qml.find(u"ring"_s)->setProperty("focusItem",
                                     QVariant::fromValue(qml.window()->activeFocusItem()));
    EXPECT_TRUE(qml.waitFor([&] {
        const QQuickItem *ring = qml.item(u"ring"_s);
        return ring && ring->parentItem() == strip && ring->isVisible();
    }));
    qml.keepScreenshot(u"story-trimmer-focus"_s);

    // A video too short to trim: the slider is off and the window fills the strip.
    QMetaObject::invokeMethod(state, "setFile", Q_ARG(QString, clip.fileName()));
    QMetaObject::invokeMethod(state, "videoLoaded", Q_ARG(qint64, 800));
    EXPECT_FALSE(length->isEnabled());
    EXPECT_NEAR(window->width(), width, 0.01);
    qml.keepScreenshot(u"story-trimmer-short"_s);
    // A 20-minute video: a 5 s window is a narrow mark without its length, under the note.
    QMetaObject::invokeMethod(state, "setFile", Q_ARG(QString, clip.fileName()));
    QMetaObject::invokeMethod(state, "videoLoaded", Q_ARG(qint64, 1200000));
    state->setProperty("trimStart", 600);
    EXPECT_DOUBLE_EQ(start(), 570);
    QMetaObject::invokeMethod(state, "setTrimLength", Q_ARG(double, 5));
    EXPECT_DOUBLE_EQ(window->width(), 10);
    EXPECT_FALSE(window->childItems().value(0)->isVisible());
    ASSERT_TRUE(qml.waitFor([&] {
        const QQuickItem *note = qml.item(u"storyTrimNote"_s);
        return note && note->isVisible();
    }));
    EXPECT_EQ(qml.text(u"storyTrimNote"_s),
              u"Bagian yang dapat dipilih dibatasi 10 menit pertama."_s);
    qml.keepScreenshot(u"story-trimmer-long"_s);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
