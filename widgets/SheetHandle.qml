import QtQuick
import Velto.Core

// The drag handle that heads a bottom sheet.
Item {
    id: root

    readonly property real gap: Theme.spaceSM

    implicitWidth: bar.width
    implicitHeight: bar.height + 2 * root.gap
    Accessible.ignored: true

    Rectangle {
        id: bar

        anchors.centerIn: parent
        width: Theme.sizeHandleWidth
        height: Theme.sizeHandleHeight
        radius: height / 2
        color: VeltoColors.line
    }
}
