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
            Layout.margins: Theme.spaceL
            visible: !pack.hasLibrary
            columns: 4
            spacing: 10
            Accessible.name: "Memuat paket"

            Repeater {
                model: 12

                Skeleton {
                    width: (root.width - 2 * Theme.spaceL - 30) / 4
                    height: width
                    cornerRadius: 14
                }
            }
        }
        EmptyNote {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            visible: pack.hasLibrary && !pack.found
            glyph: "collections"
            title: "Paket tidak ditemukan"
        }
        GridView {
            id: grid

            objectName: "stickerPackGrid"
            Layout.fillWidth: true
            Layout.maximumWidth: 640
            Layout.alignment: Qt.AlignHCenter
            Layout.fillHeight: true
            Layout.margins: Theme.spaceS
            visible: pack.found
            clip: true
            cellWidth: width / 4
            cellHeight: cellWidth
            model: pack.items
            delegate: AbstractButton {
                id: tile

                required property var modelData
                required property int index

                width: grid.cellWidth
                height: grid.cellHeight
                padding: 3
                Accessible.name: modelData.label
                onPressAndHold: if (pack.editable)
                    deleteDialog.ask(index)

                background: Rectangle {
                    radius: Theme.radiusSmall
                    color: tile.hovered ? VeltoColors.paper2 : Theme.transparent
                }
                contentItem: StickerImage {
                    url: tile.modelData.picture
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: if (pack.editable)
                        deleteDialog.ask(tile.index)
                }
            }
        }
        KitButton {
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: Theme.spaceL
            visible: pack.hasRoom
            glyph: "auto_awesome"
            text: "Buat stiker"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: dialogs.askStudio(pack.packId)
        }
    }
    ConfirmDialog {
        id: deleteDialog

        property int index: -1

        function ask(i: int) {
            deleteDialog.index = i;
            deleteDialog.title = "Hapus stiker?";
            deleteDialog.message = "Stiker ini akan dihapus dari paket \"" + pack.title + "\".";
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
