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
    // An icon above the title; none when empty.
    property string glyph
    property color glyphTone: VeltoColors.text
    property alias confirmFill: buttons.confirmFill
    property alias confirmInk: buttons.confirmInk

    signal answered(bool confirmed)

    modal: true
    // Without a message the body takes no room: no empty band between the title and the buttons.
    topPadding: root.message.length > 0 ? Theme.spaceXl : 0
    bottomPadding: root.message.length > 0 ? Theme.spaceXxl : 0
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onAboutToShow: root.confirmed = false
    onClosed: root.answered(root.confirmed)

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    // The title and the message keep their own heights: a wrapped text whose height the dialog
    // sets from that text's own height is a binding loop in Qt 6.4 once the window is resized.
    header: Item {
        implicitHeight: headerColumn.implicitHeight

        Column {
            id: headerColumn

            width: parent.width
            padding: Theme.spaceXxl
            bottomPadding: root.message.length > 0 ? Theme.spaceS : Theme.spaceM
            spacing: Theme.spaceSM

            KitIcon {
                objectName: "confirmGlyph"
                visible: root.glyph.length > 0
                glyph: root.glyph
                size: Theme.sizeIconLarge
                tone: root.glyphTone
            }
            Label {
                objectName: "confirmTitle"
                width: headerColumn.width - headerColumn.leftPadding - headerColumn.rightPadding
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.dialogTitle
            }
        }
    }
    contentItem: Item { // qmllint disable deferred-property-id
        visible: root.message.length > 0
        implicitHeight: message.implicitHeight

        Label {
            id: message

            objectName: "confirmMessage"
            width: parent.width
            text: root.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodyMedium
            lineHeight: 1.45
        }
    }
    footer: DialogFooter {
        id: buttons

        cancelLabel: root.cancelLabel
        confirmLabel: root.confirmLabel
        destructive: root.destructive
        cancelName: "confirmCancel"
        confirmName: "confirmOk"
        onConfirmClicked: root.confirmed = true
    }
}
