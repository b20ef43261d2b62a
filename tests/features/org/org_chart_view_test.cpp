#include "tests/support/qml_smoke.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using velto::test::QmlSmoke;

namespace {

// A card of the chart as the zoomed-out chart holds it: scaled down inside its content.
constexpr auto kScaledCard = R"(
import QtQuick
import QtQuick.Controls
import Velto.Org

ApplicationWindow {
    property int tapped: -1
    width: 800
    height: 500
    visible: true
    Item {
        x: 200
        y: 250
        width: 400
        height: 200
        scale: 0.4
        transformOrigin: Item.TopLeft
        NodeCard {
            zoom: 0.4
            card: ({ "id": "p1", "title": "Staf Rekrutmen", "unit": "SDM", "own": false,
                     "hit": false, "head": false, "hasChildren": false, "hidden": 0,
                     "holders": [
                         { "index": 0, "name": "Andi Hakim", "text": "Andi Hakim", "kind": "",
                           "initials": "AH", "avatarUrl": "", "hasCard": true },
                         { "index": 1, "name": "Fitri Siregar", "text": "Fitri Siregar",
                           "kind": "", "initials": "FS", "avatarUrl": "", "hasCard": true }] })
            onHolderTapped: holder => tapped = holder
        }
    }
}
)";

// A popup that shows whole (its fade-in over), anywhere in the window.
QQuickItem *shownPopup(QQuickItem *item)
{
    if (item->inherits("QQuickPopupItem") && item->isVisible() && item->opacity() > 0.99)
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *popup = shownPopup(child))
            return popup;
    }
    return nullptr;
}

// A holder's tip shows above the avatar, clear of it, however far the chart is zoomed out: a
// tip over the avatar took the click meant for it, and the profile did not open.
TEST(OrgChartViewTest, AHoldersTipLeavesTheScaledAvatarToItsClick)
{
    QmlSmoke qml;
    ASSERT_TRUE(qml.loadSource(kScaledCard));
    QQuickWindow *window = qml.window();
    for (int holder : {0, 1}) {
        SCOPED_TRACE(holder);
        QQuickItem *avatar = qml.item(u"nodeHolder_"_s + QString::number(holder));
        ASSERT_NE(avatar, nullptr);
        const QPoint middle = avatar->mapToScene(avatar->boundingRect().center()).toPoint();
        QTest::mouseMove(window, middle);
        QQuickItem *tip = nullptr;
        ASSERT_TRUE(qml.waitFor([&] {
            tip = shownPopup(window->contentItem());
            return tip != nullptr;
        }));
        const QRectF tipBox = tip->mapRectToScene(tip->boundingRect());
        EXPECT_FALSE(tipBox.contains(middle)) << tipBox.x() << "," << tipBox.y();
        EXPECT_LE(tipBox.bottom(), avatar->mapToScene(QPointF(0, 0)).y());
        QTest::mouseClick(window, Qt::LeftButton, {}, middle);
        EXPECT_TRUE(qml.waitFor([&] { return window->property("tapped").toInt() == holder; }));
        QTest::mouseMove(window, QPoint(10, 10));
    }
    EXPECT_TRUE(qml.noWarnings());
}

} // namespace
