import QtQuick
import Velto.Core
import Velto.Widgets

// The blinking block at the end of a streaming answer; steady when motion is reduced.
Item {
    id: root

    property real topPadding: 0

    implicitWidth: 8
    implicitHeight: 16 + root.topPadding
    Accessible.ignored: true

    Rectangle {
        id: block

        y: root.topPadding
        width: 8
        height: 16
        radius: 2
        color: VeltoColors.accentAi

        SequentialAnimation on opacity {
            running: root.visible && !Motion.reduced
            loops: Animation.Infinite
            onRunningChanged: if (!running)
                block.opacity = 1
            NumberAnimation {
                from: 1
                to: 0
                duration: 650
            }
            NumberAnimation {
                from: 0
                to: 1
                duration: 650
            }
        }
    }
}
