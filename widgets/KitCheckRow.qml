import QtQuick
import QtQuick.Controls
import Velto.Core

// The Qt 6.4 linter resolves neither the controls' items with ids nor their focus policy.
// qmllint disable

// The kit's check row: a rounded box, filled in the accent with a tick while checked, and its
// text (a second line in muted type when subtitle is set). It takes the toolkit's check
// control's text, checked, toggled and clicked, so a list of them is a check list of the kit.
AbstractButton {
    id: root

    property string subtitle
    // The fill of the ticked box: the theme's accent, or a screen's own (a form's colour).
    property color accent: Theme.accent

    checkable: true
    hoverEnabled: true
    implicitWidth: leftPadding + 22 + Theme.spaceM + Math.max(title.implicitWidth, note.implicitWidth) + rightPadding
    implicitHeight: Math.max(44, lines.implicitHeight + topPadding + bottomPadding)
    leftPadding: Theme.spaceXs
    rightPadding: Theme.spaceXs
    topPadding: Theme.spaceS
    bottomPadding: Theme.spaceS
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.checked

    background: Rectangle {
        radius: Theme.radiusTiny
        color: root.pressed ? Theme.pressed : (root.hovered ? Theme.hover : Theme.transparent)
    }
    contentItem: Item {
        implicitHeight: lines.implicitHeight

        Rectangle {
            id: box

            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 6
            color: root.checked ? root.accent : Theme.transparent
            border.width: root.checked ? 0 : Theme.sizeOutlineStrong
            border.color: root.enabled ? VeltoColors.muted : VeltoColors.line
            opacity: root.enabled ? 1 : Theme.disabledOpacity

            KitIcon {
                anchors.centerIn: parent
                visible: root.checked
                glyph: "check"
                size: 18
                tone: Theme.textOnAccent
            }
        }
        Column {
            id: lines

            anchors.left: box.right
            anchors.leftMargin: Theme.spaceM
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1

            Label {
                id: title

                width: parent.width
                text: root.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.enabled ? VeltoColors.text : Theme.disabledInk
                font: Theme.bodyMedium
            }
            Label {
                id: note

                width: parent.width
                visible: root.subtitle.length > 0
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.captionRegular
            }
        }
    }
}
