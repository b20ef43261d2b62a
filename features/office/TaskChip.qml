import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One view chip: the selected one filled as the kit's chosen chip (in both themes), the overdue
// one in the error colours.
AbstractButton {
    id: root

    required property var modelData

    signal picked(string key)

    objectName: "chip_" + root.modelData.key
    text: root.modelData.text
    implicitWidth: root.implicitContentWidth + 2 * Theme.spaceML
    implicitHeight: Theme.sizeChip
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus // qmllint disable
    // The chosen view is the button's own checked state, which the accessibility tree reads.
    checked: root.modelData.selected
    Accessible.role: Accessible.Button
    Accessible.name: root.modelData.text
    onClicked: root.picked(root.modelData.key)

    background: Rectangle {
        radius: height / 2
        color: root.modelData.selected ? (root.modelData.overdue ? VeltoColors.badSoft : Theme.primary) : (root.hovered ? VeltoColors.paper2 : VeltoColors.surface)
        border.width: 1
        border.color: root.modelData.selected ? (root.modelData.overdue ? VeltoColors.bad : Theme.primary) : VeltoColors.line
    }
    contentItem: Label {
        text: root.text
        textFormat: Text.PlainText
        font: Theme.chip
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.modelData.selected ? (root.modelData.overdue ? VeltoColors.bad : Theme.textOnPrimary) : (root.modelData.overdue && root.modelData.alert ? VeltoColors.bad : VeltoColors.text)
    }
}
