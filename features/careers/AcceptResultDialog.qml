import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// The hiring answer: the employee code, the attendance account's one-time password, an
// activation problem and the onboarding link. The password lives only while this dialog is
// open; closing it forgets the answer.
KitDialog {
    id: root

    property var answer: ({})

    function show(answer: var) {
        root.answer = answer;
        root.open();
    }

    objectName: "acceptResultDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceL : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    modal: true
    title: "Kandidat diterima"
    onClosed: root.answer = ({})

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        // A positioner, not the layout: the rows are made anew whenever the answer changes, and a
        // Qt 6.4 layout moved while its Repeater replaces its items reads an item already being
        // destroyed.
        Column {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: [{
                        "label": "Kode karyawan",
                        "value": String(root.answer.kode_kary ?? "")
                    }, {
                        "label": "Kata sandi sementara Hadiro",
                        "value": String(root.answer.temp_password ?? "")
                    }]

                RowLayout {
                    id: kv

                    required property var modelData

                    width: parent ? parent.width : 0
                    visible: kv.modelData.value !== ""

                    Label {
                        Layout.preferredWidth: Theme.sizeLabelColumn
                        text: kv.modelData.label
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        readOnly: true
                        selectByMouse: true
                        text: kv.modelData.value
                        textFormat: TextEdit.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                    }
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: String(root.answer.temp_password ?? "") !== ""
            text: "Hanya ditampilkan sekali — sampaikan langsung ke kandidat."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.bad
        }
        Label {
            Layout.fillWidth: true
            visible: String(root.answer.activation_error ?? "") !== ""
            text: "Hadiro: " + String(root.answer.activation_error ?? "")
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.warn
        }
        TextEdit {
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            text: String(root.answer.onboarding_url ?? "")
            textFormat: TextEdit.PlainText
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight

            KitButton {
                buttonHeight: 44
                glyph: "content_copy"
                text: "Salin tautan"
                onClicked: {
                    CareersUi.copyText(String(root.answer.onboarding_url ?? ""));
                    root.close();
                }
            }
            AccentButton {
                fullWidth: false
                text: "Selesai"
                onClicked: root.close()
            }
        }
    }
}
