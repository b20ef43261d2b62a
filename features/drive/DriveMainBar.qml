import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The browser's top bar: "VelDrive" (or "Sampah") with the AI, layout and overflow buttons;
// while files are selected, the selection bar with its bulk actions.
Item {
    id: root

    required property DriveScreenState drive
    readonly property bool selecting: root.drive.selectedCount > 0

    signal overflow(string key)

    implicitHeight: main.implicitHeight
    height: main.height

    BigAppBar {
        id: main

        objectName: "driveBar"
        width: parent.width
        visible: !root.selecting
        title: root.drive.trash ? "Sampah" : "VelDrive"
        canGoBack: root.drive.trash
        onBack: root.drive.toggleTrash()

        RoundIconButton {
            glyph: "auto_awesome"
            tooltip: "Velto AI"
            ink: VeltoColors.accentAi
            fill: Theme.transparent
            onClicked: root.overflow("ai")
        }
        RoundIconButton {
            objectName: "driveLayout"
            glyph: root.drive.grid ? "view_list" : "grid_view"
            tooltip: root.drive.grid ? "Tampilan daftar" : "Tampilan grid"
            fill: Theme.transparent
            onClicked: root.drive.grid = !root.drive.grid
        }
        RoundIconButton {
            id: more

            objectName: "driveMore"
            glyph: "more_vert"
            tooltip: "Menu lainnya"
            fill: Theme.transparent
            onClicked: menu.popup(more, 0, more.height)
        }
    }
    Menu {
        id: menu

        Repeater {
            model: [["overview", "insights", "Ringkasan", true], ["gallery", "photo_library", "Galeri & album", true], ["activity", "history", "Riwayat aktivitas", true], ["shares", "link", "Tautan dibagikan", root.drive.canEdit], ["generate", "note_add", "Buat dokumen AI", root.drive.canEdit], ["trash", "delete", root.drive.trash ? "Keluar dari sampah" : "Sampah", true], ["settings", "tune", root.drive.isAdmin ? "Pengaturan & tim" : "API key", true], ["web", "open_in_new", "Buka VelDrive web", true]]

            MenuItem {
                required property var modelData

                visible: modelData[3]
                height: visible ? 48 : 0
                text: modelData[2]
                icon.name: ""
                onTriggered: root.overflow(modelData[0])

                contentItem: Row {
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: parent.parent.modelData[1]
                        size: 19
                        tone: VeltoColors.muted
                    }
                    Label {
                        text: parent.parent.modelData[2]
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                    }
                }
            }
        }
    }
    BigAppBar {
        id: selection

        objectName: "driveSelectionBar"
        width: parent.width
        visible: root.selecting
        title: root.drive.selectedCount + " dipilih"
        canGoBack: true
        onBack: root.drive.clearSelection()

        RoundIconButton {
            glyph: root.drive.allSelected ? "deselect" : "select_all"
            tooltip: root.drive.allSelected ? "Batalkan semua" : "Pilih semua"
            fill: Theme.transparent
            onClicked: root.drive.selectAll()
        }
        RoundIconButton {
            visible: root.drive.trash
            glyph: "restore"
            tooltip: "Pulihkan"
            fill: Theme.transparent
            onClicked: root.drive.bulkRestore()
        }
        RoundIconButton {
            visible: root.drive.trash && root.drive.isAdmin
            glyph: "delete_forever"
            tooltip: "Hapus permanen"
            ink: VeltoColors.bad
            fill: Theme.transparent
            onClicked: root.drive.bulkPermanent()
        }
        RoundIconButton {
            visible: !root.drive.trash && root.drive.canEdit
            glyph: "drive_file_move"
            tooltip: "Pindahkan"
            fill: Theme.transparent
            onClicked: root.drive.bulkMove()
        }
        RoundIconButton {
            visible: !root.drive.trash
            glyph: "delete"
            tooltip: "Pindahkan ke sampah"
            ink: VeltoColors.bad
            fill: Theme.transparent
            onClicked: root.drive.bulkTrash()
        }
    }
}
