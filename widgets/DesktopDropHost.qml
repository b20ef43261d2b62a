import QtQuick
import Velto.Core
import Velto.Widgets

// The window-wide target for dragged files around its children: files dropped on a drop zone go
// to that zone, anywhere else to the launch intake to be shared; while they are dragged outside
// every zone, the whole window shows where they will go.
Item {
    id: root

    // Whether the window takes files at all.
    property bool active: true
    default property alias content: slot.data

    objectName: "desktopDropHost"

    Item {
        id: slot

        anchors.fill: parent
    }
    DropArea {
        id: area

        function windowPoint(x: real, y: real): point {
            return area.mapToItem(null, x, y);
        }

        anchors.fill: parent
        enabled: root.active
        onEntered: drag => {
            if (drag.hasUrls)
                DesktopDrops.dragAt(area.windowPoint(drag.x, drag.y), area);
            else
                drag.accepted = false;
        }
        onPositionChanged: drag => DesktopDrops.dragAt(area.windowPoint(drag.x, drag.y), area)
        onExited: DesktopDrops.dragLeft()
        onDropped: drop => {
            if (DesktopDrops.drop(drop.urls, area.windowPoint(drop.x, drop.y), area))
                drop.acceptProposedAction();
            else
                drop.accepted = false;
        }
    }
    DropHighlight {
        objectName: "dropOverlay"
        anchors.fill: parent
        visible: root.active && DesktopDrops.dragging && DesktopDrops.activeZone === null && !DesktopDrops.refused
        label: "Lepas untuk membuka di Velto Duz"
    }
}
