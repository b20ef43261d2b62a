import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types nor Qt enums.
// qmllint disable

// A label and its value on one line over a rounded bar filled to the fraction (0..1).
ColumnLayout {
    id: root

    property string label
    property string valueText
    property real fraction: 0
    property color tone: VeltoColors.info

    spacing: Theme.spaceXs
    Accessible.role: Accessible.ProgressBar
    Accessible.name: root.label + ": " + root.valueText

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
        Label {
            text: root.valueText
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.tabular(Theme.bodyMedium)
        }
    }
    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 7
        radius: height / 2
        color: VeltoColors.paper2

        Rectangle {
            objectName: "labeledBarFill"
            width: parent.width * Math.max(0, Math.min(1, root.fraction))
            height: parent.height
            radius: height / 2
            color: root.tone
        }
    }
}
