import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One project assignment on the history's rail: a dot (green while current) joined to its
// neighbours, the project, the period with the position, and the note.
Item {
    id: root

    // {name, current, period, note, first, last}
    required property var entry

    implicitHeight: content.implicitHeight + (root.entry.last ? 0 : Theme.spaceML)

    Item {
        id: rail

        width: 22
        height: root.height

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 2
            height: 6
            color: root.entry.first ? Theme.transparent : VeltoColors.line
        }
        SoftShadow {
            anchors.fill: dot
            radius: dot.radius
            shadow: VeltoTheme.soft(0.1)
        }
        Rectangle {
            id: dot

            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 12
            height: 12
            radius: 6
            color: root.entry.current ? VeltoColors.ok : VeltoColors.faint
            border.width: 2
            border.color: VeltoColors.surface
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: dot.bottom
            anchors.bottom: parent.bottom
            width: 2
            color: root.entry.last ? Theme.transparent : VeltoColors.line
        }
    }
    ColumnLayout {
        id: content

        anchors.left: rail.right
        anchors.leftMargin: Theme.spaceSM
        anchors.right: parent.right
        spacing: Theme.spaceXxs

        RowLayout {
            Layout.fillWidth: true

            Label {
                Layout.fillWidth: true
                text: root.entry.name
                textFormat: Text.PlainText
                font.family: Theme.bodyMedium.family
                font.pointSize: Theme.bodyMedium.pointSize
                font.weight: Font.Bold
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Badge2 {
                visible: root.entry.current
                text: "Saat ini"
                tone: VeltoColors.ok
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.entry.period
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            visible: root.entry.note.length > 0
            text: root.entry.note
            textFormat: Text.PlainText
            font.family: Theme.bodySmall.family
            font.pixelSize: Theme.bodySmall.pixelSize
            font.italic: true
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
    }
}
