#include "tests/support/qml_smoke.h"
#include "widgets/control_accessible.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

// A chip row, a segmented control and a tab bar, each with its first option chosen; the chip row
// and the segments change only when their owner takes the value they report.
constexpr auto kChoices = R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    id: win
    // Whether the owners take the value a press reports.
    property bool takes: true
    width: 640
    height: 300
    visible: true
    Column {
        spacing: 8
        ChipChoice {
            id: chips
            objectName: "chips"
            width: 600
            options: [{ "value": "a", "label": "Harian" }, { "value": "b", "label": "Bulanan" }]
            value: "a"
            onSelected: picked => {
                if (win.takes)
                    chips.value = picked;
            }
        }
        SegmentedControl {
            id: segments
            objectName: "segments"
            width: 300
            options: [{ "value": "x", "label": "File VELTO" }, { "value": "y", "label": "Workspace" }]
            value: "x"
            onSelected: picked => {
                if (win.takes)
                    segments.value = picked;
            }
        }
        TabBar {
            objectName: "tabs"
            width: 300
            KitTabButton { objectName: "tab_0"; text: "Fitur" }
            KitTabButton { objectName: "tab_1"; text: "Audit" }
        }
    }
}
)";

class KitChoiceAccessibleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qml.loadSource(kChoices));
        // As a screen reader turns accessibility on over a shown window.
        QAccessible::setActive(true);
    }
    void TearDown() override
    {
        QAccessible::setActive(false);
        EXPECT_TRUE(qml.noWarnings());
    }

    QAccessible::State state(const QString &objectName)
    {
        QQuickItem *item = qml.item(objectName);
        EXPECT_NE(item, nullptr) << objectName.toStdString();
        QAccessibleInterface *element =
            item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        EXPECT_NE(element, nullptr) << objectName.toStdString();
        return element ? element->state() : QAccessible::State();
    }

    // Which of the named options the tree shows as checked, and which as selected.
    QStringList checked(const QStringList &objectNames)
    {
        QStringList shown;
        for (const QString &name : objectNames)
            if (state(name).checked)
                shown << name;
        return shown;
    }
    QStringList selected(const QStringList &objectNames)
    {
        QStringList shown;
        for (const QString &name : objectNames)
            if (state(name).selected)
                shown << name;
        return shown;
    }

    QmlSmoke qml;
};

// The chosen chip, segment and tab reach the tree as checked and selected, and the others as
// checkable only; choosing another moves the marks with the picture.
TEST_F(KitChoiceAccessibleTest, TheChosenOptionIsCheckedInTheTree)
{
    const QStringList chips{u"chip_a"_s, u"chip_b"_s};
    const QStringList segments{u"segment_x"_s, u"segment_y"_s};
    const QStringList tabs{u"tab_0"_s, u"tab_1"_s};
    for (const QStringList &group : {chips, segments, tabs}) {
        SCOPED_TRACE(group.join(u' ').toStdString());
        EXPECT_EQ(checked(group), QStringList{group.first()});
        EXPECT_EQ(selected(group), QStringList{group.first()});
        for (const QString &name : group)
            EXPECT_TRUE(state(name).checkable) << name.toStdString();
    }

    for (const QStringList &group : {chips, segments, tabs}) {
        SCOPED_TRACE(group.join(u' ').toStdString());
        QQuickItem *other = qml.item(group.last());
        ASSERT_NE(other, nullptr);
        QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                          other->mapToScene(other->boundingRect().center()).toPoint());
        ASSERT_TRUE(qml.waitFor([&] { return checked(group) == QStringList{group.last()}; }))
            << checked(group).join(u' ').toStdString();
        EXPECT_EQ(selected(group), QStringList{group.last()});
    }
}

// A press on a chip or a segment asks the owner and changes nothing by itself: while the owner
// keeps its value, the mark stays where it was, in the picture and in the tree.
TEST_F(KitChoiceAccessibleTest, APressOnlyAsksTheOwner)
{
    qml.window()->setProperty("takes", false);
    struct Case
    {
        const char16_t *owner;
        const char16_t *chosen;
        const char16_t *other;
        const char16_t *reported;
    };
    for (const Case &c : {Case{u"chips", u"chip_a", u"chip_b", u"b"},
                          Case{u"segments", u"segment_x", u"segment_y", u"y"}}) {
        SCOPED_TRACE(QString::fromUtf16(c.owner).toStdString());
        QObject *owner = qml.find(QString::fromUtf16(c.owner));
        ASSERT_NE(owner, nullptr);
        QSignalSpy asked(owner, SIGNAL(selected(QVariant)));
        QQuickItem *other = qml.item(QString::fromUtf16(c.other));
        QQuickItem *chosen = qml.item(QString::fromUtf16(c.chosen));
        ASSERT_NE(other, nullptr);
        ASSERT_NE(chosen, nullptr);
        for (QQuickItem *pressed : {other, chosen}) {
            QTest::mouseClick(qml.window(), Qt::LeftButton, {},
                              pressed->mapToScene(pressed->boundingRect().center()).toPoint());
        }
        ASSERT_EQ(asked.size(), 2);
        EXPECT_EQ(asked[0][0].toString(), QString::fromUtf16(c.reported));
        for (QQuickItem *item : {chosen, other}) {
            const bool isChosen = item == chosen;
            const QString name = item->objectName();
            EXPECT_EQ(item->property("chosen").toBool(), isChosen) << name.toStdString();
            EXPECT_EQ(state(name).checked, isChosen) << name.toStdString();
            EXPECT_EQ(state(name).selected, isChosen) << name.toStdString();
        }
    }
}

} // namespace

namespace {

// A disabled button and chip, and a chosen chip and tab whose attached state the toolkit has
// overwritten with the button's own (as a control does whenever a reader comes on).
constexpr auto kStates = R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 640
    height: 300
    id: win
    property bool sending: true
    visible: true
    Column {
        KitButton { objectName: "send"; text: "Kirim"; enabled: !win.sending }
        KitChip { objectName: "off"; text: "Beta"; enabled: false }
        KitChip { objectName: "chosen"; text: "Semua"; chosen: true }
        KitChip { objectName: "other"; text: "Dibatasi" }
        TabBar {
            KitTabButton { objectName: "tab"; text: "Fitur" }
            KitTabButton { objectName: "tab2"; text: "Audit" }
        }
        KitSwitch { objectName: "switch"; text: "Aktif"; checked: true }
        AbstractButton { objectName: "own"; text: "Mendesak"; Accessible.name: text; property bool selected: true }
    }
}
)";

QObject *attachedAccessible(QQuickItem *item)
{
    for (QObject *child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

// What the tree tells is what the window shows: a control that takes no press is disabled (and
// becomes enabled with its window), and the chosen chip, tab and switch stay checked (the chip
// and the tab selected too) after the toolkit copied the buttons' own unchecked state over the
// attached one.
TEST(KitControlAccessibleTest, TheTreeTellsDisabledAndChosenAsShown)
{
    velto::ui::installControlAccessibility();
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kStates));
    QAccessible::setActive(true);
    const auto state = [&](const char16_t *name) {
        QQuickItem *item = qml.item(QString::fromUtf16(name));
        EXPECT_NE(item, nullptr) << QString::fromUtf16(name).toStdString();
        QAccessibleInterface *element =
            item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        EXPECT_NE(element, nullptr) << QString::fromUtf16(name).toStdString();
        return element ? element->state() : QAccessible::State();
    };
    for (const char16_t *name : {u"chosen", u"other", u"tab", u"tab2", u"switch", u"own"}) {
        QObject *attached = attachedAccessible(qml.item(QString::fromUtf16(name)));
        ASSERT_NE(attached, nullptr) << QString::fromUtf16(name).toStdString();
        attached->setProperty("checked", false);
        attached->setProperty("checkable", false);
        attached->setProperty("selected", false);
    }

    EXPECT_TRUE(state(u"send").disabled);
    EXPECT_FALSE(state(u"send").focusable);
    EXPECT_TRUE(state(u"off").disabled);
    EXPECT_FALSE(state(u"chosen").disabled);
    qml.window()->setProperty("sending", false);
    EXPECT_FALSE(state(u"send").disabled);

    struct Case
    {
        const char16_t *name;
        bool checkable;
        bool checked;
        bool selected;
    };
    for (const Case &c : {Case{u"chosen", true, true, true}, Case{u"other", true, false, false},
                          Case{u"tab", true, true, true}, Case{u"tab2", true, false, false},
                          Case{u"switch", true, true, false}, Case{u"own", false, false, true}}) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        const QAccessible::State shown = state(c.name);
        EXPECT_EQ(shown.checkable, c.checkable);
        EXPECT_EQ(shown.checked, c.checked);
        EXPECT_EQ(shown.selected, c.selected);
    }
    // The kit's object keeps the toolkit's name, role and press.
    QAccessibleInterface *chip = QAccessible::queryAccessibleInterface(qml.item(u"other"_s));
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->text(QAccessible::Name), u"Dibatasi"_s);
    EXPECT_EQ(chip->role(), QAccessible::Button);
    ASSERT_NE(chip->actionInterface(), nullptr);
    EXPECT_TRUE(
        chip->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QAccessible::setActive(false);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace

namespace {

// A button inside a scaled part of the window (a zoomed chart): the tree places it on the box it
// covers, not on a box of its own size at its corner.
constexpr auto kScaled = R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 640
    height: 300
    visible: true
    Item {
        x: 40
        y: 20
        width: 400
        height: 200
        scale: 0.5
        transformOrigin: Item.TopLeft
        KitButton { objectName: "inside"; x: 100; y: 60; width: 160; height: 40; text: "Profil" }
    }
}
)";

TEST(KitControlAccessibleTest, AScaledControlIsPlacedOnTheBoxItCovers)
{
    velto::ui::installControlAccessibility();
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kScaled));
    QAccessible::setActive(true);
    QQuickItem *item = qml.item(u"inside"_s);
    ASSERT_NE(item, nullptr);
    QAccessibleInterface *element = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(element, nullptr);
    const QPoint corner = qml.window()->mapToGlobal(QPoint(40 + 50, 20 + 30));
    EXPECT_EQ(element->rect(), QRect(corner, QSize(80, 20)));
    QAccessible::setActive(false);
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
