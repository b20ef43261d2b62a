import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The results of the last run: one card per output, the actions for all of them and the note on
// how long the server keeps its copies.
ColumnLayout {
    id: root

    required property var screen

    signal chainRequested(int index)

    visible: root.screen.outputs.length > 0
    spacing: Theme.spaceS

    SectionTitle {
        Layout.fillWidth: true
        title: "Hasil"
    }
    Repeater {
        model: root.screen.outputs

        PdfResultCard {
            required property var modelData
            required property int index

            Layout.fillWidth: true
            output: modelData
            onOpenRequested: root.screen.openOutput(index)
            onShareRequested: root.screen.shareOutput(index)
            onSaveRequested: root.screen.saveOutput(index)
            onChainRequested: root.chainRequested(index)
        }
    }
    Flow {
        Layout.fillWidth: true
        visible: root.screen.severalResults
        spacing: Theme.spaceS

        KitButton {
            glyph: Theme.iconShare
            text: "Bagikan semua"
            onClicked: root.screen.shareAll()
        }
        KitButton {
            glyph: "cloud_upload"
            text: "Simpan semua ke VelDrive"
            onClicked: root.screen.saveAll()
        }
    }
    PdfOptionHint {
        Layout.fillWidth: true
        text: "Berkas hasil di server dihapus otomatis setelah 1 jam."
    }
}
