pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core

// A small vertical bar chart with an optional second series and legend.
Column {
    id: root

    required property var labels
    required property var values
    property var secondValues: []
    property color color: VeltoColors.isDark ? "#F2F0EC" : "#242424"
    property color secondColor: "#FF451A"
    property string seriesName
    property string secondName
    // Tooltip values are counts, not rupiah.
    property bool counts: false
    property real barHeight: 160
    readonly property bool twoSeries: root.secondValues.length > 0
    readonly property real scale: {
        let m = 0;
        for (const v of root.values)
            m = Math.max(m, Math.abs(v));
        for (const v of root.secondValues)
            m = Math.max(m, Math.abs(v));
        return m;
    }

    spacing: 10

    Flow {
        visible: root.seriesName.length > 0
        width: root.width
        spacing: 14

        Repeater {
            model: root.secondName.length > 0 ? [[root.seriesName, root.color], [root.secondName, root.secondColor]] : [[root.seriesName, root.color]]

            Row {
                id: legend

                required property var modelData

                spacing: 6

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 3
                    color: legend.modelData[1]
                }
                Label {
                    text: legend.modelData[0]
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: VeltoColors.muted
                }
            }
        }
    }
    Row {
        width: root.width
        height: root.barHeight

        Repeater {
            model: root.labels.length

            Column {
                id: slot

                required property int index
                readonly property real available: root.barHeight - 24

                function barOf(v: real): real {
                    return root.scale === 0 || v === 0 ? 0 : Math.max(2, Math.abs(v) / root.scale * slot.available);
                }

                width: root.width / Math.max(1, root.labels.length)
                height: root.barHeight

                Item {
                    width: parent.width
                    height: slot.available

                    Row {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 2

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: root.twoSeries ? 7 : 14
                            height: slot.barOf(root.values[slot.index])
                            radius: 4
                            color: root.color
                        }
                        Rectangle {
                            visible: root.twoSeries
                            anchors.bottom: parent.bottom
                            width: 7
                            height: root.twoSeries ? slot.barOf(root.secondValues[slot.index]) : 0
                            radius: 4
                            color: root.secondColor
                        }
                    }
                    ToolTip.visible: hover.hovered
                    ToolTip.text: root.labels[slot.index] + "\n" + root.seriesName + " " + (root.counts ? root.values[slot.index] : CenterUi.compactIdr(root.values[slot.index])) + (root.twoSeries ? "\n" + root.secondName + " " + CenterUi.compactIdr(root.secondValues[slot.index]) : "")

                    HoverHandler {
                        id: hover
                    }
                }
                Rectangle {
                    width: parent.width
                    height: 1
                    color: VeltoColors.line
                }
                Item {
                    width: 1
                    height: 6
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.labels[slot.index]
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.DemiBold
                    color: VeltoColors.muted
                    clip: true
                }
            }
        }
    }
}
