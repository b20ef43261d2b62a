import QtQuick
import Velto.Widgets

// qmllint disable

// The dark pill at the lower left: the character at the desk, its role and what the desk does.
Rectangle {
    id: root

    required property var view

    objectName: "assistantNameChip"
    implicitWidth: row.implicitWidth + 2 * Theme.spaceM
    implicitHeight: row.implicitHeight + 2 * Theme.spaceS
    radius: height / 2
    color: root.view.chipFill
    border.width: 1
    border.color: root.view.chipLine
    Accessible.role: Accessible.StaticText
    Accessible.name: root.view.name + ", " + root.view.role + ". " + root.view.modeLabel

    Row {
        id: row

        x: Theme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceS

        Rectangle {
            width: 28
            height: 28
            radius: 14
            anchors.verticalCenter: parent.verticalCenter
            color: root.view.accent
            Accessible.ignored: true

            Text {
                anchors.centerIn: parent
                text: root.view.initial
                textFormat: Text.PlainText
                font: Theme.badgeLabel
                color: root.view.onAccent
            }
        }
        Column {
            Accessible.ignored: true

            Text {
                text: root.view.name + " · " + root.view.role
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: root.view.chipInk
            }
            Text {
                objectName: "assistantMode"
                text: root.view.modeLabel
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: root.view.chipInk
                opacity: 0.8
            }
        }
    }
}
