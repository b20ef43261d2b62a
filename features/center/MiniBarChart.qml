pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A small vertical bar chart with an optional second series and legend.
Column {
    id: root

    required property var labels
    required property var values
    property var secondValues: []
    property color color: ChartStyle.series[0]
    property color secondColor: ChartStyle.series[1]
    property string seriesName
    property string secondName
    // Tooltip values are counts, not rupiah.
    property bool counts: false
    // The first series' tooltip value of each bar as the owner words it (hours, say); when
    // empty, the value is shown as a count or in rupiah.
    property var valueTexts: []
    property real barHeight: Theme.sizeChart
    readonly property bool twoSeries: root.secondValues.length > 0
    readonly property real scale: {
        let m = 0;
        for (const v of root.values)
            m = Math.max(m, Math.abs(v));
        for (const v of root.secondValues)
            m = Math.max(m, Math.abs(v));
        return m;
    }

    spacing: Theme.spaceSM

    Flow {
        visible: root.seriesName.length > 0
        width: root.width
        spacing: Theme.spaceML

        Repeater {
            model: root.secondName.length > 0 ? [[root.seriesName, root.color], [root.secondName, root.secondColor]] : [[root.seriesName, root.color]]

            Row {
                id: legend

                required property var modelData

                spacing: Theme.spaceXsS

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Theme.sizeDot
                    height: Theme.sizeDot
                    radius: width * 0.3
                    color: legend.modelData[1]
                }
                Label {
                    text: legend.modelData[0]
                    textFormat: Text.PlainText
                    font: ChartStyle.labelAt(12)
                    color: ChartStyle.labelColor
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
                readonly property real available: root.barHeight - Theme.spaceXxl

                function barOf(v: real): real {
                    return root.scale === 0 || v === 0 ? 0 : Math.max(Theme.spaceXxs, Math.abs(v) / root.scale * slot.available);
                }

                width: root.width / Math.max(1, root.labels.length)
                height: root.barHeight

                Item {
                    width: parent.width
                    height: slot.available

                    Row {
                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Theme.spaceXxs

                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: root.twoSeries ? Theme.sizeBar : 2 * Theme.sizeBar
                            height: slot.barOf(root.values[slot.index])
                            radius: Theme.spaceXs
                            color: root.color
                        }
                        Rectangle {
                            visible: root.twoSeries
                            anchors.bottom: parent.bottom
                            width: Theme.sizeBar
                            height: root.twoSeries ? slot.barOf(root.secondValues[slot.index]) : 0
                            radius: Theme.spaceXs
                            color: root.secondColor
                        }
                    }
                    ToolTip.visible: hover.hovered
                    ToolTip.text: root.labels[slot.index] + "\n" + root.seriesName + " " + (slot.index < root.valueTexts.length ? root.valueTexts[slot.index] : root.counts ? root.values[slot.index] : CenterUi.compactIdr(root.values[slot.index])) + (root.twoSeries ? "\n" + root.secondName + " " + CenterUi.compactIdr(root.secondValues[slot.index]) : "")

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
                    height: Theme.spaceXsS
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.labels[slot.index]
                    textFormat: Text.PlainText
                    font: ChartStyle.labelAt(10)
                    color: ChartStyle.labelColor
                    clip: true
                }
            }
        }
    }
}
