import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The actions of one project: change it, or delete it (only a project without employees and
// history; the server decides).
VeltoSheet {
    id: root

    property int index: -1
    property var header: ({})

    signal editRequested
    signal deleteRequested

    objectName: "projectActions"
    parent: Overlay.overlay

    ColumnLayout {
        width: root.width
        spacing: 0

        Label {
            objectName: "actionsTitle"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            text: root.header.title ?? ""
            textFormat: Text.PlainText
            font: Theme.titleMedium
            color: VeltoColors.text
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXl
            Layout.rightMargin: Theme.spaceXl
            Layout.bottomMargin: Theme.spaceS
            text: root.header.subtitle ?? ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        MenuRow {
            objectName: "projectEdit"
            Layout.fillWidth: true
            glyph: Theme.iconEdit
            title: "Ubah projek"
            tappable: true
            onActivated: {
                root.close();
                root.editRequested();
            }
        }
        MenuRow {
            objectName: "projectDelete"
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            glyph: "delete_outline"
            tone: VeltoColors.bad
            title: "Hapus projek"
            subtitle: "Hanya projek tanpa pegawai & riwayat"
            tappable: true
            last: true
            onActivated: {
                root.close();
                root.deleteRequested();
            }
        }
    }
}
