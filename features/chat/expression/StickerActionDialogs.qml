import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// What the sticker actions ask and show: the pack form, the question before deleting a pack, the
// upload progress, and where the studio's photo comes from.
Item {
    id: root

    required property StickerActions actions
    // The pack the studio opens for; empty for none.
    property string studioPack: ""

    // Asks where the photo comes from, then opens the studio for the pack.
    function askStudio(packId: string) {
        root.studioPack = packId;
        sourceSheet.open();
    }

    Connections {
        target: root.actions

        function onFormRequested(form: var) {
            packForm.title = form.title;
            packForm.note = form.note;
            packForm.canShare = form.canShare === true;
            packForm.actionLabel = form.action;
            nameField.text = form.name;
            publisherField.text = form.publisher;
            shareBox.checked = form.shared === true;
            packForm.accepted = false;
            packForm.open();
            if (nameField.text === "")
                nameField.forceActiveFocus();
        }
        function onConfirmRequested(title: string, message: string) {
            confirm.title = title;
            confirm.message = message;
            confirm.open();
        }
    }
    Dialog {
        id: packForm

        property string note
        property bool canShare: false
        property string actionLabel
        property bool accepted: false

        // Closes with the form when it has a name.
        function submit() {
            if (nameField.text.trim() === "")
                return;
            packForm.accepted = true;
            packForm.close();
        }

        objectName: "stickerPackForm"
        modal: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 420, 420)
        closePolicy: Popup.CloseOnEscape
        onClosed: root.actions.answerForm(packForm.accepted, nameField.text, publisherField.text, shareBox.checked)

        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }
        header: Label {
            padding: Theme.spaceXxl
            bottomPadding: Theme.spaceS
            text: packForm.title
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.dialogTitle
        }
        contentItem: ColumnLayout {
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                visible: packForm.note !== ""
                text: packForm.note
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
            }
            KitTextField {
                id: nameField

                objectName: "stickerPackName"
                Layout.fillWidth: true
                label: "Nama paket"
                maximumLength: 60
                onAccepted: publisherField.forceActiveFocus()
            }
            KitTextField {
                id: publisherField

                Layout.fillWidth: true
                label: "Pembuat (opsional)"
                maximumLength: 60
                onAccepted: packForm.submit()
            }
            KitCheckRow {
                id: shareBox

                visible: packForm.canShare
                text: "Bagikan sebagai paket VELTO"
            }
            Label {
                Layout.fillWidth: true
                visible: packForm.canShare
                text: "Tampil untuk semua pengguna VeChat"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.captionRegular
            }
        }
        footer: RowLayout {
            spacing: Theme.spaceS

            Item {
                Layout.fillWidth: true
            }
            KitButton {
                text: "Batal"
                onClicked: packForm.close()
            }
            KitButton {
                objectName: "stickerPackFormAction"
                Layout.rightMargin: Theme.spaceL
                Layout.bottomMargin: Theme.spaceL
                text: packForm.actionLabel
                fill: Theme.accent
                ink: Theme.textOnAccent
                enabled: nameField.text.trim() !== ""
                onClicked: packForm.submit()
            }
        }
    }
    ConfirmDialog {
        id: confirm

        objectName: "stickerPackDelete"
        parent: Overlay.overlay
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => root.actions.answerConfirm(yes)
    }
    // Neither a tap outside nor Escape closes it while files upload.
    Dialog {
        objectName: "stickerUpload"
        modal: true
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 48 : 360, 360)
        closePolicy: Popup.NoAutoClose
        visible: root.actions.uploading

        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }
        header: Label {
            padding: Theme.spaceXxl
            bottomPadding: Theme.spaceS
            text: "Mengunggah stiker"
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.dialogTitle
        }
        contentItem: ColumnLayout {
            spacing: Theme.spaceS

            ProgressBar {
                Layout.fillWidth: true
                value: root.actions.progress
                indeterminate: root.actions.progressText === "Menyimpan ke paket…" && root.actions.progress === 0
            }
            Label {
                text: root.actions.progressText
                textFormat: Text.PlainText
                color: VeltoColors.muted
            }
        }
    }
    VeltoSheet {
        id: sourceSheet

        objectName: "stickerStudioSource"
        parent: Overlay.overlay
        title: "Buat stiker dari foto"
        onFinished: value => {
            if (value === "gallery" || value === "camera")
                root.actions.openStudio(value, root.studioPack);
        }

        MenuRow {
            width: sourceSheet.width
            glyph: "photo_library"
            title: "Pilih dari galeri"
            tappable: true
            onActivated: sourceSheet.closeWith("gallery")
        }
        MenuRow {
            width: sourceSheet.width
            glyph: "photo_camera"
            title: "Ambil foto"
            tappable: true
            last: true
            onActivated: sourceSheet.closeWith("camera")
        }
        Item {
            width: sourceSheet.width
            height: Theme.spaceS
        }
    }
}
