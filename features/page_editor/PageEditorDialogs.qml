import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// The page editor's dialogs and sheets: "Pindah ke…", "Pilih rentang…", the add menu, where
// an inserted PDF comes from, the storage picker, the password prompt and the leave question.
Item {
    id: root

    required property var editor

    signal leaveConfirmed
    signal leaveCancelled
    // One of the dialogs or sheets closed: the screen takes the keys back once none is open.
    signal dismissed

    readonly property var popups: [moveDialog, rangeDialog, addSheet, insertSheet, drivePicker, password, leave]

    function anyOpen(): bool {
        return root.popups.some(popup => popup.opened || popup.visible);
    }

    Component.onCompleted: {
        for (const popup of root.popups)
            popup.closed.connect(root.dismissed);
    }

    function askMove() {
        moveField.text = "";
        moveDialog.open();
    }
    function askRange() {
        rangeField.text = "";
        rangeDialog.open();
    }
    function askAdd() {
        addSheet.open();
    }
    function askInsert() {
        insertSheet.open();
    }
    function askLeave() {
        leave.open();
    }
    function askPassword(name: string, retry: bool) {
        password.ask(name, retry);
    }

    Dialog {
        id: moveDialog

        objectName: "pageMoveDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
        title: "Pindahkan " + root.editor.selectedCount + " halaman"
        onOpened: moveField.forceActiveFocus()
        onAccepted: root.editor.moveTo(moveField.text)

        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }
        contentItem: ColumnLayout {
            spacing: Theme.spaceS

            KitTextField {
                id: moveField

                objectName: "pageMoveField"
                Layout.fillWidth: true
                label: "Sebelum halaman nomor"
                color: VeltoColors.text
                inputMethodHints: Qt.ImhDigitsOnly
                onAccepted: moveDialog.accept()
            }
            Label {
                Layout.fillWidth: true
                text: "1 = paling depan · " + (root.editor.pageCount + 1) + " = paling belakang"
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
        footer: DialogFooter {
            cancelLabel: "Batal"
            confirmLabel: "Pindahkan"
        }
    }
    Dialog {
        id: rangeDialog

        objectName: "pageRangeDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
        title: "Pilih halaman"
        onOpened: rangeField.forceActiveFocus()
        onAccepted: root.editor.pickRange(rangeField.text)

        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }
        contentItem: ColumnLayout {
            spacing: Theme.spaceS

            KitTextField {
                id: rangeField

                objectName: "pageRangePickField"
                Layout.fillWidth: true
                label: "Nomor halaman"
                hint: "1-5, 8, 10-"
                color: VeltoColors.text
                onAccepted: rangeDialog.accept()
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: [["Ganjil", "ganjil"], ["Genap", "genap"], ["Semua", "1-"]]

                    delegate: KitChip {
                        required property var modelData

                        text: modelData[0]
                        onClicked: {
                            rangeField.text = modelData[1];
                            rangeDialog.accept();
                        }
                    }
                }
            }
        }
        footer: DialogFooter {
            cancelLabel: "Batal"
            confirmLabel: "Pilih"
        }
    }
    VeltoSheet {
        id: addSheet

        objectName: "pageAddSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "blank")
                root.editor.insertBlank();
            else if (value === "pdf")
                insertSheet.open();
        }

        MenuRow {
            width: addSheet.width
            glyph: "note_add"
            title: "Halaman kosong"
            tappable: true
            onActivated: addSheet.closeWith("blank")
        }
        MenuRow {
            width: addSheet.width
            glyph: "merge"
            title: "Dari PDF lain atau gambar"
            tappable: true
            onActivated: addSheet.closeWith("pdf")
        }
    }
    VeltoSheet {
        id: insertSheet

        objectName: "pageInsertSheet"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "device")
                root.editor.insertDevicePdf();
            else if (value === "drive")
                drivePicker.show([], "Pilih dari VelDrive", "", false, "documents");
            else if (value === "image")
                root.editor.insertImages();
        }

        Repeater {
            model: [["phone_android", "PDF dari perangkat", "device"], ["cloud", "PDF dari VelDrive", "drive"], ["image", "Gambar sebagai halaman", "image"]]

            delegate: MenuRow {
                required property var modelData

                width: insertSheet.width
                glyph: modelData[0]
                title: modelData[1]
                tappable: true
                onActivated: insertSheet.closeWith(modelData[2])
            }
        }
    }
    DriveFilePickerSheet {
        id: drivePicker

        parent: Overlay.overlay
        onFinished: value => {
            if (value && value.length > 0)
                root.editor.insertDrivePdf(value[0]);
            else if (value && value.id)
                root.editor.insertDrivePdf(value);
        }
    }
    PdfPasswordDialog {
        id: password

        parent: Overlay.overlay
        onAnswered: value => {
            if (value === undefined)
                root.editor.cancelPassword();
            else
                root.editor.answerPassword(value);
        }
    }
    ConfirmDialog {
        id: leave

        objectName: "pageLeaveDialog"
        parent: Overlay.overlay
        title: "Tinggalkan editor?"
        message: "Perubahan belum disimpan."
        cancelLabel: "Lanjut edit"
        confirmLabel: "Buang"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                root.leaveConfirmed();
            else
                root.leaveCancelled();
        }
    }
}
