#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

// The kit's QML modules are imported once for this test program (kit_gallery_test.cpp).

namespace {

constexpr int kChips = 60;

// A narrow row whose first chips are long and the rest short, so that the list's guess of its
// extent from the chips built first is far from the real one.
constexpr auto kRow = R"(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 360
    height: 120
    visible: true
    ChipRow {
        objectName: "row"
        width: 360
        model: 60
        delegate: KitChip {
            required property int index
            objectName: "chip_" + index
            text: index < 8 ? "Pilihan yang panjang sekali sekali " + index : "A" + index
        }
    }
}
)";

// Stepping the keyboard focus along the row, with Tab and back with Shift+Tab, goes chip by chip in
// the row's order, scrolls it only the way the focus goes, each chip that takes the focus shows
// whole, and the row reaches both its ends.
TEST(ChipRowTest, TheFocusWalksTheRowForwardAndEveryFocusedChipShows)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kRow));
    QQuickItem *list = qml.item(u"chipRowList"_s);
    QQuickItem *first = qml.item(u"chip_0"_s);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(first, nullptr);
    first->forceActiveFocus(Qt::TabFocusReason);
    QObject *row = qml.find(u"row"_s);
    ASSERT_NE(row, nullptr);
    // Forwards with Tab to the last chip, then back to the first.
    for (const bool forwards : {true, false}) {
        SCOPED_TRACE(forwards ? "forwards" : "backwards");
        qreal before = list->property("contentX").toReal();
        for (int step = 1; step < kChips; ++step) {
            const int i = forwards ? step : kChips - 1 - step;
            SCOPED_TRACE(i);
            QTest::keyClick(qml.window(), forwards ? Qt::Key_Tab : Qt::Key_Backtab,
                            forwards ? Qt::NoModifier : Qt::ShiftModifier);
            QQuickItem *chip = qml.window()->activeFocusItem();
            ASSERT_NE(chip, nullptr);
            ASSERT_EQ(chip->objectName(), u"chip_"_s + QString::number(i));
            const qreal x = list->property("contentX").toReal();
            if (forwards)
                EXPECT_GE(x, before - 0.5);
            else
                EXPECT_LE(x, before + 0.5);
            before = x;
            const qreal left = chip->mapToItem(list, QPointF()).x();
            EXPECT_GE(left, -0.5);
            EXPECT_LE(left + chip->width(), list->width() + 0.5);
        }
        // At either end the arrow of that end is gone.
        EXPECT_EQ(row->property(forwards ? "moreAfter" : "moreBefore").toBool(), false);
        EXPECT_EQ(row->property(forwards ? "moreBefore" : "moreAfter").toBool(), true);
    }
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
