import QtQuick
import QtQuick.Controls
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// A filter chip of the administration tabs: filled when selected, with an optional icon.
Button {
    id: root

    property bool selected: false
    property string glyph

    font: Theme.chip
    Accessible.role: Accessible.RadioButton
    Accessible.checked: root.selected
    // Return and Enter press it as Space does, as they press every button at the desk.
    Keys.onReturnPressed: event => ManageKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => ManageKit.pressFromKeys(root, event)
    contentItem: Row {
        spacing: Theme.spaceXs

        KitIcon {
            visible: root.glyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.glyph
            size: Theme.sizeIconTiny
            tone: root.selected ? Theme.lightInk : VeltoColors.text
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: Theme.chip
            color: root.selected ? Theme.lightInk : VeltoColors.text
        }
    }
    background: Rectangle {
        implicitHeight: 36
        radius: Theme.radiusPill
        color: root.selected ? VeltoColors.ink : VeltoColors.surface
        border.width: root.selected ? 0 : Theme.sizeHairline
        border.color: root.visualFocus ? VeltoColors.focus : VeltoColors.line
    }
}
