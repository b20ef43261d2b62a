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
        // In the trash the leading button leaves it; without the sidebar nothing else leads
        // away from the browser, so it goes back.
        canGoBack: root.drive.trash || !SidebarScope.present
        backGlyph: root.drive.trash ? "close" : Theme.iconBack
        backLabel: root.drive.trash ? "Keluar dari sampah" : "Kembali"
        onBack: {
            if (root.drive.trash)
                root.drive.toggleTrash();
            else
                VeltoOneAppState.back();
        }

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
            onClicked: menu.popupUnder(more)
        }
    }
    KitMenu {
        id: menu

        objectName: "driveOverflowMenu"
        entries: [{
                "action": "overview",
                "glyph": "insights",
                "label": "Ringkasan"
            }, {
                "action": "gallery",
                "glyph": "photo_library",
                "label": "Galeri & album"
            }, {
                "action": "activity",
                "glyph": "history",
                "label": "Riwayat aktivitas"
            }, {
                "action": "shares",
                "glyph": "link",
                "label": "Tautan dibagikan",
                "visible": root.drive.canEdit
            }, {
                "action": "generate",
                "glyph": "note_add",
                "label": "Buat dokumen AI",
                "visible": root.drive.canEdit
            }, {
                "action": "trash",
                "glyph": "delete",
                "label": root.drive.trash ? "Keluar dari sampah" : "Sampah"
            }, {
                "action": "settings",
                "glyph": "tune",
                "label": root.drive.isAdmin ? "Pengaturan & tim" : "API key"
            }, {
                "action": "web",
                "glyph": "open_in_new",
                "label": "Buka VelDrive web"
            }]
        onFinished: value => {
            if (value !== undefined)
                root.overflow(value);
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
