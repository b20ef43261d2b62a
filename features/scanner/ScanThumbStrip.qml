import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The pages as thumbnails: a tap shows a page, a hold-and-drag puts it elsewhere.
ListView {
    id: root

    property var pages: []

    signal picked(int index)
    signal moved(int from, int to)

    implicitHeight: 92
    orientation: ListView.Horizontal
    spacing: Theme.spaceS
    clip: true
    // Counted, not listed: a page rendered in the background is a new list of pages, and a model
    // of the list would make every thumbnail anew, dropping a hold-and-drag under way.
    model: root.pages.length
    interactive: true

    delegate: Item {
        id: thumb

        required property int index
        readonly property var modelData: root.pages[thumb.index] ?? ({})
        readonly property bool chosen: thumb.index === root.currentIndex

        width: 56
        height: root.height
        // A held thumbnail stands over its neighbours while it is carried.
        z: grab.startIndex >= 0 ? 2 : 0
        Accessible.role: Accessible.Button
        Accessible.name: "Halaman " + (thumb.index + 1) + ". Tahan dan seret untuk mengurutkan"
        Accessible.selected: thumb.chosen
        objectName: "scanThumb" + thumb.index

        Rectangle {
            id: tile

            objectName: "scanThumbTile"
            anchors.fill: parent
            // Carried with the pointer, so that a drag with the mouse shows where the page goes.
            transform: Translate {
                x: grab.startIndex >= 0 ? grab.shift : 0
            }
            anchors.topMargin: Theme.spaceS
            anchors.bottomMargin: Theme.spaceS
            radius: Theme.radiusTag
            color: Theme.lightInk
            border.width: thumb.chosen ? 2.5 : 1
            border.color: thumb.chosen ? Theme.accent : VeltoColors.line
            clip: true

            Image {
                anchors.fill: parent
                anchors.margins: tile.border.width
                source: thumb.modelData.image
                sourceSize.width: 120
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                cache: false
            }
            Rectangle {
                x: 2
                y: parent.height - height - 2
                width: 18
                height: 18
                radius: 9
                color: Theme.mediaVeil

                Label {
                    anchors.centerIn: parent
                    text: thumb.index + 1
                    textFormat: Text.PlainText
                    color: Theme.textOnDark
                    font: Theme.sans(10, Font.Normal, 0)
                }
            }
        }
        MouseArea {
            id: grab

            property int startIndex: -1
            property real pressX: 0
            property real shift: 0

            anchors.fill: parent
            pressAndHoldInterval: Theme.motionLongPress
            onClicked: root.picked(thumb.index)
            onPressed: mouse => {
                grab.pressX = mouse.x;
                grab.shift = 0;
            }
            onPositionChanged: mouse => {
                if (grab.startIndex >= 0)
                    grab.shift = mouse.x - grab.pressX;
            }
            // Held, the thumbnail keeps the pointer: the strip would otherwise take the drag
            // that carries it for a scroll of its own.
            preventStealing: grab.startIndex >= 0
            onPressAndHold: grab.startIndex = thumb.index
            onCanceled: {
                grab.startIndex = -1;
                grab.shift = 0;
            }
            onReleased: mouse => {
                if (grab.startIndex < 0)
                    return;
                const p = mapToItem(root.contentItem, mouse.x, mouse.y);
                const target = Math.max(0, Math.min(root.count, Math.round(p.x / (thumb.width + root.spacing))));
                const from = grab.startIndex;
                grab.startIndex = -1;
                grab.shift = 0;
                if (target !== from && target !== from + 1)
                    root.moved(from, target);
            }
        }
    }
}
