pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// One pack's stickers ("/chat/stickers/<id>") in four columns; an editable pack has its menu,
// long-press delete and, while it has room, "Buat stiker".
Rectangle {
    id: root

    // The router's description of this page: args "id" (the pack).
    property var route: ({})

    objectName: "stickerPackScreen"
    color: VeltoColors.paper

    StickerPackState {
        id: pack

        packId: root.route.args !== undefined && root.route.args.id !== undefined ? root.route.args.id : ""
    }
    StickerActions {
        id: actions

        onPackDeleted: actions.closePage()
    }
    StickerActionDialogs {
        id: dialogs

        actions: actions
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BigAppBar {
            Layout.fillWidth: true
            title: pack.found ? pack.title : "Paket stiker"
            subtitle: pack.subtitle
            canGoBack: true
            onBack: actions.closePage()

            RoundIconButton {
                id: packMenuButton

                visible: pack.editable
                glyph: "more_vert"
                fill: Theme.transparent
                tooltip: "Opsi paket"
                onClicked: packMenu.popupUnder(packMenuButton)

                KitMenu {
                    id: packMenu

                    entries: [{
                            "action": "studio",
                            "glyph": "add_photo_alternate",
                            "label": "Buat stiker"
                        }, {
                            "action": "files",
                            "glyph": "upload_file",
                            "label": "Tambah dari berkas"
                        }, {
                            "action": "edit",
                            "glyph": "edit",
                            "label": "Ubah nama"
                        }, {
                            "action": "delete",
                            "glyph": "delete",
                            "label": "Hapus paket",
                            "danger": true
                        }]
                    onFinished: value => {
                        if (value === "studio")
                            dialogs.askStudio(pack.packId);
                        else if (value !== undefined)
                            actions.packAction(value, pack.packId);
                    }
                }
            }
        }
        // Twelve placeholders until a library is there.
        Grid {
            id: skeleton

            // The width the loaded grid's tiles take, so that nothing jumps when they come.
            readonly property real cell: (Math.min(root.width - 2 * Theme.spaceM, 640 - 2 * Theme.spaceXs) - 3 * skeleton.spacing) / 4

            Layout.margins: Theme.spaceM
            visible: !pack.hasLibrary
            columns: 4
            spacing: 10
            Accessible.role: Accessible.Indicator
            Accessible.name: "Memuat paket"

            Repeater {
                model: 12

                Skeleton {
                    width: skeleton.cell
                    height: skeleton.cell
                    cornerRadius: 14
                }
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !pack.hasLibrary
        }
        EmptyState {
            objectName: "stickerPackMissing"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: pack.hasLibrary && !pack.found
            glyph: "collections"
            title: "Paket tidak ditemukan"
            message: "Paket ini mungkin sudah dihapus."
        }
        EmptyNote {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            visible: pack.found && pack.items.length === 0
            glyph: "collections"
            title: "Paket ini masih kosong"
            message: pack.editable ? "Buat stiker dari foto, atau tambahkan berkas .webp/.png." : "Belum ada stiker di paket ini."
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: pack.found

            GridView {
                id: grid

                objectName: "stickerPackGrid"
                // Four columns, however wide the window: past 640 the grid keeps to the left edge
                // under the title, where a pack of one or two stickers still looks placed.
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.leftMargin: Theme.spaceM - Theme.spaceXs
                width: Math.min(parent.width - 2 * (Theme.spaceM - Theme.spaceXs), 640)
                topMargin: Theme.spaceM - Theme.spaceXs
                // Room under the last row, so the floating button covers no sticker.
                bottomMargin: 96
                visible: pack.items.length > 0
                clip: true
                // Each cell holds its 8-pixel gap as a 4-pixel inset on either side.
                cellWidth: Math.floor(width / 4)
                cellHeight: cellWidth
                model: pack.items
                ScrollBar.vertical: ScrollBar {
                }
                // A sticker is a picture here: a click has nothing to do, and in an editable pack
                // a long press or a right click asks to delete it.
                delegate: Item {
                    id: tile

                    required property var modelData
                    required property int index

                    width: grid.cellWidth
                    height: grid.cellHeight
                    Accessible.role: Accessible.Graphic
                    Accessible.name: modelData.label
                    Accessible.description: pack.editable ? "Tekan lama untuk menghapus" : ""

                    HoverHandler {
                        id: hover
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: Theme.spaceXs
                        radius: Theme.radiusNote
                        color: hover.hovered ? VeltoColors.paper2 : Theme.transparent
                    }
                    StickerImage {
                        anchors.fill: parent
                        anchors.margins: Theme.spaceS
                        url: tile.modelData.picture
                        animated: tile.modelData.animated === true
                    }
                    TapHandler {
                        onLongPressed: if (pack.editable)
                            deleteDialog.ask(tile.index)
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: if (pack.editable)
                            deleteDialog.ask(tile.index)
                    }
                }
            }
            KitButton {
                objectName: "stickerPackStudio"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: Theme.spaceL
                visible: pack.hasRoom
                glyph: "auto_awesome"
                text: "Buat stiker"
                fill: Theme.accent
                ink: Theme.textOnAccent
                onClicked: dialogs.askStudio(pack.packId)
            }
        }
    }
    ConfirmDialog {
        id: deleteDialog

        property int index: -1

        function ask(i: int) {
            deleteDialog.index = i;
            deleteDialog.title = "Hapus stiker?";
            deleteDialog.message = "Stiker ini akan dihapus dari paket.";
            deleteDialog.open();
        }

        objectName: "stickerPackStickerDelete"
        parent: Overlay.overlay
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => {
            if (yes)
                pack.deleteSticker(deleteDialog.index);
        }
    }
}
