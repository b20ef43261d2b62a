/*
 * Tests the reception scene from its plain geometry up to the running QML item. The layout tests
 * hold receptionRectFor and receptionDrawOrder to worked numbers and check which figures'
 * controllers walk when their rectangles change. The desk and painter tests need no window and
 * read controller state, captions or the pixels of images painted in memory. The fixture near the
 * end loads a small page and measures the live figures against receptionRectFor, so the first test
 * pins down the numbers on which the later ones rest. Taps, drags and a page clock moved by hand
 * then drive the scene, while the page's root records its two callbacks.
 */
#include "features/assistant/avatar/avatar_controller.h"
#include "features/assistant/desk/assistant_desk.h"
#include "features/assistant/desk/reception_painters.h"
#include "features/assistant/desk/reception_scene.h"
#include "tests/support/qml_smoke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QAccessible>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace velto::assistant;

namespace {

// Centre x, height and bottom of a figure's rectangle, in fractions of the scene.
struct Place
{
    // Only centreX is a share, of the width. The cases multiply height and bottom by H beforehand,
    // so those two are already in pixels.
    double centreX, height, bottom;
};

// Compares a rectangle with its expected place; the text in what names the figure and cast when
// one of the four checks fails.
void expectPlace(const QRectF &r, const Place &want, QSizeF size, const std::string &what)
{
    EXPECT_NEAR(r.center().x(), want.centreX * size.width(), 1e-9) << what;
    EXPECT_NEAR(r.height(), want.height, 1e-9) << what;
    // Place carries no width because a figure's width follows from its height: 464 px tall gives
    // 371.2 px wide.
    EXPECT_NEAR(r.width(), 0.8 * want.height, 1e-9) << what;
    EXPECT_NEAR(r.bottom(), want.bottom, 1e-9) << what;
}

TEST(ReceptionLayout, RectanglesAndDrawOrderByCompanions)
{
    const QSizeF size(1000, 800);
    // Equals size.height(), so the fractions below read as shares of the scene's height.
    const double H = 800;
    struct Case
    {
        // The order matters: with two companions the first takes the right-hand place at 0.84 and
        // the second the left-hand one at 0.16.
        QStringList companions;
        // May leave figures out; the second case gives no places for bramu and lenai, which appear
        // there only in the draw order.
        std::vector<std::pair<QString, Place>> places;
        QStringList order;
    };
    // The figure in front is 464 px tall here. The desk line at 0.73 H = 584 crosses it 0.712 of
    // the way down, so its top is at 253.632 and its bottom at 717.632. The form 0.73 H + 0.288 *
    // active in the later cases is the same bottom, since 1 - 0.712 = 0.288.
    const double active = 0.58 * H;
    const Case cases[] = {
        {{},
         {{u"tirsa"_s, {0.5, active, 0.73 * H - 0.712 * active + active}},
          {u"bramu"_s, {0.14, 0.2 * H, 0.385 * H}},
          {u"lenai"_s, {0.38, 0.2 * H, 0.385 * H}},
          {u"ekdan"_s, {0.62, 0.2 * H, 0.385 * H}},
          {u"jovra"_s, {0.86, 0.2 * H, 0.385 * H}}},
         {u"bramu"_s, u"lenai"_s, u"ekdan"_s, u"jovra"_s, u"tirsa"_s}},
        {{u"ekdan"_s},
         {{u"tirsa"_s, {0.36, active, 0.73 * H + 0.288 * active}},
          {u"ekdan"_s, {0.76, 0.52 * H, 0.73 * H + 0.3 * 0.52 * H}},
          {u"jovra"_s, {0.62, 0.2 * H, 0.385 * H}}},
         {u"bramu"_s, u"lenai"_s, u"jovra"_s, u"ekdan"_s, u"tirsa"_s}},
        {{u"lenai"_s, u"bramu"_s},
         {{u"tirsa"_s, {0.5, active, 0.73 * H + 0.288 * active}},
          {u"lenai"_s, {0.84, 0.46 * H, 0.73 * H + 0.3 * 0.46 * H}},
          {u"bramu"_s, {0.16, 0.46 * H, 0.73 * H + 0.3 * 0.46 * H}},
          {u"ekdan"_s, {0.14, 0.2 * H, 0.385 * H}},
          {u"jovra"_s, {0.38, 0.2 * H, 0.385 * H}}},
         {u"ekdan"_s, u"jovra"_s, u"bramu"_s, u"lenai"_s, u"tirsa"_s}},
    };
    // The figures left over fill the back places at 0.14, 0.38, 0.62 and 0.86 from the left
    // without gaps: once ekdan is a companion, jovra moves up from 0.86 to 0.62. They are drawn
    // first, then the companions, and the active figure last, so that nearer figures cover those
    // behind.
    for (const Case &c : cases) {
        const ReceptionCast cast{u"tirsa"_s, c.companions};
        EXPECT_EQ(receptionDrawOrder(cast), c.order);
        for (const auto &[id, place] : c.places)
            expectPlace(receptionRectFor(id, cast, size), place, size,
                        (id + u" with "_s + c.companions.join(u',')).toStdString());
    }
    // A narrow scene: the width limits the heights, the desk line still holds.
    const QSizeF narrow(300, 800);
    // 0.58 of 800 would give 464 px, but 1.05 times the width gives 315 px and the smaller value
    // wins. The top is then 584 - 224.28 = 359.72, which keeps the same part of the body above the
    // desk line.
    const QRectF front = receptionRectFor(u"tirsa"_s, {u"tirsa"_s, {}}, narrow);
    EXPECT_NEAR(front.height(), 1.05 * 300, 1e-9);
    EXPECT_NEAR(front.top(), 0.73 * 800 - 0.712 * 315, 1e-9);
    // Companions at their shares of a narrow width would reach past its edges: each slides in
    // just far enough to stand whole, keeping its height.
    for (const QStringList &companions : {QStringList{u"lenai"_s}, {u"lenai"_s, u"ekdan"_s}}) {
        // Alone, lenai is 353.6 px tall and 282.88 px wide. Centred at 0.76 * 420 = 319.2 its
        // right edge would be at 460.64, so it has to move 40.64 px to the left.
        const ReceptionCast cast{u"tirsa"_s, companions};
        for (const QString &id : companions) {
            const QRectF r = receptionRectFor(id, cast, QSizeF(420, 680));
            EXPECT_GE(r.left(), 0) << id.toStdString();
            EXPECT_LE(r.right(), 420) << id.toStdString();
            // The height still comes from the scene's height and the number of companions, which
            // shows that the figure was moved and not shrunk.
            EXPECT_NEAR(r.height(), companions.size() == 1 ? 0.52 * 680 : 0.46 * 680, 1e-9);
        }
    }
    // In a pair lenai is 250.24 px wide and centred at 352.8, so its right edge would reach
    // 477.92. The equality below also rules out a slide further in than the 57.92 px needed.
    const QRectF right =
        receptionRectFor(u"lenai"_s, {u"tirsa"_s, {u"lenai"_s, u"ekdan"_s}}, QSizeF(420, 680));
    EXPECT_NEAR(right.right(), 420, 1e-9) << "the right-hand companion stands at the edge";
}

TEST(ReceptionLayout, WalksWhoseRectanglesChange)
{
    // The layout is driven directly, without a scene: its setters supply the cast and size, and
    // relayout() passes the outcome to the desk's controllers.
    AssistantDesk desk;
    ReceptionLayout layout;
    layout.setDesk(&desk);
    layout.setActiveId(u"tirsa"_s);
    layout.setSize({1000, 800});
    layout.relayout();
    for (const QString &id : desk.ids()) {
        // Background is set for the figures that are neither active nor companions; with no
        // companions here, that is everyone but tirsa.
        EXPECT_EQ(desk.controller(id)->background(), id != u"tirsa"_s) << id.toStdString();
        EXPECT_EQ(desk.controller(id)->walking(), 0) << "the first layout never walks";
    }
    // Only the layout is told of the new active figure; the desk itself is not called, so no
    // greeting mixes with the walking state.
    layout.setActiveId(u"lenai"_s);
    layout.relayout();
    // With lenai in front, tirsa takes the first back place at 0.14 and pushes bramu on to 0.38,
    // the place lenai left. The places of ekdan at 0.62 and jovra at 0.86 stay the same, so these
    // two stand still.
    const std::pair<const char16_t *, bool> walks[] = {
        {u"lenai", true}, {u"tirsa", true}, {u"bramu", true}, {u"ekdan", false}, {u"jovra", false}};
    for (const auto &[id, walking] : walks) {
        AvatarController *c = desk.controller(QString::fromUtf16(id));
        EXPECT_EQ(c->walking(), walking ? 1.0 : 0.0) << QString::fromUtf16(id).toStdString();
        // The sideways look goes with the walk; a figure that keeps its place has an empty lookAt.
        EXPECT_EQ(c->lookAt(), walking ? u"samping"_s : QString());
    }
    EXPECT_FALSE(desk.controller(u"lenai"_s)->background());
    EXPECT_TRUE(desk.controller(u"tirsa"_s)->background());

    // With reduced motion nobody walks, even on a resize.
    AssistantDesk still;
    // A second desk and layout start from nothing, so the walks begun above cannot leak into the
    // checks for reduced motion.
    ReceptionLayout quiet;
    quiet.setDesk(&still);
    quiet.setActiveId(u"tirsa"_s);
    quiet.setReduceMotion(true);
    quiet.setSize({1000, 800});
    quiet.relayout();
    // The narrower scene shifts the centres, so the rectangles do change and only the reduced
    // motion keeps the figures from walking.
    quiet.setSize({600, 800});
    quiet.relayout();
    for (const QString &id : still.ids())
        EXPECT_EQ(still.controller(id)->walking(), 0);
}

TEST(AssistantDesk, CallGreetsAndTapStops)
{
    AssistantDesk desk;
    desk.setReduceMotion(true); // the greeting follows at once
    desk.callSpecialist(u"tirsa"_s);
    EXPECT_TRUE(desk.caption().isEmpty()) << "calling the active character does nothing";

    desk.callSpecialist(u"ekdan"_s);
    EXPECT_EQ(desk.activeId(), u"ekdan"_s);
    AvatarController *ekdan = desk.controller(u"ekdan"_s);
    EXPECT_EQ(ekdan->emotion(), u"senang"_s);
    // The emotion is there right after the call, but the gesture is read from the pose, which is
    // looked at only after one frame of a sixtieth of a second.
    ekdan->tick(1.0 / 60);
    EXPECT_EQ(ekdan->pose().gesture, u"melambai"_s);
    // The caption and the speaking state are read after a turn of the event loop, even though
    // reduced motion removes the delay before the greeting.
    QCoreApplication::processEvents();
    EXPECT_EQ(desk.caption(), u"Selamat datang di VELTO. Saya Ekdan, pemandu Anda."_s);
    EXPECT_TRUE(ekdan->speaking());

    // Stopping clears the caption and the speaking state at once, with no turn of the event loop
    // in between.
    desk.stopSpeech();
    EXPECT_TRUE(desk.caption().isEmpty());
    EXPECT_FALSE(ekdan->speaking());
    // An id that belongs to no figure leaves the active one in place.
    desk.callSpecialist(u"nobody"_s);
    EXPECT_EQ(desk.activeId(), u"ekdan"_s);

    // A call overtaken by another before its greeting greets only the last one.
    desk.setReduceMotion(false);
    // With motion allowed the greeting is not immediate, so straight after both calls the caption
    // is still empty and bramu is silent.
    desk.callSpecialist(u"bramu"_s);
    desk.callSpecialist(u"jovra"_s);
    desk.setReduceMotion(true);
    EXPECT_TRUE(desk.caption().isEmpty());
    EXPECT_FALSE(desk.controller(u"bramu"_s)->speaking());
}

TEST(ReceptionPainters, LampOnlyInTheDarkAndParallaxMovesTheDesk)
{
    const QSizeF size(800, 600);
    // Paints the desk alone on a transparent image, so a pixel's alpha tells whether the desk
    // painter touched that spot.
    const auto paintDesk = [&](bool dark, double parallax) {
        QImage img(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        paintReceptionDesk(p, size, parallax, QColor(0x6B, 0x3F, 0xA0), dark);
        return img;
    };
    // The lamp's head stands at (0.2W + 20, D - 50).
    const QPoint lampHead(180, static_cast<int>(0.73 * 600 - 50));
    EXPECT_GT(qAlpha(paintDesk(true, 0).pixel(lampHead)), 100);
    EXPECT_EQ(qAlpha(paintDesk(false, 0).pixel(lampHead)), 0);
    // The desk layer follows the whole parallax: the sign moves 10 px.
    const QImage still = paintDesk(false, 0);
    const QImage moved = paintDesk(false, 10);
    // 46 px below the desk line, at y = 484. What is seen at x = 340 without parallax must be seen
    // at x = 350 with a parallax of 10.
    const int signY = static_cast<int>(0.73 * 600 + 46);
    EXPECT_EQ(still.pixel(340, signY), moved.pixel(350, signY));

    QImage lobby(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&lobby);
    paintLobby(p, size, 0, false);
    // Painting ends before the image is read below.
    p.end();
    EXPECT_EQ(qAlpha(lobby.pixel(400, 590)), 255) << "the lobby fills the scene";
}

TEST(ReceptionPainters, TheKeptLayersPaintWhatTheRoomPaintsAndFollowTheTheme)
{
    const QSize size(640, 400);
    const QColor accent(0xC9, 0x9A, 0x5F);
    const auto blank = [&] {
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        return img;
    };
    // Counts the pixels in which some channel differs by more than 2 levels. The small allowance
    // absorbs rounding when layers are blended by way of kept images instead of directly.
    const auto differing = [](const QImage &a, const QImage &b) {
        int off = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb u = a.pixel(x, y);
                const QRgb v = b.pixel(x, y);
                off +=
                    std::max({std::abs(qRed(u) - qRed(v)), std::abs(qGreen(u) - qGreen(v)),
                              std::abs(qBlue(u) - qBlue(v)), std::abs(qAlpha(u) - qAlpha(v))}) > 2
                        ? 1
                        : 0;
            }
        }
        return off;
    };
    // Both backdrops live through the whole test on purpose: each pass meets layers kept from the
    // pass before, so a layer not renewed after a change of theme would show up as differing
    // pixels.
    ReceptionBackdrop lobby;
    ReceptionBackdrop desk;
    // Whole-pixel moves of every layer (depths 0.2, 0.35, 0.5 and 1 of 20), then back to none.
    for (const double parallax : {20.0, 0.0}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(parallax);
            SCOPED_TRACE(dark);
            QImage painted = blank();
            QImage kept = blank();
            {
                QPainter p(&painted);
                paintLobby(p, size, parallax, dark);
                paintReceptionDesk(p, size, parallax, accent, dark);
            }
            {
                QPainter p(&kept);
                // The lobby is given an empty colour because the accent matters to the desk alone;
                // paintLobby takes none either.
                lobby.paint(p, kLobbyLayers, size, parallax, {}, dark);
                desk.paint(p, kDeskLayers, size, parallax, accent, dark);
            }
            EXPECT_EQ(differing(painted, kept), 0);
        }
    }
    // A new accent reaches the kept desk.
    QImage before = blank();
    QImage after = blank();
    {
        QPainter p(&before);
        // Size, parallax and theme are equal in both paintings, so the accent alone can account
        // for the difference.
        desk.paint(p, kDeskLayers, size, 0, accent, false);
    }
    {
        QPainter p(&after);
        desk.paint(p, kDeskLayers, size, 0, QColor(0x6B, 0x3F, 0xA0), false);
    }
    EXPECT_GT(differing(before, after), 100);
}

} // namespace

namespace {

// The scene as the desk page holds it, its two callbacks counted by the root.
constexpr const char *kSceneSource = R"(
import QtQuick
import Velto.Assistant

Item {
    id: root
    width: 1000
    height: 600
    property var companions: []
    property bool reduce: false
    property var calls: []
    property int stops: 0

    AssistantDesk {
        id: theDesk
        objectName: "theDesk"
    }
    ReceptionScene {
        anchors.fill: parent
        desk: theDesk
        activeId: theDesk.activeId
        companionIds: root.companions
        reduceMotion: root.reduce
        onCall: id => root.calls = root.calls.concat([id])
        onStopSpeech: root.stops += 1
    }
}
)";

// Runs the scene on a page of 1000 by 600 with a real AssistantDesk. The page's root only records
// onCall and does not pass it to the desk, so a tap leaves the active figure as it was; a test
// that wants a change calls the desk itself.
class ReceptionSceneView : public velto::test::QmlSmokeTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qml.loadSource(kSceneSource));
        root = qobject_cast<QQuickItem *>(qml.root());
        desk = qobject_cast<AssistantDesk *>(qml.find(u"theDesk"_s));
        scene = qml.item(u"receptionScene"_s);
        // The pointers are used without further checks in the tests, so a missing item ends the
        // setup here.
        ASSERT_TRUE(root && desk && scene);
        // Waits for the first layout, so that clicks and measurements start from figures already
        // in place.
        ASSERT_TRUE(settled());
    }

    QQuickItem *figure(const QString &id) const { return qml.item(u"avatar-"_s + id); }
    QQuickItem *tag(const QString &id) const { return qml.item(u"tag-"_s + id); }
    QStringList calls() const { return root->property("calls").toStringList(); }

    // Where the layout puts each figure, for the current cast and size.
    QRectF placeOf(const QString &id) const
    {
        // Reads the cast and size anew on each call, so the expected place follows a property or
        // size that a test has just changed.
        const ReceptionCast cast{desk->activeId(), root->property("companions").toStringList()};
        return receptionRectFor(id, cast, root->size());
    }
    // Every figure stands in its place (after any glide).
    bool settled()
    {
        // Looks at the figures again and again until they match or the wait gives up. A figure
        // that cannot be found counts as not settled.
        return qml.waitFor([&] {
            for (const QString &id : desk->ids()) {
                QQuickItem *f = figure(id);
                const QRectF want = placeOf(id);
                if (!f || std::abs(f->x() - want.x()) > 1e-6 ||
                    std::abs(f->y() - want.y()) > 1e-6 ||
                    std::abs(f->width() - want.width()) > 1e-6 ||
                    std::abs(f->height() - want.height()) > 1e-6)
                    return false;
            }
            return true;
        });
    }
    // The sway while a drag holds, read before the drag is released.
    double heldOffset(int dx, QPoint from = {500, 120})
    {
        // The default start (500, 120) lies on no figure: at this size the front figure begins at
        // about y = 190, and the back places on either side cover x = 332 to 428 and 572 to 668.
        QTest::mousePress(qml.window(), Qt::LeftButton, {}, from);
        // Ten small moves rather than one jump, so the scene sees a drag in progress; for dx = -60
        // each step is 6 px.
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(qml.window(), from + QPoint(dx * step / 10, 0), 16);
        // Both values must be taken before the release, which sets them back to 0.
        const double held = scene->property("dragOffset").toDouble();
        heldPar = scene->property("par").toDouble();
        QTest::mouseRelease(qml.window(), Qt::LeftButton, {}, from + QPoint(dx, 0), 16);
        return held;
    }

    // The room's whole shift during the last held drag, kept here because heldOffset returns only
    // the drag's own part.
    double heldPar = 0;
    QQuickItem *root = nullptr;
    AssistantDesk *desk = nullptr;
    QQuickItem *scene = nullptr;
};

} // namespace

TEST_F(ReceptionSceneView, ATapCallsAFigureBehindOrBesideAndStopsTheOneInFront)
{
    // Tags only under the back office, just under their feet.
    for (const QString &id : desk->ids()) {
        QQuickItem *t = tag(id);
        ASSERT_TRUE(t) << id.toStdString();
        // Tirsa is the active figure when the page loads, so hers is the one hidden tag.
        EXPECT_EQ(t->isVisible(), id != u"tirsa"_s) << id.toStdString();
        if (id != u"tirsa"_s) {
            // The feet of the back office are at 0.385 * 600 = 231, and the tags begin at 235.2,
            // just below. Their left edge is 44 px left of the figure's centre.
            EXPECT_NEAR(t->y(), 0.392 * 600, 1e-6) << id.toStdString();
            EXPECT_NEAR(t->x(), placeOf(id).center().x() - 44, 1e-6) << id.toStdString();
        }
    }

    ASSERT_TRUE(qml.click(figure(u"lenai"_s)));
    EXPECT_EQ(calls(), QStringList{u"lenai"_s});
    // Tirsa is still in front, because the page only noted the call for lenai. The tap therefore
    // counts as a stop.
    ASSERT_TRUE(qml.click(figure(u"tirsa"_s)));
    EXPECT_EQ(root->property("stops").toInt(), 1);
    EXPECT_EQ(calls().size(), 1) << "the figure in front is never called";

    // A companion stands at the desk without a tag, and a tap calls it.
    root->setProperty("companions", QStringList{u"bramu"_s});
    // The companion moves from the back to the desk first; the position check and the click below
    // need it at its final place.
    ASSERT_TRUE(settled());
    EXPECT_FALSE(tag(u"bramu"_s)->isVisible());
    EXPECT_FALSE(desk->controller(u"bramu"_s)->background());
    EXPECT_NEAR(figure(u"bramu"_s)->x() + figure(u"bramu"_s)->width() / 2, 0.76 * 1000, 1e-6);
    ASSERT_TRUE(qml.click(figure(u"bramu"_s)));
    EXPECT_EQ(calls(), (QStringList{u"lenai"_s, u"bramu"_s}));
    EXPECT_EQ(root->property("stops").toInt(), 1);

    // What a screen reader announces: a press calls a figure behind and a silent companion;
    // the one at the desk is a press only while it speaks, and so is a speaking companion.
    QAccessible::setActive(true);
    const auto announced = [&](const QString &id) {
        // Asked for afresh each time, since role and name change with the figure's state. Without
        // an element the pair holds NoRole and an empty name, so the comparison fails instead of
        // reading through null.
        QAccessibleInterface *element = QAccessible::queryAccessibleInterface(figure(id));
        return element ? std::pair(element->role(), element->text(QAccessible::Name))
                       : std::pair(QAccessible::NoRole, QString());
    };
    const std::pair<QAccessible::Role, QString> silent[] = {
        {QAccessible::Button, u"Panggil Lenai, Administrasi & Legal"_s},
        {QAccessible::Button, u"Panggil Bramu, IT & Konsultan Teknis"_s},
        {QAccessible::Graphic, u"Tirsa, Arsiparis"_s}};
    EXPECT_EQ(announced(u"lenai"_s), silent[0]);
    EXPECT_EQ(announced(u"bramu"_s), silent[1]);
    EXPECT_EQ(announced(u"tirsa"_s), silent[2]);
    // The mode is set on the controllers directly, so the announcement is tested without any real
    // speech.
    desk->controller(u"bramu"_s)->setMode(AvatarMode::speaking);
    desk->controller(u"tirsa"_s)->setMode(AvatarMode::speaking);
    EXPECT_EQ(announced(u"bramu"_s),
              std::pair(QAccessible::Button, u"Bramu — ketuk untuk menghentikan suara"_s));
    EXPECT_EQ(announced(u"tirsa"_s),
              std::pair(QAccessible::Button, u"Tirsa — ketuk untuk menghentikan suara"_s));
    desk->controller(u"bramu"_s)->setIdle();
    desk->controller(u"tirsa"_s)->setIdle();
    // The switch applies to the whole process, so it is turned off again for the tests that
    // follow.
    QAccessible::setActive(false);
}

TEST_F(ReceptionSceneView, ACalledFigureGlidesAndWalksUnlessMotionIsReduced)
{
    desk->callSpecialist(u"lenai"_s);
    AvatarController *lenai = desk->controller(u"lenai"_s);
    // The walk begins once the scene has taken up the desk's new active id, hence the wait.
    ASSERT_TRUE(qml.waitFor([&] { return lenai->walking() == 1.0; }));
    EXPECT_EQ(lenai->lookAt(), u"samping"_s);
    // On its way: not yet at the desk, and its tag gone at once.
    EXPECT_GT(std::abs(figure(u"lenai"_s)->height() - placeOf(u"lenai"_s).height()), 1);
    EXPECT_FALSE(tag(u"lenai"_s)->isVisible());
    ASSERT_TRUE(settled());
    // Walking may end a little after the figure has arrived, so it gets a wait of its own; the
    // sideways look must be gone by then too.
    EXPECT_TRUE(qml.waitFor([&] { return lenai->walking() == 0.0; }));
    EXPECT_EQ(lenai->lookAt(), QString());

    root->setProperty("reduce", true);
    desk->callSpecialist(u"ekdan"_s);
    AvatarController *ekdan = desk->controller(u"ekdan"_s);
    // With reduced motion the figures jump to their places and nobody walks.
    ASSERT_TRUE(qml.waitFor([&] {
        return std::abs(figure(u"ekdan"_s)->height() - placeOf(u"ekdan"_s).height()) < 0.01;
    }));
    // Lenai has to give up the front place, so it is checked as well: a jump must also apply to
    // the figure that goes back.
    EXPECT_NEAR(figure(u"lenai"_s)->x(), placeOf(u"lenai"_s).x(), 0.01);
    for (const QString &id : desk->ids())
        EXPECT_EQ(desk->controller(id)->walking(), 0.0) << id.toStdString();
    EXPECT_EQ(ekdan->lookAt(), QString());
}

TEST_F(ReceptionSceneView, ANewSizeWalksEveryoneAndTheTagsGlideWithTheirFigures)
{
    // Heights and feet are shares of the scene's height, so no rectangle stays the same: a back
    // figure alone grows from 120 to 140 px.
    root->setHeight(700);
    ASSERT_TRUE(qml.waitFor([&] { return desk->controller(u"tirsa"_s)->walking() == 1.0; }));
    for (const QString &id : desk->ids())
        EXPECT_EQ(desk->controller(id)->walking(), 1.0) << id.toStdString();
    // The tags of the back office follow their figures' feet down, over the same glide.
    QQuickItem *lenaiTag = tag(u"lenai"_s);
    // The tag starts at 235.2 and is bound for 274.4. More than 1 px short of that proves that it
    // glides rather than jumps.
    EXPECT_LT(lenaiTag->y(), 0.392 * 700 - 1);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(qml.waitFor([&] { return std::abs(lenaiTag->y() - 0.392 * 700) < 1e-6; }));
    EXPECT_TRUE(qml.waitFor([&] { return desk->controller(u"lenai"_s)->walking() == 0.0; }));
}

TEST_F(ReceptionSceneView, ADragSwaysTheRoomWithinItsReachAndReleasingSnapsBack)
{
    // The page's clock stands still here, so the sway itself is 0 and only the drag shows.
    EXPECT_DOUBLE_EQ(heldOffset(400), 14) << "0.15 of 400 px, capped";
    EXPECT_DOUBLE_EQ(heldPar, 14);
    EXPECT_DOUBLE_EQ(scene->property("dragOffset").toDouble(), 0) << "released: back to 0";
    EXPECT_DOUBLE_EQ(scene->property("par").toDouble(), 0);
    EXPECT_NEAR(heldOffset(-60), -9, 0.5);

    // A drag that starts on a figure sways the room and calls nobody.
    const QRectF lenai = placeOf(u"lenai"_s);
    // Starts at lenai's centre, (380, 171). 0.15 * -100 = -15 is cut to -14, so the limit holds on
    // the left as well.
    EXPECT_DOUBLE_EQ(heldOffset(-100, lenai.center().toPoint()), -14);
    EXPECT_TRUE(calls().isEmpty()) << "a drag is no tap";

    root->setProperty("reduce", true);
    EXPECT_DOUBLE_EQ(heldOffset(400), 0);
    EXPECT_DOUBLE_EQ(heldPar, 0);
    EXPECT_TRUE(calls().isEmpty());
}

TEST_F(ReceptionSceneView, TheRoomSwaysOnThePagesClockAndAHiddenSceneHoldsStill)
{
    // A quarter of the 18-second sway: 6 px to the right.
    desk->frames()->advance(4.5);
    EXPECT_DOUBLE_EQ(scene->property("par").toDouble(), 6);
    desk->frames()->advance(13.5);
    EXPECT_DOUBLE_EQ(scene->property("par").toDouble(), -6);
    QObject *lobby = nullptr;
    for (QQuickItem *child : scene->childItems()) {
        // The lobby is picked from the scene's direct children by its class name.
        if (QByteArrayView(child->metaObject()->className()).contains("LobbyView"))
            lobby = child;
    }
    ASSERT_TRUE(lobby);
    EXPECT_DOUBLE_EQ(lobby->property("parallax").toDouble(), -6);

    scene->setVisible(false);
    // At 22.5 s a visible room would stand at 6 px again, so the 0 comes from hiding. The next
    // time, 24 s, would also give a shift other than 0.
    desk->frames()->advance(18 + 4.5);
    EXPECT_DOUBLE_EQ(scene->property("par").toDouble(), 0);
    desk->frames()->advance(18 + 6);
    EXPECT_DOUBLE_EQ(lobby->property("parallax").toDouble(), 0) << "the hidden room stays put";
    scene->setVisible(true);
    // Shown again, the room takes its place from the clock's present time, a quarter into the
    // third turn, and not from where it was hidden.
    desk->frames()->advance(36 + 4.5);
    EXPECT_DOUBLE_EQ(scene->property("par").toDouble(), 6);
}
