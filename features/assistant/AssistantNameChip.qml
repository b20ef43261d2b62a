import QtQuick
import Velto.Widgets

// qmllint disable

// The dark pill at the lower left: the character at the desk, its role and what the desk does.
Rectangle {
    id: root

    required property var view
    // Where the chip must end, so that it stays clear of the microphone beside it.
    property real maxWidth: Number.POSITIVE_INFINITY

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
            id: texts

            width: Math.min(Math.max(nameLine.implicitWidth, modeLine.implicitWidth), root.maxWidth - 2 * Theme.spaceM - 28 - Theme.spaceS)
            Accessible.ignored: true

            Text {
                id: nameLine

                width: texts.width
                text: root.view.name + " · " + root.view.role
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: root.view.chipInk
            }
            Text {
                id: modeLine

                objectName: "assistantMode"
                width: texts.width
                elide: Text.ElideRight
                text: root.view.modeLabel
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: root.view.chipInk
                opacity: 0.8
            }
        }
    }
}
