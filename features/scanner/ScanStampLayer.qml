import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Scanner
import Velto.Widgets

// qmllint disable

// One stamp over the page box. Only the stamp's own box takes presses, so a stamp under another
// stays reachable; a watermark (drawn across the page) takes the long press anywhere.
Item {
    id: root

    // The stamp as the page holds it now; the layer itself lives as long as the stamp's place
    // in the list, so that a drag goes on while the stamp it moves is read again.
    property var modelData: ({})
    required property int index
    readonly property bool watermark: (root.modelData ?? {}).kind === "watermark"

    signal moved(int index, real dx, real dy)
    signal removeAsked(int index)

    ScanStampItem {
        id: painter

        objectName: "scanStampItem" + root.index
        anchors.fill: parent
        stamp: root.modelData
    }
    MouseArea {
        id: touch

        property real lastX: 0
        property real lastY: 0
        property bool dragged: false

        objectName: "scanStampTouch" + root.index
        anchors.fill: parent
        // A right click asks what holding asks: the mouse's way to the stamp's removal.
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        // A stamp dragged on its page moves the stamp, not the pages beneath it; a watermark
        // does not move, so a drag across it still turns the page.
        preventStealing: !root.watermark
        onPressed: mouse => {
            if (!painter.hits(mouse.x, mouse.y)) {
                mouse.accepted = false;
                return;
            }
            if (mouse.button === Qt.RightButton) {
                root.removeAsked(root.index);
                return;
            }
            touch.lastX = mouse.x;
            touch.lastY = mouse.y;
            touch.dragged = false;
        }
        onPositionChanged: mouse => {
            if (root.watermark || !(touch.pressedButtons & Qt.LeftButton))
                return;
            const dx = mouse.x - touch.lastX;
            const dy = mouse.y - touch.lastY;
            if (!touch.dragged && Math.abs(dx) + Math.abs(dy) < 4)
                return;
            touch.dragged = true;
            touch.lastX = mouse.x;
            touch.lastY = mouse.y;
            root.moved(root.index, dx, dy);
        }
        onPressAndHold: mouse => {
            if (!touch.dragged && mouse.button === Qt.LeftButton)
                root.removeAsked(root.index);
        }
    }
}
