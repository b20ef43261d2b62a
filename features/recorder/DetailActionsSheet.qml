import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Recorder
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums, the layouts' attached properties nor the
// members of the state's maps here.
// qmllint disable

// Everything that can be done with a recording: the drive, a chat, the documents, a new
// separation of speakers, the system share and deletion. A row closes the sheet first.
VeltoSheet {
    id: root

    required property RecordingDetailScreenState detail

    signal rediarizeRequested
    signal deleteRequested

    function pick(action: var) {
        root.close();
        action();
    }

    objectName: "detailActions"

    ColumnLayout {
        width: root.width
        spacing: 0

        MenuRow {
            objectName: "actionDrive"
            Layout.fillWidth: true
            glyph: "cloud_upload"
            title: "Simpan ke VelDrive"
            subtitle: "DOCX notulen, transkrip, dan audio"
            tappable: true
            onActivated: root.pick(() => root.detail.saveToDrive())
        }
        MenuRow {
            objectName: "actionChat"
            Layout.fillWidth: true
            glyph: "forum"
            title: "Kirim notulen ke VeChat"
            tappable: true
            onActivated: root.pick(() => root.detail.loadConversations())
        }
        MenuRow {
            objectName: "actionDocx"
            Layout.fillWidth: true
            glyph: "description"
            title: "Buka notulen (DOCX)"
            subtitle: "Berkop surat resmi VELTO"
            tappable: true
            onActivated: root.pick(() => root.detail.openDocx())
        }
        MenuRow {
            objectName: "actionPdf"
            Layout.fillWidth: true
            glyph: "picture_as_pdf"
            title: "Unduh notulen (PDF)"
            tappable: true
            onActivated: root.pick(() => root.detail.exportPdf())
        }
        MenuRow {
            objectName: "actionRediarize"
            visible: root.detail.info.serverDone === true
            Layout.fillWidth: true
            glyph: "groups"
            title: "Ubah jumlah pembicara"
            subtitle: "Susun ulang \"Pembicara N\" bila jumlahnya keliru"
            tappable: true
            onActivated: root.pick(() => root.rediarizeRequested())
        }
        MenuRow {
            objectName: "actionShare"
            Layout.fillWidth: true
            glyph: Theme.iconShare
            title: "Bagikan audio & transkrip"
            tappable: true
            onActivated: root.pick(() => root.detail.shareFiles())
        }
        MenuRow {
            objectName: "actionDelete"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            glyph: "delete"
            tone: VeltoColors.bad
            title: "Hapus rekaman"
            tappable: true
            last: true
            onActivated: root.pick(() => root.deleteRequested())
        }
    }
}
