import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// The small area chart of elevation or heart rate with its lowest and highest value.
Column {
    id: root

    property var points: []
    property color color: Theme.accent
    property string unit

    visible: root.points.length >= 2
    spacing: 4

    LineChartPainter {
        width: root.width
        height: 110
        points: root.points
        color: root.color
        gridColor: VeltoColors.lineSoft
    }
    Label {
        font: Theme.sans(12, Font.Normal, 0)
        color: VeltoColors.muted
        textFormat: Text.PlainText
        text: ActivityDisplay.chartCaption(root.points, root.unit)
    }
}
