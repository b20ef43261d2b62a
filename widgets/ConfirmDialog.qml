import QtQuick
import QtQuick.Controls
import Velto.Core

// The confirmation dialog: answered(true) only when the confirm button was pressed; any other
// way of closing it answers false.
Dialog {
    id: root

    property string confirmLabel
    // The label of the button that keeps things as they are.
    property string cancelLabel: "Batal"
    property string message
    property bool destructive: false
    property bool confirmed: false

    signal answered(bool confirmed)

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: root.confirmed = false
    onClosed: root.answered(root.confirmed)

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        objectName: "confirmTitle"
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: Label {
        objectName: "confirmMessage"
        visible: root.message.length > 0
        text: root.message
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.bodyMedium
        lineHeight: 1.45
    }
    footer: DialogFooter {
        cancelLabel: root.cancelLabel
        confirmLabel: root.confirmLabel
        destructive: root.destructive
        cancelName: "confirmCancel"
        confirmName: "confirmOk"
        onConfirmClicked: root.confirmed = true
    }
}
