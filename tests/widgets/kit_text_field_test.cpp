#include "core/theme/fonts.h"
#include "tests/support/qml_smoke.h"

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

// One field of each kind, empty, a third that opens filled, and a button to take the focus away.
constexpr auto kFieldsWindow = R"qml(
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

ApplicationWindow {
    width: 420
    height: 400
    visible: true
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        KitTextField {
            objectName: "line"
            Layout.fillWidth: true
            label: "Judul *"
            hint: "mis. Kick-off projek"
        }
        KitTextArea {
            objectName: "area"
            Layout.fillWidth: true
            label: "Tujuan / keperluan *"
            hint: "agenda, pihak yang ditemui"
        }
        KitTextField {
            objectName: "filled"
            Layout.fillWidth: true
            label: "Anggaran disetujui (Rp)"
            text: "1500000"
        }
        Button {
            objectName: "elsewhere"
            text: "Lain"
        }
    }
}
)qml";

class KitTextFieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile file(dir.filePath(u"Fields.qml"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kFieldsWindow);
        file.close();
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
    }
    void TearDown() override { EXPECT_TRUE(qml.noWarnings()); }

    QQuickItem *part(const QString &field, const QString &name)
    {
        return QmlSmoke::findItem(qml.item(field), name);
    }
    // The label's frame in the field's coordinates, once its motion has ended.
    QRectF labelFrame(const QString &field)
    {
        QQuickItem *label = part(field, u"kitFieldLabel"_s);
        EXPECT_NE(label, nullptr);
        if (!label)
            return {};
        const bool floating = qml.item(field)->property("floating").toBool();
        const double target =
            floating ? label->property("floatY").toDouble() : label->property("restY").toDouble();
        EXPECT_TRUE(qml.waitFor([&] { return qAbs(label->y() - target) < 0.5; }));
        return {label->x(), label->y(), label->width(), label->height()};
    }
    // The label stands on the box's top edge, above the line the text is typed on.
    void expectFloatsAboveText(const QString &field)
    {
        QQuickItem *f = qml.item(field);
        const QRectF frame = labelFrame(field);
        EXPECT_TRUE(part(field, u"kitFieldLabel"_s)->isVisible());
        EXPECT_LE(frame.bottom(), f->property("topPadding").toDouble()) << field.toStdString();
        EXPECT_GE(frame.top(), 0);
        EXPECT_LT(frame.top(), f->property("topInset").toDouble());
    }

    QTemporaryDir dir;
    QmlSmoke qml;
};

// Empty and without the focus, the name rests inside the field and no hint shows; with the focus
// it floats onto the top edge and the hint shows in its place; once typed into it stays above
// the text, also when the focus goes elsewhere. A field that opens filled shows its name at once.
TEST_F(KitTextFieldTest, TheNameStaysInSightOnceTheFieldIsFilled)
{
    for (const QString &field : {u"line"_s, u"area"_s}) {
        SCOPED_TRACE(field.toStdString());
        QQuickItem *f = qml.item(field);
        ASSERT_NE(f, nullptr);
        QQuickItem *hint = part(field, u"kitFieldHint"_s);
        ASSERT_NE(hint, nullptr);
        EXPECT_FALSE(f->property("floating").toBool());
        const QRectF rest = labelFrame(field);
        EXPECT_GE(rest.top(), f->property("topPadding").toDouble() - 1);
        EXPECT_TRUE(part(field, u"kitFieldLabel"_s)->isVisible());
        EXPECT_FALSE(hint->isVisible());

        f->forceActiveFocus();
        ASSERT_TRUE(qml.waitFor([&] { return f->hasActiveFocus(); }));
        expectFloatsAboveText(field);
        EXPECT_TRUE(hint->isVisible());

        for (const char c : std::string_view("Rapat PPK"))
            QTest::keyClick(qml.window(), c);
        EXPECT_EQ(f->property("text").toString(), u"Rapat PPK"_s);
        EXPECT_FALSE(hint->isVisible());
        qml.item(u"elsewhere"_s)->forceActiveFocus();
        ASSERT_TRUE(qml.waitFor([&] { return !f->hasActiveFocus(); }));
        expectFloatsAboveText(field);
        EXPECT_FALSE(hint->isVisible());
    }
    expectFloatsAboveText(u"filled"_s);
    // The name is what a screen reader announces; the hint is its description.
    QAccessibleInterface *line = QAccessible::queryAccessibleInterface(qml.item(u"line"_s));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(QAccessible::Name), u"Judul *"_s);
    EXPECT_EQ(line->text(QAccessible::Description), u"mis. Kick-off projek"_s);
}

// A page with a multi-line field in its scrolling frame, as the composers and long answers have
// it.
constexpr auto kWheelPage = R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 600
    height: 400
    visible: true
    property alias fieldText: area.text
    Flickable {
        objectName: "page"
        anchors.fill: parent
        contentHeight: 1600
        FieldScrollView {
            objectName: "frame"
            y: 60
            width: 400
            height: 120
            TextArea {
                id: area
                wrapMode: TextEdit.Wrap
            }
        }
    }
}
)qml";

// The wheel over a multi-line field that has nothing to scroll scrolls the page; over one whose
// text is taller than it, the field's text scrolls and the page stays.
TEST(FieldScrollView, TheWheelScrollsThePageUnlessTheFieldCanScroll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(u"Wheel.qml"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kWheelPage);
    file.close();
    for (const bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        QmlSmoke qml;
        ASSERT_TRUE(qml.load(QUrl::fromLocalFile(file.fileName())));
        if (tall)
            qml.root()->setProperty("fieldText", QString(u"Baris catatan\n"_s).repeated(30));
        QQuickItem *page = qml.item(u"page"_s);
        QQuickItem *frame = qml.item(u"frame"_s);
        ASSERT_NE(frame, nullptr);
        auto *inner = frame->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(inner, nullptr);
        ASSERT_TRUE(qml.waitFor([&] {
            const bool overflows = inner->property("contentHeight").toDouble() > frame->height();
            return overflows == tall;
        }));
        const QPointF at = frame->mapToScene(frame->boundingRect().center());
        QWheelEvent wheel(at, qml.window()->mapToGlobal(at.toPoint()), {}, QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(qml.window(), &wheel);
        if (tall) {
            EXPECT_TRUE(qml.waitFor([&] { return inner->property("contentY").toDouble() > 0; }));
            EXPECT_EQ(page->property("contentY").toDouble(), 0);
        } else {
            EXPECT_TRUE(qml.waitFor([&] { return page->property("contentY").toDouble() > 0; }));
        }
        EXPECT_TRUE(qml.noWarnings());
    }
}

// A longer note's field, capped at three lines.
constexpr auto kCappedPage = R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 420
    height: 400
    visible: true
    KitScrollingTextArea {
        objectName: "note"
        x: 16
        y: 16
        width: 388
        label: "Catatan"
        lines: 1
        maxLines: 3
    }
}
)qml";

// The field grows with its text up to its cap and then keeps its height, its text scrolling so
// that the line being typed stays in sight, while its name stays on the box's top edge.
TEST(KitScrollingTextArea, GrowsToItsCapThenScrollsUnderItsName)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kCappedPage));
    QQuickItem *note = qml.item(u"note"_s);
    ASSERT_NE(note, nullptr);
    auto *field = note->property("field").value<QQuickItem *>();
    auto *inner = note->property("contentItem").value<QQuickItem *>();
    QQuickItem *label = QmlSmoke::findItem(note, u"kitFieldLabel"_s);
    ASSERT_TRUE(field && inner && label);
    field->forceActiveFocus();
    ASSERT_TRUE(qml.waitFor([&] { return field->hasActiveFocus(); }));
    const double empty = note->height();
    ASSERT_TRUE(qml.waitFor([&] { return label->y() == label->property("floatY").toDouble(); }));
    const double floatY = label->y();

    std::vector<double> heights;
    for (int line = 1; line <= 6; ++line) {
        if (line > 1)
            QTest::keyClick(qml.window(), Qt::Key_Return);
        for (const char c : "Baris " + std::to_string(line))
            QTest::keyClick(qml.window(), c);
        heights.push_back(note->height());
    }
    EXPECT_EQ(note->property("text").toString().count(u'\n'), 5);
    EXPECT_EQ(heights[0], empty);
    EXPECT_GT(heights[1], heights[0]);
    EXPECT_GT(heights[2], heights[1]);
    EXPECT_EQ(heights[3], heights[2]);
    EXPECT_EQ(heights[5], heights[2]);
    // The last line is in sight, and the name has not moved with the text.
    EXPECT_TRUE(qml.waitFor([&] { return inner->property("contentY").toDouble() > 0; }));
    const QRectF cursor = field->property("cursorRectangle").toRectF();
    const double shown = cursor.bottom() - inner->property("contentY").toDouble();
    EXPECT_LE(shown, inner->height() + 0.5);
    EXPECT_EQ(label->y(), floatY);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(qml.noWarnings());
}

// A password field as the sign-in forms have it: a key in front, the eye at the end.
constexpr auto kIconFieldPage = R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    id: page
    width: 420
    height: 200
    visible: true
    property int flips: 0
    KitTextField {
        objectName: "secret"
        x: 16
        y: 16
        width: 388
        label: "Kata sandi"
        glyph: "key"
        actionGlyph: "visibility"
        actionTip: "Tampilkan kata sandi"
        text: "rahasia yang cukup panjang untuk sampai ke ujung kotak"
        onActionClicked: page.flips += 1
    }
}
)qml";

// The text runs between the icon and the end button, which answers a click without taking the
// text's place, and is named by its tooltip.
TEST(KitTextFieldIcons, TheTextStandsBetweenTheIconAndTheEndButton)
{
    (void)velto::core::loadBundledFonts();
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kIconFieldPage));
    QQuickItem *field = qml.item(u"secret"_s);
    ASSERT_NE(field, nullptr);
    QQuickItem *button = nullptr;
    for (QQuickItem *child : field->childItems()) {
        if (child->property("tooltip").toString() == u"Tampilkan kata sandi"_s)
            button = child;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_GT(field->property("leftPadding").toDouble(), 40);
    EXPECT_GE(field->width() - field->property("rightPadding").toDouble(), 0);
    EXPECT_LE(field->width() - field->property("rightPadding").toDouble(), button->x());
    QAccessibleInterface *eye = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->text(QAccessible::Name), u"Tampilkan kata sandi"_s);
    QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                      button->mapToScene(button->boundingRect().center()).toPoint());
    EXPECT_EQ(qml.root()->property("flips").toInt(), 1);
    qml.keepScreenshot(u"kit-field-icons"_s);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
