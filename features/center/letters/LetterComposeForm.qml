pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The blocks of the outgoing letter composer.
Column {
    id: root

    required property LetterComposeState compose
    // The state's map, read through an untyped property: the linter cannot see its keys.
    readonly property var shown: root.compose.fieldsShown

    // The texts as typed go to the state before a save.
    function commitTexts() {
        for (const field of [subject, body, closing, party, partyAddr, ref, classification, summary])
            root.compose.setText(field.key, field.text);
    }
    function resetTexts() {
        const texts = root.compose.texts;
        for (const field of [subject, body, closing, party, partyAddr, ref, classification, summary])
            field.text = texts[field.key] ?? "";
    }

    spacing: Theme.spaceM
    Component.onCompleted: root.resetTexts()

    Connections { // qmllint disable
        target: root.compose // qmllint disable
        function onTextsReset() {
            root.resetTexts();
        }
    }
    ComposeNumberCard {
        width: parent.width
        number: root.compose.number
    }
    FormBlock {
        width: parent.width
        heading: "Jenis & format"

        TapField {
            Layout.fillWidth: true
            label: "Jenis surat *"
            value: root.shown.type ?? ""
            icon: "category"
            tappable: root.shown.typeLocked !== true
            hint: root.shown.typeLocked ? "Jenis terkunci karena nomor sudah dipesan" : ""
            onTapped: sheets.pickType()
        }
        TapField {
            Layout.fillWidth: true
            label: "Template"
            value: root.shown.template ?? ""
            icon: "article"
            placeholder: "Tanpa template"
            clearable: true
            onTapped: sheets.pickTemplate()
            onCleared: root.compose.clearTemplate()
        }
        TapField {
            Layout.fillWidth: true
            label: "Kop surat"
            value: root.shown.letterhead ?? ""
            icon: "web"
            placeholder: "Default sistem"
            clearable: true
            onTapped: sheets.pickLetterhead()
            onCleared: root.compose.chooseLetterhead("")
        }
        TapField {
            Layout.fillWidth: true
            label: "Tanggal surat *"
            value: root.shown.date ?? ""
            icon: "event"
            onTapped: sheets.pickDate()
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
            value: root.compose.confidentiality
            onSelected: value => root.compose.confidentiality = value
        }
        Label {
            visible: root.compose.confidentiality === "rahasia"
            Layout.fillWidth: true
            text: "Surat rahasia hanya terlihat oleh pembuat, penanda tangan, penerima disposisi, dan pemegang izin khusus."
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
    }
    FormBlock {
        width: parent.width
        heading: "Tujuan"

        ComposeText {
            id: party

            readonly property string key: "party"

            Layout.fillWidth: true
            label: "Kepada (nama/instansi)"
            hint: "mis. Kepala Dinas PUPR Kota Bandung"
        }
        ComposeText {
            id: partyAddr

            readonly property string key: "partyAddr"

            Layout.fillWidth: true
            label: "Alamat tujuan"
            lines: 2
        }
        TapField {
            visible: root.shown.crmShown === true
            Layout.fillWidth: true
            label: "Klien CRM"
            value: root.shown.crm ?? ""
            icon: "business_center"
            placeholder: "Hubungkan ke klien (opsional)"
            clearable: true
            onTapped: sheets.pickCrm()
            onCleared: root.compose.clearCrm()
        }
        TapField {
            Layout.fillWidth: true
            label: "Proyek"
            value: root.shown.project ?? ""
            icon: "dashboard"
            placeholder: "Hubungkan ke proyek (opsional)"
            clearable: true
            onTapped: sheets.pickProject()
            onCleared: root.compose.chooseProject({})
        }
    }
    FormBlock {
        width: parent.width
        heading: "Isi surat"
        explanation: "Gunakan {{nama_field}} di perihal/isi untuk diganti otomatis dengan field isian."

        ComposeText {
            id: subject

            readonly property string key: "subject"

            Layout.fillWidth: true
            label: "Perihal"
            hint: "mis. Permohonan Audiensi"
            required: root.compose.subjectRequired
            error: root.compose.subjectError
        }
        ComposeText {
            id: body

            readonly property string key: "body"

            Layout.fillWidth: true
            label: "Isi surat"
            hint: "Dengan hormat,\n\n…"
            lines: 8
        }
        ComposeText {
            id: closing

            readonly property string key: "closing"

            Layout.fillWidth: true
            label: "Penutup"
            hint: "Atas perhatian dan kerja samanya kami ucapkan terima kasih."
            lines: 2
        }
        ComposeText {
            id: summary

            readonly property string key: "summary"

            Layout.fillWidth: true
            label: "Ringkasan (internal)"
            lines: 2
        }
    }
    ComposeFieldsBlock {
        width: parent.width
        compose: root.compose
    }
    FormBlock {
        width: parent.width
        heading: "Arsip"

        ComposeText {
            id: classification

            readonly property string key: "classification"

            Layout.fillWidth: true
            label: "Kode klasifikasi"
            hint: "mis. 005/UM"
        }
        ComposeText {
            id: ref

            readonly property string key: "ref"

            Layout.fillWidth: true
            label: "Nomor referensi"
            hint: "Nomor surat yang dibalas (opsional)"
        }
    }
    SignersBlock {
        width: parent.width
        signers: root.compose.signers
    }
    ErrorNote {
        visible: root.compose.errorNote.length > 0
        width: parent.width
        error: root.compose.errorNote
    }
    ComposeSheets {
        id: sheets

        compose: root.compose
        onAboutToApply: root.commitTexts()
    }
}
