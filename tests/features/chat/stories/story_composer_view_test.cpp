#include "core/theme/fonts.h"
#include "tests/features/chat/chat_test_fixture.h"
#include "tests/support/qml_smoke.h"

#include <QAccessible>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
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

} // namespace
