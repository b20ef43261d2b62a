pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Widgets

// The shell's bottom bar: one item per shown branch, all of equal width, on the surface colour
// with a hairline along its top. While hidden it slides down by 1.6 times its height, fades out
// and takes no input.
Rectangle {
    id: root

    required property AppShellState shell
    required property int currentBranch
    readonly property bool revealed: root.shell.barVisible
    readonly property real barHeight: 64
    readonly property real hiddenOffset: 1.6

    objectName: "navBar"
    implicitHeight: root.barHeight
    color: VeltoColors.surface
    enabled: root.revealed
    opacity: root.revealed ? 1 : 0
    Component.onCompleted: ToastClearance.add(root)
    Component.onDestruction: ToastClearance.remove(root)
    transform: Translate {
        y: root.revealed ? 0 : root.height * root.hiddenOffset

        Behavior on y {
            NumberAnimation {
                duration: Theme.motionBar
                // Works around qmllint 6.4, which cannot resolve the easing group.
                easing.type: root.revealed ? Easing.OutCubic : Easing.InCubic // qmllint disable
            }
        }
    }

    Behavior on opacity {
        NumberAnimation {
            duration: Theme.motionNormal
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        color: VeltoColors.lineSoft
    }
    Row {
        anchors.fill: parent

        Repeater {
            id: items

            model: root.shell.items

            delegate: NavItem {
                id: item

                width: root.width / items.count
                height: root.height
                active: item.branch === root.currentBranch
                compact: root.shell.compact
                onTapped: root.shell.tap(item.branch)
            }
        }
    }
}
