import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the columns' maps as C++ types; the view uses them as QML does.
// qmllint disable

// A stacked bar per day of the week's attendance, scaled to the team: present, late, on leave
// and absent, with the legend above and the day's figures in each column's tooltip.
Column {
    id: root

    // [{count, weekday, tooltip, empty, segments: [{tone, height}]}] (already scaled).
    property var columns: []

    spacing: 12

    Flow {
        width: root.width
        spacing: 12

        Repeater {
            model: [{
                    "label": "Hadir",
                    "tone": VeltoColors.ok
                }, {
                    "label": "Terlambat",
                    "tone": VeltoColors.warn
                }, {
                    "label": "Izin/sakit/cuti",
                    "tone": VeltoColors.info
                }, {
                    "label": "Alpha",
                    "tone": VeltoColors.bad
                }]

            Row {
                required property var modelData

                spacing: Theme.spaceXs
                bottomPadding: 4

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 3
                    color: modelData.tone
                }
                Label {
                    text: modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.captionRegular.pixelSize
                    font.weight: Font.DemiBold
                    color: VeltoColors.muted
                }
            }
        }
    }
    Row {
        id: bars

        width: root.width
        height: 160

        Repeater {
            model: root.columns

            Item {
                id: column

                required property var modelData

                width: bars.width / Math.max(1, root.columns.length)
                height: bars.height
                Accessible.role: Accessible.StaticText
                Accessible.name: column.modelData.tooltip
                ToolTip.visible: hover.hovered
                ToolTip.text: column.modelData.tooltip

                HoverHandler {
                    id: hover
                }
                Column {
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 0

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: column.modelData.count
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionRegular.pixelSize * 0.875
                        font.weight: Font.Bold
                        color: VeltoColors.muted
                    }
                    Item {
                        width: 1
                        height: 3
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 18
                        height: column.modelData.empty ? 2 : stack.implicitHeight
                        radius: column.modelData.empty ? 0 : 5
                        color: column.modelData.empty ? VeltoColors.line : "transparent"

                        // The stack's outer corners are rounded by 5: the top of its first
                        // segment and the bottom of its last (a clip would cut them square).
                        Column {
                            id: stack

                            width: parent.width

                            Repeater {
                                id: segments

                                model: column.modelData.segments

                                Rectangle {
                                    id: segment

                                    required property var modelData
                                    required property int index
                                    readonly property bool first: segment.index === 0
                                    readonly property bool last: segment.index === segments.count - 1

                                    width: stack.width
                                    height: segment.modelData.height
                                    radius: segment.first || segment.last ? Math.min(5, segment.height / 2) : 0
                                    color: InsightsUi.color(segment.modelData.tone)

                                    // Square corners where the segment meets its neighbour.
                                    Rectangle {
                                        visible: segment.radius > 0 && !(segment.first && segment.last)
                                        y: segment.first ? segment.height / 2 : 0
                                        width: segment.width
                                        height: segment.height / 2
                                        color: segment.color
                                    }
                                }
                            }
                        }
                    }
                    Item {
                        width: 1
                        height: 6
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: column.modelData.weekday
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.captionRegular.pixelSize * 0.875
                        color: VeltoColors.muted
                    }
                }
            }
        }
    }
}
