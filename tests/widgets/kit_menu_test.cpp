#include "core/theme/fonts.h"
#include "tests/support/qml_smoke.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

// A window whose right click opens the kit's menu at the pointer, as the chat list does; count
// entries, a divider after the first and the last one disabled.
constexpr auto kMenuWindow = R"(
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

ApplicationWindow {
    id: win
    width: 600
    height: 400
    visible: true
    property int count: 3
    property string first: "Entri 0"
    // Read by the entries: a change gives the same entries again, as a screen's state does when
    // it reloads.
    property int reloads: 0
    property var chosen: "none"
    Item {
        anchors.fill: parent
        TapHandler {
            acceptedButtons: Qt.RightButton
            onTapped: eventPoint => menu.popupAt(eventPoint.scenePosition.x, eventPoint.scenePosition.y)
        }
    }
    KitMenu {
        id: menu
        objectName: "menu"
        entries: {
            win.reloads;
            const list = [];
            for (let i = 0; i < win.count; ++i)
                list.push({ "glyph": "edit", "label": i === 0 ? win.first : "Entri " + i, "action": "a" + i, "enabled": i < win.count - 1 });
            list.splice(1, 0, { "divider": true });
            return list;
        }
        onFinished: value => win.chosen = value
    }
}
)";

class KitMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program's own faces: the entries are measured in the font they are drawn in.
        (void)velto::core::loadBundledFonts();
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"Menu.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kMenuWindow);
        file.close();
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
        menu = qml.find(u"menu"_s);
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override { EXPECT_TRUE(qml.noWarnings()); }

    // Right-clicks at point and waits for the menu; its frame in window coordinates.
    QRectF openAt(QPoint point)
    {
        QTest::mouseClick(qml.window(), Qt::RightButton, {}, point);
        EXPECT_TRUE(qml.waitFor([&] { return menu->property("opened").toBool(); }));
        return {menu->property("x").toDouble(), menu->property("y").toDouble(),
                menu->property("width").toDouble(), menu->property("height").toDouble()};
    }
    void dismiss()
    {
        QTest::keyClick(qml.window(), Qt::Key_Escape);
        EXPECT_TRUE(qml.waitFor([&] { return !menu->property("visible").toBool(); }));
    }

    QTemporaryDir dir;
    QmlSmoke qml;
    QObject *menu = nullptr;
};

// The menu's corner stands at the pointer, flipped to the left or above where the window has no
// room, and never leaves the window, however many entries it has.
TEST_F(KitMenuTest, OpensAtThePointerInsideTheWindow)
{
    const QRectF window(0, 0, 600, 400);
    const QRectF free = openAt(QPoint(100, 80));
    EXPECT_EQ(free.topLeft(), QPointF(100, 80));
    dismiss();

    const QRectF corner = openAt(QPoint(590, 390));
    EXPECT_EQ(corner.bottomRight(), QPointF(590, 390));
    dismiss();

    qml.root()->setProperty("count", 30);
    const QRectF tall = openAt(QPoint(300, 200));
    EXPECT_TRUE(window.contains(tall)) << tall.y() << " " << tall.height();
    EXPECT_EQ(tall.x(), 300);
    EXPECT_LT(tall.height(), 400);
    dismiss();
    EXPECT_FALSE(qml.root()->property("chosen").isValid());
}

// An entry runs its action once the menu has closed, from a click or the keyboard, which steps
// over the divider; a disabled entry and the divider do nothing.
TEST_F(KitMenuTest, AnEntryGivesItsActionAndADisabledOneNothing)
{
    openAt(QPoint(100, 80));
    QQuickItem *second = qml.item(u"kitMenu_a1"_s);
    ASSERT_NE(second, nullptr);
    QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                      second->mapToScene(second->boundingRect().center()).toPoint());
    ASSERT_TRUE(qml.waitFor([&] { return !menu->property("visible").toBool(); }));
    EXPECT_EQ(qml.root()->property("chosen").toString(), u"a1"_s);

    qml.root()->setProperty("chosen", u"none"_s);
    openAt(QPoint(100, 80));
    ASSERT_NE(qml.window()->activeFocusItem(), nullptr);
    EXPECT_EQ(qml.window()->activeFocusItem()->objectName(), u"kitMenu_a0"_s);
    QTest::keyClick(qml.window(), Qt::Key_Down);
    QTest::keyClick(qml.window(), Qt::Key_Space);
    ASSERT_TRUE(qml.waitFor([&] { return !menu->property("visible").toBool(); }));
    EXPECT_EQ(qml.root()->property("chosen").toString(), u"a1"_s);

    qml.root()->setProperty("chosen", u"none"_s);
    openAt(QPoint(100, 80));
    QQuickItem *disabled = qml.item(u"kitMenu_a2"_s);
    ASSERT_NE(disabled, nullptr);
    QQuickItem *divider = qml.item(u"kitMenu_1"_s);
    ASSERT_NE(divider, nullptr);
    EXPECT_LT(divider->height(), 20);
    for (QQuickItem *inert : {disabled, divider}) {
        QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                          inert->mapToScene(inert->boundingRect().center()).toPoint());
        EXPECT_TRUE(menu->property("visible").toBool());
    }
    dismiss();
    EXPECT_FALSE(qml.root()->property("chosen").isValid());
}

// The text item in the visual tree below from that shows text; null when none.
QQuickItem *textItem(QQuickItem *from, const QString &text)
{
    if (from->inherits("QQuickText") && from->property("text").toString() == text)
        return from;
    for (QQuickItem *child : from->childItems()) {
        if (QQuickItem *found = textItem(child, text))
            return found;
    }
    return nullptr;
}

// The menu is as wide as its longest entry, also when the entries change after it was made or
// come again unchanged, so the entry reads whole; only where the window is too narrow for it is
// an entry cut.
TEST_F(KitMenuTest, IsAsWideAsItsLongestEntryWithinTheWindow)
{
    for (const QString &label :
         {u"Tambah ke kalender kantor"_s, u"Batalkan perjalanan dinas ke Bandung"_s}) {
        SCOPED_TRACE(label.toStdString());
        qml.root()->setProperty("first", label);
        qml.root()->setProperty("reloads", qml.root()->property("reloads").toInt() + 1);
        const QRectF frame = openAt(QPoint(20, 20));
        QQuickItem *title = textItem(qml.item(u"kitMenu_a0"_s), label);
        ASSERT_NE(title, nullptr);
        EXPECT_FALSE(title->property("truncated").toBool()) << frame.width();
        EXPECT_GE(title->width(), title->implicitWidth());
        dismiss();
    }
    const QString endless = QString(u"Pindahkan ke folder "_s).repeated(8);
    qml.root()->setProperty("first", endless);
    const QRectF frame = openAt(QPoint(20, 20));
    EXPECT_LE(frame.right(), 600);
    EXPECT_TRUE(textItem(qml.item(u"kitMenu_a0"_s), endless)->property("truncated").toBool());
    dismiss();
}

} // namespace
