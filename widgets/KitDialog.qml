import QtQuick
import QtQuick.Controls
import Velto.Core

// The kit's dialog: centred in the window, modal, on an opaque rounded ground in surface2 with
// the title in the dialog face. The style's own ground is drawn through a shadow effect that the
// software renderer leaves out, which showed the page through the dialog. It never grows past the
// window: a body taller than the room left between the title and the buttons is cut at its box,
// so a long body scrolls inside a Flickable or ScrollView of its own and the buttons stay shown.
Dialog {
    id: root

    // The room kept free around the dialog, inside the window.
    readonly property real margin: Theme.spaceXl
    // The dialog stands centred in the window, so the window measures it: the item it is
    // declared in may be taller (the content of a scrolling page) or narrower.
    readonly property Item room: root.Overlay.overlay ? root.Overlay.overlay : root.parent
    readonly property real roomHeight: root.room ? root.room.height - 2 * root.margin : implicitHeight

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(root.room ? root.room.width - 2 * root.margin : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    height: Math.min(root.implicitHeight, root.roomHeight)
    clip: true

    background: Rectangle {
        objectName: "kitDialogGround"
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        objectName: "kitDialogTitle"
        visible: root.title.length > 0
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
}
