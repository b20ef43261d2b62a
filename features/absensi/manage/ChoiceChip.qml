import QtQuick
import QtQuick.Controls
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// A filter chip: dark when selected, outlined otherwise.
Button {
    id: root

    // {key, label, selected}
    required property var chip

    text: root.chip.label
    font: Theme.chip
    Accessible.role: Accessible.RadioButton
    Accessible.checked: root.chip.selected
    // Return and Enter press it as Space does, as they press every button at the desk.
    Keys.onReturnPressed: event => ManageKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => ManageKit.pressFromKeys(root, event)
    contentItem: Label {
        text: root.text
        textFormat: Text.PlainText
        font: Theme.chip
        color: root.chip.selected ? Theme.lightInk : VeltoColors.text
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: Theme.sizeChip
        radius: Theme.radiusPill
        color: root.chip.selected ? VeltoColors.ink : VeltoColors.surface
        border.width: root.chip.selected ? 0 : Theme.sizeHairline
        border.color: VeltoColors.line
    }
}
