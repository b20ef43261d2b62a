import QtQuick
import Velto.Core

// The drag handle that heads a bottom sheet.
Item {
    id: root

    readonly property real gap: 10

    implicitWidth: bar.width
    implicitHeight: bar.height + 2 * root.gap
    Accessible.ignored: true

    Rectangle {
        id: bar

        anchors.centerIn: parent
        width: 40
        height: 4
        radius: height / 2
        color: VeltoColors.line
    }
}
