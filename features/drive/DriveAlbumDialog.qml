import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// A new album's name and description.
KitDialog {
    id: dialog

    property alias name: nameField.text
    property alias description: descriptionField.text

    // Opens the dialog with empty fields.
    function openNew() {
        nameField.text = "";
        descriptionField.text = "";
        dialog.open();
    }

    objectName: "driveAlbumDialog"
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceL : 400, Theme.sizeSheetWidth)
    modal: true
    title: "Album baru"
    onOpened: nameField.forceActiveFocus()

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        KitTextField {
            id: nameField

            objectName: "driveAlbumName"
            Layout.fillWidth: true
            label: "Nama album"
            color: VeltoColors.text
            onAccepted: descriptionField.forceActiveFocus()
        }
        KitTextField {
            id: descriptionField

            Layout.fillWidth: true
            label: "Deskripsi (opsional)"
            color: VeltoColors.text
            onAccepted: dialog.accept()
        }
        Label {
            Layout.fillWidth: true
            text: "Media tetap tersimpan satu kali di VelDrive; album hanya mengelompokkan."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.helper
            color: VeltoColors.muted
        }
    }
    // The kit footer's box: the style's own draws a square ground over the dialog's rounded
    // corners and sets the buttons against its bottom edge.
    footer: DialogButtonBox {
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        bottomPadding: Theme.spaceL
        background: null

        TextLinkButton {
            text: "Batal"
            onClicked: dialog.reject()
        }
        KitButton {
            objectName: "driveAlbumCreate"
            text: "Buat"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: dialog.accept()
        }
    }
}
