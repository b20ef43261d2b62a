#include "tests/support/qml_smoke.h"
#include "tests/support/wait.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

// A window with the focus ring as the program's window has it, and one of each focusable kit
// control.
constexpr auto kControls = R"(
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

ApplicationWindow {
    id: win
    width: 600
    height: 700
    visible: true
    property int cardTaps: 0
    property int cardPresses: 0
    property int buttonPresses: 0
    readonly property bool tipShown: iconToolButton.ToolTip.visible
    FocusRing { objectName: "ring"; focusItem: win.activeFocusItem }
    Column {
        x: 20
        y: 20
        width: 400
        spacing: 8
        QuickAction { objectName: "quickAction"; glyph: "add"; label: "Tambah"; onClicked: win.buttonPresses += 1 }
        SoftCard {
            objectName: "softCard"; width: 300; tappable: true; innerPadding: 12
            onTapped: win.cardTaps += 1
            Label { text: "Kartu" }
        }
        RoundIconButton { objectName: "roundIconButton"; glyph: "add"; tooltip: "Tambah"; onClicked: win.buttonPresses += 1 }
        IconToolButton { id: iconToolButton; objectName: "iconToolButton"; glyph: "help_outline"; tooltip: "Bantuan" }
        AccentButton { objectName: "accentButton"; text: "Kirim" }
        KitButton { objectName: "kitButton"; text: "Batal"; onClicked: win.buttonPresses += 1 }
        TextLinkButton { objectName: "textLinkButton"; text: "Lupa sandi" }
        MenuRow { objectName: "menuRow"; width: 400; glyph: "edit"; title: "Ubah"; tappable: true; onActivated: win.buttonPresses += 1 }
        // A page of a carousel: its view clips right at its edge.
        Item {
            width: 200
            height: 50
            clip: true
            KitButton { objectName: "clippedButton"; anchors.fill: parent; text: "Halaman" }
        }
        // A scrolled view whose last button starts out of sight.
        Flickable {
            objectName: "scroller"
            width: 300
            height: 100
            contentHeight: 600
            clip: true
            KitButton { objectName: "farButton"; y: 500; text: "Jauh" }
        }
        // A card with a long press only (no tab stop).
        SoftCard {
            objectName: "pressCard"; width: 300; longPressable: true; innerPadding: 16
            onLongPressed: win.cardPresses += 1
            Label { text: "Tahan" }
        }
        KitItemDelegate { objectName: "delegate"; width: 400; text: "Dimas"; onClicked: win.buttonPresses += 1 }
    }
    // A form scrolled to its top whose field below starts out of sight.
    Flickable {
        objectName: "form"
        x: 430
        y: 20
        width: 160
        height: 150
        contentHeight: 600
        clip: true
        KitTextField { objectName: "farField"; y: 500; width: 150; label: "Nama" }
    }
}
)";

class KitFocusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"Controls.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kControls);
        file.close();
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
        qml.window()->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(qml.window()));
    }
    void TearDown() override { EXPECT_TRUE(qml.noWarnings()); }

    [[nodiscard]] QQuickItem *ring() const
    {
        return qobject_cast<QQuickItem *>(qml.find(u"ring"_s));
    }

    QTemporaryDir dir;
    QmlSmoke qml;
};

// Tab reaches every control, and the ring stands around each one as it gets there, outside its
// edge (not hidden under the control's own clip).
TEST_F(KitFocusTest, TabShowsTheRingAroundEveryControl)
{
    const std::set<QString> expected{u"quickAction"_s,    u"softCard"_s,     u"roundIconButton"_s,
                                     u"iconToolButton"_s, u"accentButton"_s, u"kitButton"_s,
                                     u"textLinkButton"_s, u"menuRow"_s,      u"clippedButton"_s};
    std::set<QString> ringed;
    for (int step = 0; step < 12 && ringed.size() < expected.size(); ++step) {
        QTest::keyClick(qml.window(), Qt::Key_Tab);
        QQuickItem *focused = qml.window()->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        const QString name = focused->objectName();
        if (!expected.contains(name))
            continue;
        QQuickItem *shown = ring();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible()) << name.toStdString();
        const QRectF around = shown->mapRectToScene(shown->boundingRect());
        const QRectF control = focused->mapRectToScene(focused->boundingRect());
        if (name == u"clippedButton"_s) {
            // Drawn on the control's own edge, where the clip leaves it in view.
            EXPECT_EQ(around, control);
        } else {
            EXPECT_TRUE(around.contains(control) && around != control) << name.toStdString();
            EXPECT_FALSE(focused->clip()) << name.toStdString();
        }
        ringed.insert(name);
    }
    EXPECT_EQ(ringed, expected);
}

TEST_F(KitFocusTest, ACardOpensWithTheKeyboardAndAClickShowsNoRing)
{
    QQuickItem *card = qml.item(u"softCard"_s);
    ASSERT_NE(card, nullptr);
    for (int step = 0; step < 10 && qml.window()->activeFocusItem() != card; ++step)
        QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_EQ(qml.window()->activeFocusItem(), card);
    QTest::keyClick(qml.window(), Qt::Key_Space);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_EQ(qml.root()->property("cardTaps").toInt(), 2);

    // A pointer click focuses the button without the ring: the ring is for the keyboard.
    QQuickItem *button = qml.item(u"kitButton"_s);
    QTest::mouseClick(
        qml.window(), Qt::LeftButton, {},
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    EXPECT_FALSE(ring()->isVisible());
}

// A control the keyboard reaches outside the visible part of its view scrolls into view, ring
// and all.
// At a desk a card's long press is its right button (on its padding too) or the menu key; a card
// without one takes no right button.
TEST_F(KitFocusTest, ACardsLongPressIsTheRightButtonOrTheMenuKey)
{
    QQuickItem *card = qml.item(u"pressCard"_s);
    ASSERT_NE(card, nullptr);
    const QPoint padding = card->mapToScene(QPointF(4, 4)).toPoint();
    QTest::mouseClick(qml.window(), Qt::RightButton, {}, padding);
    EXPECT_EQ(qml.root()->property("cardPresses").toInt(), 1);
    card->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Menu);
    QTest::keyClick(qml.window(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(qml.root()->property("cardPresses").toInt(), 3);
    QQuickItem *plain = qml.item(u"softCard"_s);
    QTest::mouseClick(qml.window(), Qt::RightButton, {},
                      plain->mapToScene(QPointF(plain->width() / 2, 4)).toPoint());
    EXPECT_EQ(qml.root()->property("cardTaps").toInt(), 0);
    EXPECT_EQ(qml.root()->property("cardPresses").toInt(), 3);
}

// Return and Enter press a focused kit button as Space does; a held key presses it once.
TEST_F(KitFocusTest, ReturnAndEnterPressAFocusedButton)
{
    QQuickItem *button = qml.item(u"kitButton"_s);
    ASSERT_NE(button, nullptr);
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    QTest::keyClick(qml.window(), Qt::Key_Enter);
    EXPECT_EQ(qml.root()->property("buttonPresses").toInt(), 2);
    QTest::keyPress(qml.window(), Qt::Key_Return);
    QKeyEvent held(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
    QGuiApplication::sendEvent(qml.window(), &held);
    QTest::keyRelease(qml.window(), Qt::Key_Return);
    EXPECT_EQ(qml.root()->property("buttonPresses").toInt(), 3);
    qml.item(u"roundIconButton"_s)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(qml.window(), Qt::Key_Return);
    EXPECT_EQ(qml.root()->property("buttonPresses").toInt(), 4);
    // A list's rows and an action tile, too.
    for (const QString &row : {u"menuRow"_s, u"delegate"_s, u"quickAction"_s}) {
        qml.item(row)->forceActiveFocus(Qt::TabFocusReason);
        const int before = qml.root()->property("buttonPresses").toInt();
        QTest::keyClick(qml.window(), Qt::Key_Enter);
        EXPECT_EQ(qml.root()->property("buttonPresses").toInt(), before + 1) << row.toStdString();
    }
}

TEST_F(KitFocusTest, TheFocusedControlScrollsIntoView)
{
    QQuickItem *far = qml.item(u"farButton"_s);
    QQuickItem *scroller = qml.item(u"scroller"_s);
    ASSERT_NE(far, nullptr);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->property("contentY").toDouble(), 0);
    for (int step = 0; step < 14 && qml.window()->activeFocusItem() != far; ++step)
        QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_EQ(qml.window()->activeFocusItem(), far);
    const QRectF shown = far->mapRectToItem(scroller, far->boundingRect());
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), scroller->height());
    // Back to the first control: the view is left where it is, the control above is in sight.
    QTest::keyClick(qml.window(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(qml.window()->activeFocusItem()->objectName(), u"clippedButton"_s);
}

// A text field draws its own focused border instead of the ring, and is still scrolled into view
// when Tab reaches it.
TEST_F(KitFocusTest, ATextFieldReachedWithTabScrollsIntoView)
{
    QQuickItem *field = qml.item(u"farField"_s);
    QQuickItem *form = qml.item(u"form"_s);
    ASSERT_NE(field, nullptr);
    ASSERT_NE(form, nullptr);
    for (int step = 0; step < 20 && qml.window()->activeFocusItem() != field; ++step)
        QTest::keyClick(qml.window(), Qt::Key_Tab);
    ASSERT_EQ(qml.window()->activeFocusItem(), field);
    EXPECT_FALSE(ring()->isVisible());
    ASSERT_EVENTUALLY_TRUE(form->property("contentY").toDouble() > 0);
    const QRectF shown = field->mapRectToItem(form, field->boundingRect());
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), form->height());
}

// An icon button's tooltip shows under the pointer, and a press (which opens its menu or dialog)
// hides it until the pointer leaves and comes back.
TEST_F(KitFocusTest, APressHidesAnIconButtonsTooltipUntilThePointerLeaves)
{
    QQuickItem *button = qml.item(u"iconToolButton"_s);
    ASSERT_NE(button, nullptr);
    const QPoint centre =
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    const QPoint away = centre + QPoint(0, 400);
    const auto tip = [&] { return qml.root()->property("tipShown").toBool(); };
    QTest::mouseMove(qml.window(), centre);
    ASSERT_TRUE(qml.waitFor(tip));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(qml.waitFor([&] { return !tip(); }));
    QTest::mouseMove(qml.window(), centre + QPoint(1, 0));
    EXPECT_FALSE(tip());
    QTest::mouseMove(qml.window(), away);
    QTest::mouseMove(qml.window(), centre);
    EXPECT_TRUE(qml.waitFor(tip));
}

} // namespace
