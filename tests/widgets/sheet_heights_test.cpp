#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

// A sheet that opens at half the window and can be dragged between a third and nine tenths.
constexpr auto kSheetWindow = R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 600
    height: 800
    visible: true
    VeltoSheet {
        objectName: "sheet"
        title: "Pilih percakapan"
        openFraction: 0.5
        minFraction: 0.3
        maxFraction: 0.9

        Repeater {
            model: 40

            Label {
                width: parent.width
                padding: 12
                text: "Percakapan " + index
            }
        }
    }
}
)qml";

// Drags from point by dy in small steps, as a hand does.
void dragBy(QWindow *window, QPoint from, int dy)
{
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(window, from + QPoint(0, dy * i / steps), 10);
    QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), 10);
}

// Loads window and opens its sheet "sheet"; null when either fails.
QObject *openSheet(QmlSmoke &qml, const char *window)
{
    if (!qml.loadSource(window))
        return nullptr;
    QObject *sheet = qml.find(u"sheet"_s);
    if (!sheet)
        return nullptr;
    QMetaObject::invokeMethod(sheet, "open");
    return qml.waitFor([&] { return sheet->property("opened").toBool(); }) ? sheet : nullptr;
}

// The sheet opens at its own height whatever its content, its heading drags it up and down within
// its least and greatest heights, and dragged well below the least it closes.
TEST(SheetHeights, TheHeadingDragsTheSheetBetweenItsHeightsAndShut)
{
    QmlSmoke qml;
    QObject *sheet = openSheet(qml, kSheetWindow);
    ASSERT_NE(sheet, nullptr);
    const auto height = [&] { return sheet->property("height").toDouble(); };
    EXPECT_EQ(height(), 400);
    QQuickItem *title = qml.item(u"sheetTitle"_s);
    ASSERT_NE(title, nullptr);
    const auto heading = [&] {
        return title->mapToScene(title->boundingRect().center()).toPoint();
    };

    // It stays where it is let go, within its least and greatest heights.
    dragBy(qml.window(), heading(), -200);
    EXPECT_TRUE(qml.waitFor([&] { return qAbs(height() - 600) <= 1; })) << height();
    dragBy(qml.window(), heading(), -300);
    EXPECT_TRUE(qml.waitFor([&] { return height() == 720; })) << height();
    dragBy(qml.window(), heading(), 500);
    EXPECT_TRUE(qml.waitFor([&] { return height() == 240; })) << height();
    EXPECT_TRUE(sheet->property("opened").toBool());
    dragBy(qml.window(), heading(), 200);
    EXPECT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    // Escape and a click on the dimmed page still close it, and it opens again at its own height.
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    EXPECT_EQ(height(), 400);
    QTest::keyClick(qml.window(), Qt::Key_Escape);
    EXPECT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }));
    QTest::mouseClick(qml.window(), Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_TRUE(qml.waitFor([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_TRUE(qml.noWarnings());
}

// A sheet holding a list that refreshes when pulled down past its top.
constexpr auto kPullSheetWindow = R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

ApplicationWindow {
    width: 600
    height: 800
    visible: true
    property int refreshes: 0
    VeltoSheet {
        objectName: "sheet"
        title: "Pilih file"
        openFraction: 0.85
        pullList: list

        ListView {
            id: list
            objectName: "list"
            width: parent.width
            height: 400
            model: 30
            delegate: Label {
                width: ListView.view.width
                padding: 12
                text: "File " + index
            }
            PullToRefresh {
                target: list
                onTriggered: refreshes++
            }
        }
    }
}
)qml";

// Pulled down with the mouse, the list in a sheet refreshes, and the sheet stays open: the drag
// is the list's, not the sheet's.
TEST(SheetHeights, AListPulledDownInASheetRefreshesAndTheSheetStays)
{
    QmlSmoke qml;
    QObject *sheet = openSheet(qml, kPullSheetWindow);
    ASSERT_NE(sheet, nullptr);
    QQuickItem *list = qml.item(u"list"_s);
    ASSERT_NE(list, nullptr);
    const QPoint top = list->mapToScene(QPointF(list->width() / 2, 60)).toPoint();
    // The mouse comes to the list before it presses there.
    QTest::mouseMove(qml.window(), top);
    dragBy(qml.window(), top, 300);
    EXPECT_TRUE(qml.waitFor([&] { return qml.root()->property("refreshes").toInt() == 1; }));
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_TRUE(qml.waitFor([&] { return sheet->property("opened").toBool(); }))
        << "the sheet is back where it stood";
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace

namespace {

// Three tall overlays with buttons under their bodies: a sheet of its own height, a sheet as
// tall as its content and a dialog whose body scrolls inside it.
constexpr auto kTallOverlays = R"qml(
import QtQuick
import QtQuick.Controls
import Velto.Widgets

Item {
    VeltoSheet {
        objectName: "ownHeight"
        parent: Overlay.overlay
        title: "Filter"
        openFraction: 0.85

        Repeater {
            model: 40

            Label {
                width: parent.width
                padding: 12
                text: "Baris " + index
            }
        }
        footer: AccentButton {
            objectName: "ownHeightButton"
            text: "Terapkan"
        }
    }
    VeltoSheet {
        objectName: "contentHeight"
        parent: Overlay.overlay
        title: "Konfirmasi"

        Repeater {
            model: 40

            Label {
                width: parent.width
                padding: 12
                text: "Baris " + index
            }
        }
        footer: AccentButton {
            objectName: "contentHeightButton"
            text: "Konfirmasi"
        }
    }
    KitDialog {
        objectName: "dialog"
        title: "Gabung meeting"

        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth

            Column {
                width: parent.width

                Repeater {
                    model: 40

                    Label {
                        padding: 12
                        text: "Baris " + index
                    }
                }
            }
        }
        footer: DialogFooter {
            confirmLabel: "Gabung"
            confirmName: "dialogButton"
        }
    }
}
)qml";

// However tall its body, a sheet or dialog stands inside the window, wide or narrow, and its
// buttons stay in sight while the body scrolls.
TEST(SheetHeights, ATallBodyScrollsAndItsButtonsStayInsideTheWindow)
{
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        QmlSmoke qml;
        ASSERT_TRUE(qml.loadSource(kTallOverlays, {size, {}}));
        const QRectF window(QPointF(0, 0), size);
        for (const auto &[name, button] : {std::pair{u"ownHeight"_s, u"ownHeightButton"_s},
                                           std::pair{u"contentHeight"_s, u"contentHeightButton"_s},
                                           std::pair{u"dialog"_s, u"dialogButton"_s}}) {
            QObject *overlay = qml.find(name);
            ASSERT_NE(overlay, nullptr) << name.toStdString();
            QMetaObject::invokeMethod(overlay, "open");
            ASSERT_TRUE(qml.waitFor([&] { return overlay->property("opened").toBool(); }))
                << name.toStdString();
            QQuickItem *item = qml.item(button);
            ASSERT_NE(item, nullptr) << button.toStdString();
            const QRectF shown = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_TRUE(window.contains(shown))
                << name.toStdString() << " at " << size.width() << "x" << size.height() << ": "
                << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
            EXPECT_GT(shown.height(), 0) << name.toStdString();
            qml.keepScreenshot(u"tall-"_s + name + u'-' + QString::number(size.width()));
            QMetaObject::invokeMethod(overlay, "close");
            ASSERT_TRUE(qml.waitFor([&] { return !overlay->property("visible").toBool(); }));
        }
        EXPECT_TRUE(qml.noWarnings());
    }
}

} // namespace
