/*
 * Checks the retouch brush at three levels: strokes painted on a small picture, the tool state fed
 * with gesture calls, and the QML screen fed with mouse, wheel and key events. Strokes keep their
 * points as fractions of the picture, which lets the same list be drawn on a small preview and
 * replayed on the full photo. Gesture calls carry the number of fingers: one paints, two zoom and
 * pan, and an end with zero closes the gesture. The tool cases wait for loading and set the layout
 * first, because screen points are mapped through the picture's rectangle.
 */
#include "features/studio/photo_ops.h"
#include "features/studio/retouch.h"
#include "features/studio/retouch_tool_state.h"

#include "tests/support/qml_smoke.h"
#include "tests/support/test_env.h"

#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace velto::studio;

namespace {

// 100 × 100: red on the left half, blue on the right, so that a blur shows as a mix at the seam.
QImage retouchFixture()
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 0));
    QPainter p(&image);
    p.fillRect(50, 0, 50, 100, QColor(0, 0, 255));
    return image;
}

// Hands the painter a sharp and a blurred copy of the same picture along with the strokes, and
// returns the result at the fixture's own size, so probes use the fixture's pixel coordinates.
QImage retouched(const QList<RetouchStroke> &strokes)
{
    const QImage picture = retouchFixture();
    const QImage blurred = blurredCopy(picture, 4);
    return renderImage(100, 100, [&](QPainter &p, const QSizeF &size) {
        paintRetouch(p, size, picture, blurred, strokes);
    });
}

// A stroke of a single point. The default size of 0.2 makes a brush 20 px wide on the 100 px
// fixture, and softness 0 gives it a hard edge.
RetouchStroke dot(RetouchMode mode, QPointF at, double size = 0.2, double softness = 0)
{
    return {mode, size, softness, {at}};
}

TEST(RetouchStroke, PathScalesPointsAndTurnsATouchIntoADot)
{
    // A stroke without points gives an empty path.
    EXPECT_TRUE(RetouchStroke{}.path({200, 100}).isEmpty());

    const QPainterPath one = dot(RetouchMode::Blur, {0.5, 0.5}).path({200, 100});
    ASSERT_EQ(one.elementCount(), 2);
    EXPECT_EQ(QPointF(one.elementAt(0)), QPointF(100, 50));
    EXPECT_EQ(QPointF(one.elementAt(1)), QPointF(100.01, 50));

    // Points outside the picture stay in the path.
    const RetouchStroke line{RetouchMode::Erase, 0.1, 0, {{0, 0}, {1, 1}, {1.5, -0.5}}};
    // Clamping (1.5, -0.5) would bend the last segment inside the picture. Kept as (300, -50), it
    // crosses the edge where the finger did.
    const QPainterPath three = line.path({200, 100});
    ASSERT_EQ(three.elementCount(), 3);
    EXPECT_EQ(QPointF(three.elementAt(1)), QPointF(200, 100));
    EXPECT_EQ(QPointF(three.elementAt(2)), QPointF(300, -50));
}

TEST(RetouchPaint, StrokesApplyInOrderOverThePicture)
{
    const RetouchStroke eraseCentre = dot(RetouchMode::Erase, {0.5, 0.5});
    const RetouchStroke restoreCentre = dot(RetouchMode::Restore, {0.5, 0.5});
    const RetouchStroke blurSeam = dot(RetouchMode::Blur, {0.5, 0.5});
    struct Case
    {
        const char *name;
        QList<RetouchStroke> strokes;
        QPoint probe;
        int alpha;
        bool mixed; // red and blue both present (the blurred seam)
    };
    // The brush is centred on (50, 50) with a radius of 10, so y = 58 lies inside and y = 62
    // outside. Column 49 is the last red one beside the seam, where a blur brings in blue; y = 10
    // is far above the dot. Pairs with swapped strokes show that the later stroke wins.
    const Case cases[] = {
        {"untouched", {}, {49, 50}, 255, false},
        {"erase clears the dot", {eraseCentre}, {50, 50}, 0, false},
        // A single touch paints a round dot as wide as the brush (20 px here).
        {"dot reaches its radius", {eraseCentre}, {50, 58}, 0, false},
        {"dot stops at its radius", {eraseCentre}, {50, 62}, 255, false},
        {"restore brings back erased", {eraseCentre, restoreCentre}, {45, 50}, 255, false},
        {"erase clears restored paint", {restoreCentre, eraseCentre}, {45, 50}, 0, false},
        {"blur mixes the seam", {blurSeam}, {49, 50}, 255, true},
        {"blur stays in the dot", {blurSeam}, {49, 10}, 255, false},
        {"restore undoes blur", {blurSeam, restoreCentre}, {49, 50}, 255, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor px = retouched(c.strokes).pixelColor(c.probe);
        EXPECT_NEAR(px.alpha(), c.alpha, 2);
        // A fully erased pixel has no meaningful colour, so the mix is judged only where something
        // is left.
        if (c.alpha > 0) {
            EXPECT_EQ(px.red() > 20 && px.blue() > 20, c.mixed) << px.name().toStdString();
        }
    }
}

TEST(RetouchPaint, SoftnessFeathersTheEdgeAndZeroKeepsItHard)
{
    // This probe lies 9 px from the centre, just inside the 10 px radius. A hard brush clears it
    // nearly completely, while a soft one leaves it partly opaque and still clears most of the
    // centre.
    const int hardEdge =
        retouched({dot(RetouchMode::Erase, {0.5, 0.5})}).pixelColor(50, 59).alpha();
    const QImage soft = retouched({dot(RetouchMode::Erase, {0.5, 0.5}, 0.2, 1)});
    EXPECT_LT(hardEdge, 60);
    const int softEdge = soft.pixelColor(50, 59).alpha();
    EXPECT_GT(softEdge, 60);
    EXPECT_LT(softEdge, 250);
    EXPECT_LT(soft.pixelColor(50, 50).alpha(), 40);
}

TEST(RetouchPaint, ErasedIsSetOnlyByAnErasingStroke)
{
    EXPECT_FALSE(retouchErases({}));
    EXPECT_FALSE(
        retouchErases({dot(RetouchMode::Blur, {0.5, 0.5}), dot(RetouchMode::Restore, {0.5, 0.5})}));
    // One erasing stroke anywhere in the list is enough, whatever the others do.
    EXPECT_TRUE(retouchErases({dot(RetouchMode::Blur, {0, 0}), dot(RetouchMode::Erase, {0, 0})}));
    EXPECT_DOUBLE_EQ(retouchSigma({1000, 500}), 9);
}

class RetouchToolTest : public velto::test::EnvTest
{
protected:
    // The tool on a 400 × 200 photo in an area of 424 × 224: the picture lies at (12, 12).
    void open(RetouchToolState &tool)
    {
        // The area leaves 12 px on each side: 400 + 24 by 200 + 24. The picture is therefore shown
        // at scale 1, and one screen pixel is 1/400 of its width.
        QImage photo(400, 200, QImage::Format_ARGB32_Premultiplied);
        photo.fill(QColor(40, 120, 200));
        QSignalSpy changed(&tool, &RetouchToolState::changed);
        tool.start(photo);
        while (tool.loading())
            ASSERT_TRUE(changed.wait(5000));
        tool.layout(424, 224);
        ASSERT_EQ(tool.pictureRect(), QRectF(12, 12, 400, 200));
    }
    // The start counts as the first point, and each further one lies 4 px to the right, so a count
    // of 1 is a plain touch. The gesture stays open: the caller ends it or brings in a second
    // finger.
    void brush(RetouchToolState &tool, QPointF from, int points)
    {
        tool.gestureStart(1, from);
        for (int i = 1; i < points; ++i)
            tool.gestureUpdate(1, from + QPointF(i * 4, 0), 1);
    }
};

TEST_F(RetouchToolTest, MapsScreenPointsThroughZoomAndPan)
{
    RetouchToolState tool;
    open(tool);
    EXPECT_EQ(tool.toImage({12, 12}), QPointF(0, 0));
    // The margin comes off first, then the shown size divides: (412 - 12) / 400 = 1 and (112 - 12)
    // / 200 = 0.5.
    EXPECT_EQ(tool.toImage({412, 112}), QPointF(1, 0.5));
    // Zoom 2 about the centre (212, 112), then a pan of (40, 0).
    tool.gestureStart(2, {212, 112});
    tool.gestureUpdate(2, {252, 112}, 2);
    EXPECT_DOUBLE_EQ(tool.zoom(), 2);
    EXPECT_EQ(tool.pan(), QPointF(40, 0));
    // The pan moves the picture's centre from x = 212 to 252. At zoom 2 the picture is 800 px
    // wide, so x = 52 lies 200 px left of the centre: 0.5 - 200 / 800 = 0.25.
    EXPECT_EQ(tool.toImage({252, 112}), QPointF(0.5, 0.5));
    EXPECT_EQ(tool.toImage({52, 112}), QPointF(0.25, 0.5));
}

TEST_F(RetouchToolTest, PinchClampsZoomAndRecentresAtOne)
{
    RetouchToolState tool;
    open(tool);
    // Zoom is held between 1 and 6. The fingers move 30 px to the right in each case, but that pan
    // is kept only when the picture is really enlarged: 1.0005 keeps its zoom yet recentres, so
    // the test for "one" has some tolerance.
    const struct
    {
        double scale;
        double zoom;
        QPointF pan;
    } cases[] = {{10, 6, {30, 0}}, {0.2, 1, {0, 0}}, {1.0005, 1.0005, {0, 0}}, {3, 3, {30, 0}}};
    for (const auto &c : cases) {
        tool.gestureStart(2, {100, 100});
        tool.gestureUpdate(2, {130, 100}, c.scale);
        EXPECT_DOUBLE_EQ(tool.zoom(), c.zoom);
        EXPECT_EQ(tool.pan(), c.pan);
        tool.gestureEnd(0);
        // Resets zoom and pan, so each case starts from the fitted picture.
        tool.fitToScreen();
    }
    EXPECT_TRUE(tool.strokes().isEmpty());
}

TEST_F(RetouchToolTest, SecondFingerDropsOnlyAShortDab)
{
    RetouchToolState tool;
    open(tool);
    // Three points are still taken for the first finger of a pinch and dropped when the second
    // lands; the fourth point below makes it a stroke worth keeping.
    brush(tool, {50, 50}, 3);
    tool.gestureUpdate(2, {60, 60}, 1);
    EXPECT_TRUE(tool.strokes().isEmpty());
    tool.gestureEnd(0);

    brush(tool, {50, 50}, 4);
    tool.gestureUpdate(2, {60, 60}, 1);
    ASSERT_EQ(tool.strokes().size(), 1);
    EXPECT_EQ(tool.strokes().front().points.size(), 4);
    // While the pinch lasts nothing more is drawn.
    tool.gestureUpdate(1, {70, 70}, 1);
    EXPECT_EQ(tool.strokes().front().points.size(), 4);
}

TEST_F(RetouchToolTest, StrokesTakeTheSettingsAtTheirStartAndUndoRedo)
{
    RetouchToolState tool;
    open(tool);
    tool.setModeName(u"erase"_s);
    tool.setBrushSize(0.1);
    // Zooms to 2 without moving. The brush keeps its width on screen, so the stroke made next
    // covers half as much of the picture: 0.1 / 2 = 0.05.
    tool.gestureStart(2, {212, 112});
    tool.gestureUpdate(2, {212, 112}, 2);
    tool.gestureEnd(0);
    brush(tool, {100, 100}, 2);
    tool.gestureEnd(0);
    // Changing the mode affects later strokes only; the finished one keeps the settings it started
    // with. Its softness of 0.5 is the default, as none is set here.
    tool.setModeName(u"restore"_s);
    ASSERT_EQ(tool.strokes().size(), 1);
    EXPECT_EQ(tool.strokes().front().mode, RetouchMode::Erase);
    EXPECT_DOUBLE_EQ(tool.strokes().front().size, 0.05);
    EXPECT_DOUBLE_EQ(tool.strokes().front().softness, 0.5);

    tool.undo();
    EXPECT_FALSE(tool.canUndo());
    EXPECT_TRUE(tool.canRedo());
    tool.redo();
    EXPECT_EQ(tool.strokes().size(), 1);
    tool.undo();
    // This is a start with no move or end, so redo has to be emptied when a stroke begins.
    brush(tool, {100, 100}, 1);
    EXPECT_FALSE(tool.canRedo()) << "a new stroke empties the redo stack";
    EXPECT_EQ(tool.strokes().front().mode, RetouchMode::Restore);
}

TEST_F(RetouchToolTest, ApplyReplaysOnTheFullPhotoAndUndoneStrokesDoNotCount)
{
    RetouchToolState tool;
    QImage photo(2000, 1000, QImage::Format_ARGB32_Premultiplied);
    photo.fill(QColor(40, 120, 200));
    QSignalSpy changed(&tool, &RetouchToolState::changed);
    QSignalSpy closed(&tool, &RetouchToolState::closed);
    tool.start(photo);
    while (tool.loading())
        ASSERT_TRUE(changed.wait(5000));

    // Without a stroke the tool closes with nothing.
    tool.apply();
    ASSERT_EQ(closed.size(), 1);
    // Taking the entry out empties the spy, so the wait and the check further down see only the
    // second apply.
    EXPECT_FALSE(closed.takeFirst().first().toBool());

    tool.layout(824, 424); // the 1600-px preview shown at 800 × 400
    tool.setModeName(u"erase"_s);
    // The middle of the area maps to (412 - 12) / 800 = 0.5 and (212 - 12) / 400 = 0.5, which is
    // pixel (1000, 500) of the full photo, the one probed at the end.
    brush(tool, {412, 212}, 1);
    tool.gestureEnd(0);
    // The erasing stroke is undone before the blur is drawn on the same spot. Had it been
    // replayed, the probed pixel would be transparent and the erased flag set.
    tool.undo();
    tool.setModeName(u"blur"_s);
    brush(tool, {412, 212}, 1);
    tool.gestureEnd(0);
    tool.apply();
    EXPECT_TRUE(tool.busy());
    ASSERT_TRUE(closed.wait(20000));
    EXPECT_TRUE(closed.first().first().toBool());
    EXPECT_EQ(tool.result().size(), QSize(2000, 1000));
    EXPECT_FALSE(tool.erased());
    EXPECT_EQ(tool.result().pixelColor(1000, 500).alpha(), 255);
}

TEST_F(RetouchToolTest, AnUnreadablePhotoClosesWithoutResult)
{
    RetouchToolState tool;
    // Waiting on a spy sees only signals emitted after the wait begins, so an answer that has
    // already come is looked for first.
    QSignalSpy closed(&tool, &RetouchToolState::closed);
    tool.start(QImage());
    // The answer comes from the shared worker pool, which may still be busy with an earlier
    // test's work when the tests run in one process.
    ASSERT_TRUE(!closed.isEmpty() || closed.wait(20000));
    EXPECT_FALSE(closed.first().first().toBool());
}

TEST_F(RetouchToolTest, TheScreenShowsItsControlsAndTakesAMouseAndTheUndoKeys)
{
    velto::test::QmlSmoke qml;
    // The screen expects a studio object with a startRetouch function. This one does nothing, so
    // the test starts the tool with its own photo.
    QQmlComponent studioStub(&qml.engine());
    studioStub.setData("import QtQml\nQtObject { function startRetouch(tool) {} }", QUrl());
    std::unique_ptr<QObject> studio(studioStub.create());
    ASSERT_TRUE(studio);
    ASSERT_TRUE(qml.load(QUrl(u"qrc:/qt/qml/Velto/Studio/RetouchTool.qml"_s),
                         {QSize(420, 800), {{u"studio"_s, QVariant::fromValue(studio.get())}}}));
    auto *tool = qml.root()->property("tool").value<RetouchToolState *>();
    ASSERT_TRUE(tool);
    QImage photo(640, 480, QImage::Format_ARGB32_Premultiplied);
    photo.fill(QColor(200, 120, 40));
    tool->start(photo);
    // Here the screen sets the layout, so both the loaded photo and a non-empty picture rectangle
    // are awaited before any input.
    ASSERT_TRUE(qml.waitFor([&] { return !tool->loading() && !tool->pictureRect().isEmpty(); }));
    for (const QString &name : {u"retouchBlur"_s, u"retouchErase"_s, u"retouchRestore"_s,
                                u"retouchFit"_s, u"retouchUndo"_s, u"retouchRedo"_s})
        EXPECT_TRUE(qml.item(name)) << name.toStdString();
    // Nothing is zoomed and nothing is drawn yet, so there is nothing to fit or undo.
    EXPECT_FALSE(qml.item(u"retouchFit"_s)->isEnabled());
    EXPECT_FALSE(qml.item(u"retouchUndo"_s)->isEnabled());
    qml.keepScreenshot(u"retouch"_s);

    // With a mouse: the left button brushes, the wheel zooms, a drag with the right or middle
    // button pans, and the keyboard's undo and redo take back and bring again a stroke.
    QQuickItem *area = qml.item(u"retouchArea"_s);
    ASSERT_TRUE(area);
    const QPointF middle = area->mapToScene(QPointF(area->width() / 2, area->height() / 2));
    // Moves in five equal steps before the release, so the area sees a growing drag instead of one
    // jump. The offset is the whole distance.
    const auto drag = [&](Qt::MouseButton button, QPointF by) {
        QTest::mousePress(qml.window(), button, {}, middle.toPoint());
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(qml.window(), (middle + by * step / 5).toPoint());
        QTest::mouseRelease(qml.window(), button, {}, (middle + by).toPoint());
    };
    drag(Qt::LeftButton, QPointF(60, 0));
    EXPECT_EQ(tool->strokes().size(), 1);
    // An angle delta of 120 is one notch of an ordinary wheel, turned away from the user.
    QWheelEvent wheel(middle, qml.window()->mapToGlobal(middle), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(qml.window(), &wheel);
    EXPECT_GT(tool->zoom(), 1.0);
    EXPECT_TRUE(qml.item(u"retouchFit"_s)->isEnabled());
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // The wheel may already have shifted the picture, so each drag is measured from the pan
        // before it. The pan grows by the exact drag distance even while zoomed, so it is kept in
        // screen units.
        const QPointF pan = tool->pan();
        drag(button, QPointF(40, 20));
        EXPECT_EQ(tool->pan(), pan + QPointF(40, 20));
    }
    EXPECT_EQ(tool->strokes().size(), 1) << "a pan paints nothing";
    // Takes the platform's own first binding for each action, so the test does not depend on a
    // fixed key combination.
    const QKeyCombination undo = QKeySequence(QKeySequence::Undo)[0];
    const QKeyCombination redo = QKeySequence(QKeySequence::Redo)[0];
    QTest::keyClick(qml.window(), undo.key(), undo.keyboardModifiers());
    EXPECT_EQ(tool->strokes().size(), 0);
    QTest::keyClick(qml.window(), redo.key(), redo.keyboardModifiers());
    EXPECT_EQ(tool->strokes().size(), 1);
    // Checked last, so that warnings raised by the input events count as well as those from
    // loading.
    EXPECT_TRUE(qml.noWarnings()) << qml.messages().join(u'\n').toStdString();
}

} // namespace
