import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// A filter of the locations list: its label and icon while unset; the chosen value, selected,
// with a button that clears it once set.
Row {
    id: root

    property string label
    property string value
    property string glyph

    signal pressed
    signal cleared

    spacing: Theme.spaceXxs

    KitChip {
        objectName: "filter_" + root.label
        text: root.value.length > 0 ? root.value : root.label
        glyph: root.value.length > 0 ? "" : root.glyph
        iconTone: VeltoColors.muted
        chosen: root.value.length > 0
        onClicked: root.pressed()
    }
    KitToolButton {
        visible: root.value.length > 0
        anchors.verticalCenter: parent.verticalCenter
        contentItem: CenterIcon {
            name: "close"
            size: Theme.sizeIconSmall
            tone: VeltoColors.muted
        }
        ToolTip.text: "Hapus filter " + root.label
        ToolTip.visible: hovered
        Accessible.name: "Hapus filter " + root.label
        onClicked: root.cleared()
    }
}
