import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// One stage of the pipeline filter: a dot in the stage's colour, the short label and the count in
// a small capsule. Chosen, it fills with the strong ink and its texts turn to the colour on it.
AbstractButton {
    id: root

    // {key, label, count, color, selected}
    required property var chip
    readonly property bool chosen: root.chip.selected === true
    // The strong ink of either theme: near-white under the dark one, near-black under the light.
    readonly property color fill: VeltoColors.text
    readonly property color ink: root.chosen ? (VeltoColors.isDark ? Theme.deepInk : Theme.white) : VeltoColors.text
    readonly property int fade: Motion.reduced ? 0 : 140

    objectName: "stageChip_" + root.chip.label
    implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
    implicitHeight: Math.max(Theme.sizeChip, contentItem.implicitHeight + topPadding + bottomPadding)
    leftPadding: Theme.spaceSM
    rightPadding: Theme.spaceXsS
    topPadding: Theme.spaceXsS
    bottomPadding: Theme.spaceXsS
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: root.chip.label + ", " + root.chip.count + " kandidat"
    Accessible.checkable: true
    Accessible.checked: root.chosen

    background: Rectangle {
        radius: Theme.radiusPill
        color: root.chosen ? root.fill : (root.hovered ? VeltoColors.paper2 : VeltoColors.surface)
        border.width: 1
        border.color: root.chosen ? root.fill : VeltoColors.line

        Behavior on color {
            ColorAnimation {
                duration: root.fade
                easing.type: Easing.OutCubic
            }
        }
    }
    contentItem: Row {
        spacing: Theme.spaceXsS

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 8
            height: 8
            radius: 4
            color: root.chip.color
            border.width: root.chosen ? 1.5 : 0
            border.color: Theme.fade(root.ink, 0.6)
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.chip.label
            textFormat: Text.PlainText
            font: Theme.sans(13, Font.Bold, 0)
            color: root.ink

            Behavior on color {
                ColorAnimation {
                    duration: root.fade
                    easing.type: Easing.OutCubic
                }
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: Math.max(height, count.implicitWidth + Theme.spaceS)
            implicitHeight: count.implicitHeight + Theme.spaceXxs
            width: implicitWidth
            height: implicitHeight
            radius: height / 2
            color: root.chosen ? Theme.fade(root.ink, 0.16) : VeltoColors.paper2

            Label {
                id: count

                anchors.centerIn: parent
                text: root.chip.count
                textFormat: Text.PlainText
                font: Theme.sans(11.5, Font.ExtraBold, 0)
                color: root.ink
            }
        }
    }
}
