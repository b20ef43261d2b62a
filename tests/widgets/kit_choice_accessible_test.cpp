#include "tests/support/qml_smoke.h"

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
