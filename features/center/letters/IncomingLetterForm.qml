pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The blocks of the incoming letter registration.
Column {
    id: root

    required property IncomingLetterState incoming
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var shown: root.incoming.fieldsShown

    signal addPages
    signal pickType
    signal pickDate
    signal pickReceived
    signal pickCrm
    signal pickProject

    // The texts as typed go to the state before a save.
    function commitTexts() {
        for (const field of [sender, senderAddr, ref, subject, summary, classification])
            root.incoming.setText(field.key, field.text);
    }
    function resetTexts() {
        const texts = root.incoming.texts;
        for (const field of [sender, senderAddr, ref, subject, summary, classification])
            field.text = texts[field.key] ?? "";
    }

    spacing: Theme.spaceM
    Component.onCompleted: root.resetTexts()

    Connections { // qmllint disable
        target: root.incoming // qmllint disable
        function onTextsReset() {
            root.resetTexts();
        }
    }
    IncomingPagesBlock {
        visible: !root.incoming.editing
        width: parent.width
        incoming: root.incoming
        onAddRequested: root.addPages()
    }
    FormBlock {
        width: parent.width
        heading: "Pengirim"

        ComposeText {
            id: sender

            readonly property string key: "sender"

            Layout.fillWidth: true
            label: "Pengirim (instansi/nama)"
            hint: "mis. Kementerian PUPR"
            required: true
            error: root.incoming.senderError
        }
        ComposeText {
            id: senderAddr

            readonly property string key: "senderAddr"

            Layout.fillWidth: true
            label: "Alamat pengirim"
            lines: 2
        }
        ComposeText {
            id: ref

            readonly property string key: "ref"

            Layout.fillWidth: true
            label: "Nomor surat pengirim"
            hint: "Sesuai yang tertera di surat"
        }
        TapField {
            visible: root.shown.crmShown === true
            Layout.fillWidth: true
            label: "Klien CRM"
            value: root.shown.crm ?? ""
            icon: "business_center"
            placeholder: "Hubungkan ke klien (opsional)"
            clearable: true
            onTapped: root.pickCrm()
            onCleared: root.incoming.clearCrm()
        }
        TapField {
            Layout.fillWidth: true
            label: "Proyek"
            value: root.shown.project ?? ""
            icon: "dashboard"
            placeholder: "Hubungkan ke proyek (opsional)"
            clearable: true
            onTapped: root.pickProject()
            onCleared: root.incoming.chooseProject({})
        }
    }
    FormBlock {
        width: parent.width
        heading: "Surat"

        ComposeText {
            id: subject

            readonly property string key: "subject"

            Layout.fillWidth: true
            label: "Perihal"
            required: true
            error: root.incoming.subjectError
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            TapField {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Tanggal surat *"
                value: root.shown.date ?? ""
                icon: "event"
                onTapped: root.pickDate()
            }
            TapField {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: "Diterima"
                value: root.shown.received ?? ""
                icon: "inbox"
                onTapped: root.pickReceived()
            }
        }
        TapField {
            Layout.fillWidth: true
            label: "Jenis surat"
            value: root.shown.type ?? ""
            icon: "category"
            placeholder: "Opsional"
            clearable: true
            tappable: root.shown.typeTappable === true
            onTapped: root.pickType()
            onCleared: root.incoming.chooseType("")
        }
        ComposeText {
            id: summary

            readonly property string key: "summary"

            Layout.fillWidth: true
            label: "Ringkasan isi"
            hint: "Poin penting surat untuk disposisi"
            lines: 3
        }
        ComposeText {
            id: classification

            readonly property string key: "classification"

            Layout.fillWidth: true
            label: "Kode klasifikasi"
        }
        Label {
            text: "SIFAT"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        FilterChips {
            Layout.fillWidth: true
            showAll: false
            options: [
                {
                    "value": "biasa",
                    "label": "Biasa"
                },
                {
                    "value": "penting",
                    "label": "Penting"
                },
                {
                    "value": "rahasia",
                    "label": "Rahasia"
                },
                {
                    "value": "segera",
                    "label": "Segera"
                }
            ]
            value: root.incoming.confidentiality
            onSelected: value => root.incoming.confidentiality = value
        }
    }
    ProgressLine {
        visible: root.incoming.showProgress
        width: parent.width
        value: root.incoming.progress
        caption: root.incoming.progressCaption
    }
    ErrorNote {
        visible: root.incoming.errorNote.length > 0
        width: parent.width
        error: root.incoming.errorNote
    }
}
