import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// A delegate or component created by a Loader or a view reaches the objects of this file by
// id, which the linter cannot follow without bound components.
// qmllint disable unqualified

// The follow-up of one disposition: its status as chips, the response note and "Simpan".
// finished carries true when the follow-up was saved.
VeltoSheet {
    id: root

    // Opens the sheet for a disposition record of the letter.
    function show(disposition: var, letterId: string) {
        sheet.letterId = letterId;
        sheet.disposition = disposition;
        note.text = sheet.initialNote;
        root.open();
    }

    objectName: "dispositionSheet"
    title: "Tindak lanjut disposisi"

    DispositionSheetState {
        id: sheet

        onSaved: root.closeWith(true)
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            visible: text.length > 0
            text: sheet.instruction
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        FilterChips {
            objectName: "dispositionStatus"
            Layout.fillWidth: true
            showAll: false
            options: sheet.options
            value: sheet.status
            onSelected: value => sheet.status = value
        }
        KitTextArea {
            id: note

            objectName: "dispositionNote"
            Layout.fillWidth: true
            Layout.minimumHeight: 2 * note.font.pixelSize * 1.6 + Theme.spaceXxl
            Layout.maximumHeight: 5 * note.font.pixelSize * 1.6 + Theme.spaceXxl
            color: VeltoColors.text
            label: "Tanggapan / laporan"
            hint: "mis. Sudah dikoordinasikan dengan tim lapangan"
            wrapMode: TextEdit.Wrap
            selectByMouse: true
        }
        AccentButton {
            objectName: "dispositionSave"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            text: "Simpan"
            busy: sheet.saving
            enabled: !sheet.saving
            Accessible.name: sheet.saving ? "Menyimpan" : "Simpan"
            onClicked: sheet.save(note.text)
        }
    }
}
