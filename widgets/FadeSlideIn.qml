import QtQuick
import Velto.Core

// After a delay the child fades in over 280 ms while sliding from an offset to its place; at
// once when motion is reduced. The entrance plays once, when the child first shows: made while
// hidden (behind a loading state) it waits, so that no frame is spent on motion nobody sees.
Item {
    id: root

    default property alias content: holder.data
    property int delay: 0
    property real offsetX: 0
    property real offsetY: 12
    // The entrance has run (or was cut short by reduced motion): the child stays in place.
    property bool entered: Motion.reduced

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder

        width: root.width
        height: root.height
        opacity: root.entered ? 1 : 0
        x: root.entered ? 0 : root.offsetX
        y: root.entered ? 0 : root.offsetY

        SequentialAnimation {
            running: !root.entered && root.visible
            onFinished: root.entered = true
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
