import QtQuick
import Velto.Core
import Velto.Widgets

// Lets a list item appear: after 35 ms per index (at most 8) it fades in while rising 8 into
// place; at once without motion when motion is reduced.
Item {
    id: root

    default property alias content: holder.data
    property int index: 0

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder

        width: root.width
        height: root.height
        opacity: Motion.reduced ? 1 : 0
        y: Motion.reduced ? 0 : Theme.spaceS

        SequentialAnimation {
            running: !Motion.reduced
            PauseAnimation {
                duration: UiKit.entranceDelay(root.index)
            }
            ParallelAnimation {
                NumberAnimation {
                    target: holder
                    property: "opacity"
                    to: 1
                    duration: Theme.motionNormal
                    easing.type: Easing.OutCubic // qmllint disable
                }
                NumberAnimation {
                    target: holder
                    property: "y"
                    to: 0
                    duration: Theme.motionNormal
                    easing.type: Easing.OutCubic // qmllint disable
                }
            }
        }
    }
}
