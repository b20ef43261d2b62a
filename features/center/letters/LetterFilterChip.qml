import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A filter chip of a letter list: its icon and label; chosen, it is inverted and carries a cross
// that clears the filter.
KitChip {
    id: root

    signal cleared

    Accessible.name: root.text
    rightPadding: root.chosen ? Theme.sizeTap : Theme.spaceM

    RoundIconButton {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.chosen
        glyph: Theme.iconClose
        fill: Theme.transparent
        ink: Theme.textOnPrimary
        ToolTip.text: "Hapus filter"
        ToolTip.visible: hovered
        Accessible.name: "Hapus filter"
        onClicked: root.cleared()
    }
}
