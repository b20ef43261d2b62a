import QtQuick
import Velto.Core

// After a delay the child fades in over 280 ms while sliding from an offset to its place; at
// once when motion is reduced.
Item {
    id: root

    default property alias content: holder.data
    property int delay: 0
    property real offsetX: 0
    property real offsetY: 12

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder

        width: root.width
        height: root.height
        opacity: Motion.reduced ? 1 : 0
        x: Motion.reduced ? 0 : root.offsetX
        y: Motion.reduced ? 0 : root.offsetY

        SequentialAnimation {
            running: !Motion.reduced
            PauseAnimation {
                duration: root.delay
            }
            ParallelAnimation {
                NumberAnimation {
                    target: holder
                    property: "opacity"
                    to: 1
                    duration: Theme.motionEntrance
                    easing.type: Easing.OutCubic // qmllint disable
                }
                NumberAnimation {
                    target: holder
                    properties: "x,y"
                    to: 0
                    duration: Theme.motionEntrance
                    easing.type: Easing.OutCubic // qmllint disable
                }
            }
        }
    }
}
