pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// "Kelola stiker": three actions on top (a sticker from a photo, an archive import, a new pack),
// the limits, then the packs in sections; it follows every change of the library.
Rectangle {
    id: root

    // The router's description of this page (it takes no arguments).
    property var route: ({})

    objectName: "stickerManagerScreen"
    color: VeltoColors.paper

    StickerManagerState {
        id: manager
    }
    StickerActions {
        id: actions
    }
    StickerActionDialogs {
        id: dialogs

        actions: actions
    }
    Component.onCompleted: manager.init()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BigAppBar {
            Layout.fillWidth: true
            title: "Kelola stiker"
            canGoBack: true
            onBack: actions.closePage()
        }
        // Runs while a new pack is made; its room stays, so the list does not jump.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 2

            ProgressBar {
                objectName: "stickerManagerBusy"
                anchors.fill: parent
                visible: actions.busy
                indeterminate: true
                Accessible.name: "Memproses"
            }
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            rowCount: 4
            visible: !manager.hasLibrary && manager.error === ""
        }
        Flickable {
            id: errorPage

            objectName: "stickerManagerError"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !manager.hasLibrary && manager.error !== ""
            clip: true
            contentWidth: width
            contentHeight: height
            boundsBehavior: Flickable.DragOverBounds

            PullToRefresh {
                target: errorPage
                running: manager.refreshing
                onTriggered: manager.refresh()
            }
            ErrorState {
                width: errorPage.width
                height: errorPage.height
                error: manager.error
                defaultTitle: "Gagal memuat stiker"
                canRetry: true
                onRetry: manager.refresh()
            }
        }
        Flickable {
            id: page

            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: manager.hasLibrary
            clip: true
            contentHeight: body.implicitHeight + 2 * Theme.spaceL
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {
            }

            PullToRefresh {
                target: page
                running: manager.refreshing
                onTriggered: manager.refresh()
            }

            ColumnLayout {
                id: body

                x: Theme.spaceL
                y: Theme.spaceL
                width: Math.min(page.width - 2 * Theme.spaceL, 720)
                spacing: Theme.spaceM

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Repeater {
                        model: [
                            {
                                "glyph": "auto_awesome",
                                "label": "Buat stiker",
                                "key": "studio"
                            },
                            {
                                "glyph": "download",
                                "label": "Impor dari WhatsApp",
                                "key": "import"
                            },
                            {
                                "glyph": "create_new_folder",
                                "label": "Paket baru",
                                "key": "pack"
                            }
                        ]

                        StickerActionCard {
                            required property var modelData

                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.fillHeight: true
                            glyph: modelData.glyph
                            label: modelData.label
                            onTapped: {
                                if (modelData.key === "studio")
                                    dialogs.askStudio("");
                                else if (modelData.key === "import")
                                    VeltoOneAppState.router.push("/chat/stickers/import", {});
                                else
                                    actions.newPack();
                            }
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: manager.limits
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.captionRegular
                }
                Repeater {
                    model: manager.sections

                    ColumnLayout {
                        id: section

                        required property var modelData

                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        SectionTitle {
                            Layout.fillWidth: true
                            title: section.modelData.title
                        }
                        Label {
                            Layout.fillWidth: true
                            visible: section.modelData.packs.length === 0
                            text: section.modelData.empty
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: VeltoColors.muted
                            font: Theme.bodyMedium
                        }
                        Repeater {
                            model: section.modelData.packs

                            StickerPackTile {
                                required property var modelData

                                Layout.fillWidth: true
                                pack: modelData
                                onOpened: actions.openPack(modelData.id)
                                onActionChosen: key => {
                                    if (key === "studio")
                                        dialogs.askStudio(modelData.id);
                                    else
                                        actions.packAction(key, modelData.id);
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
