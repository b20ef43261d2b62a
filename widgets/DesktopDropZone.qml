import QtQuick
import Velto.Core
import Velto.Widgets

// A region of a screen that takes files dragged onto the window: while files are dragged over
// it, it shows its label; dropped there, they come to files(). Zones mounted later lie above
// earlier ones; a zone on a covered page takes nothing.
Item {
    id: root

    // What a drop here does, shown while files are dragged over the zone.
    property string label
    // Whether the zone takes files (its content stays usable either way).
    property bool active: true
    default property alias content: slot.data

    // The paths of the dropped regular files.
    signal files(var paths)

    objectName: "desktopDropZone"
    Component.onCompleted: DesktopDrops.addZone(root)
    Component.onDestruction: DesktopDrops.removeZone(root)

    Item {
        id: slot

        anchors.fill: parent
    }
    DropHighlight {
        anchors.fill: parent
        visible: DesktopDrops.activeZone === root
        label: root.label
    }
}
