import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A message shown whole: selectable and scrollable under its title, optionally in a chat bubble,
// with the one button "Tutup".
Dialog {
    id: root

    property string text
    // The bubble's colour, or transparent for plain text.
    property color bubble: Theme.transparent

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        objectName: "waDialogTitle"
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ScrollView { // qmllint disable
        implicitHeight: Math.min(bubble.implicitHeight, Theme.sizeDialogWidth)
        clip: true

        Rectangle {
            id: bubble

            width: root.availableWidth
            implicitHeight: body.implicitHeight + (root.bubble.a > 0 ? 2 * Theme.spaceM : 0)
            radius: Theme.radiusCard
            color: root.bubble

            TextEdit {
                id: body

                objectName: "waDialogText"
                x: root.bubble.a > 0 ? Theme.spaceM : 0
                y: root.bubble.a > 0 ? Theme.spaceM : 0
                width: parent.width - 2 * x
                text: root.text
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: VeltoColors.text
                font: Theme.bodyMedium
                Accessible.role: Accessible.StaticText
                Accessible.name: body.text
            }
        }
    }
    footer: DialogButtonBox {
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        bottomPadding: Theme.spaceL
        background: null

        KitTextButton {
            objectName: "waDialogClose"
            flat: true
            text: "Tutup"
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole // qmllint disable
        }
    }
}
