import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// Naming one speaker of the server transcript, with the matched voice and the attendees as
// suggestions.
Dialog {
    id: root

    required property RecordingDetailScreenState detail
    property string speakerId
    property var info: ({})
    property string answer
    property bool saved: false

    function openFor(id: string) {
        root.speakerId = id;
        root.info = root.detail.speakerDialog(id);
        nameField.text = root.info.name ?? "";
        addBox.checked = true;
        root.saved = false;
        root.open();
    }

    objectName: "speakerDialog"
    title: root.info.title ?? ""
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    onClosed: {
        if (root.saved)
            root.detail.renameSpeaker(root.speakerId, root.answer, addBox.checked);
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            text: root.info.text ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        KitTextField {
            id: nameField

            objectName: "speakerName"
            Layout.fillWidth: true
            label: "Nama"
            hint: "mis. Bu Sari"
            onAccepted: {
                root.answer = text;
                root.saved = true;
                root.close();
            }
        }
        KitChip {
            visible: (root.info.known ?? "").length > 0
            text: root.info.known ?? ""
            glyph: "record_voice_over"
            onClicked: nameField.text = root.info.knownName
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.info.attendees ?? []

                KitChip {
                    required property string modelData

                    text: modelData
                    onClicked: nameField.text = modelData
                }
            }
        }
        KitCheckRow {
            id: addBox

            text: "Tambahkan ke daftar peserta"
        }
    }
    footer: RowLayout {
        spacing: Theme.spaceS

        KitButton {
            visible: root.info.canClear === true
            Layout.leftMargin: Theme.spaceL
            text: "Hapus nama"
            onClicked: {
                root.answer = "";
                root.saved = true;
                root.close();
            }
        }
        Item {
            Layout.fillWidth: true
        }
        KitButton {
            text: "Batal"
            onClicked: root.close()
        }
        KitButton {
            objectName: "speakerSave"
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "Simpan"
            fill: VeltoColors.text
            ink: VeltoColors.paper
            onClicked: {
                root.answer = nameField.text;
                root.saved = true;
                root.close();
            }
        }
    }
}
