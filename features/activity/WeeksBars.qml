import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// Distance per week as bars; the newest week in the accent colour.
Item {
    id: root

    property var weeks: []
    readonly property var bars: ActivityDisplay.weekBars(root.weeks)

    implicitHeight: 90

    Row {
        anchors.fill: parent

        Repeater {
            model: root.bars

            Item {
                id: slot

                required property var modelData

                width: root.bars.length > 0 ? root.width / root.bars.length : 0
                height: root.height

                Rectangle {
                    x: 2
                    width: Math.max(0, slot.width - 4)
                    height: slot.modelData.height
                    anchors.bottom: parent.bottom
                    radius: 4
                    color: Theme.accent
                    opacity: slot.modelData.last ? 1 : (VeltoColors.isDark ? 0.56 : 0.35)
                }
                HoverHandler {
                    id: hover
                }
                ToolTip.visible: hover.hovered
                ToolTip.text: slot.modelData.tip
            }
        }
    }
}
