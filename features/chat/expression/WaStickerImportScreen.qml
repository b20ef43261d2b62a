import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// "/chat/stickers/import": WebP stickers from files shared into the program (the route's extra
// "paths") or from a folder picked once and later only re-read, as a grid to choose from; the
// chosen ones go into the user's packs.
Rectangle {
    id: root

    // The router's description of this page; args.extra.paths: the shared files.
    property var route: ({})
    readonly property var extra: (root.route.args ?? {}).extra
    readonly property bool showGrid: importer.candidateCount > 0 || importer.scanning || importer.hasFolder || importer.shared

    // While the upload runs the page stays: leaving would hide what is still being sent.
    function leave() {
        if (importer.importing)
            VeltoOneAppState.showToast("Tunggu sampai unggahan selesai", false);
        else
            actions.closePage();
    }

    objectName: "waStickerImportScreen"
    color: VeltoColors.paper

    WaStickerImportState {
        id: importer

        sharedFiles: root.extra && root.extra.paths ? root.extra.paths : []
        onTargetRequested: request => targetSheet.ask(request)
        onFinished: actions.closePage()
    }
    StickerActions {
        id: actions
    }
    StickerActionDialogs {
        id: dialogs

        actions: actions
    }
    Component.onCompleted: importer.start()
    Component.onDestruction: importer.close()
    Keys.onEscapePressed: root.leave()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        BigAppBar {
            Layout.fillWidth: true
            title: importer.shared ? "Stiker dibagikan" : "Impor dari WhatsApp"
            canGoBack: true
            onBack: root.leave()

            RoundIconButton {
                visible: !importer.shared && importer.hasFolder
                enabled: !importer.scanning && !importer.importing
                glyph: "sync"
                fill: Theme.transparent
                tooltip: "Sinkronkan"
                onClicked: importer.sync()
            }
            RoundIconButton {
                id: folderMenuButton

                visible: !importer.shared && importer.hasFolder
                glyph: "more_vert"
                fill: Theme.transparent
                tooltip: "Menu lainnya"
                onClicked: folderMenu.popupUnder(folderMenuButton)

                KitMenu {
                    id: folderMenu

                    entries: [{
                            "action": "whatsapp",
                            "glyph": "folder_open",
                            "label": "Pilih ulang folder WhatsApp"
                        }, {
                            "action": "w4b",
                            "glyph": "business_center",
                            "label": "Folder WhatsApp Business"
                        }, {
                            "action": "forget",
                            "glyph": "folder_off",
                            "label": "Lupakan folder"
                        }]
                    onFinished: value => {
                        if (value === "forget")
                            importer.forget();
                        else if (value !== undefined)
                            importer.pick(value);
                    }
                }
            }
        }
        ProgressBar {
            Layout.fillWidth: true
            Layout.preferredHeight: 3
            visible: importer.scanning || importer.importing || actions.busy
            indeterminate: importer.progress < 0
            value: Math.max(0, importer.progress)
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignCenter
            Layout.fillHeight: true
            visible: !importer.ready
            running: visible
        }
        WaStickerImportIntro {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: importer.ready && !root.showGrid
            error: importer.error
            onPickFolder: waApp => importer.pick(waApp)
            onPickFiles: actions.importStickers()
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: importer.ready && root.showGrid
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                Layout.topMargin: Theme.spaceM
                spacing: Theme.spaceS

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2

                    Label {
                        Layout.fillWidth: true
                        text: importer.heading
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.titleMediumBold
                        color: VeltoColors.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: importer.subheading
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                    }
                }
                KitChip {
                    visible: importer.importedCount > 0
                    text: "Sembunyikan yang sudah ada"
                    chosen: importer.hideImported
                    onClicked: importer.hideImported = !importer.hideImported
                }
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceL
                Layout.rightMargin: Theme.spaceL
                visible: importer.error !== ""
                text: importer.error
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.weight: Font.DemiBold
                color: VeltoColors.bad
            }
            GridView {
                id: grid

                readonly property int columns: Math.max(1, Math.ceil((grid.width - 2 * Theme.spaceM) / 102))

                objectName: "waStickerGrid"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: Theme.spaceM
                Layout.rightMargin: Theme.spaceM
                visible: importer.visible.length > 0
                clip: true
                cellWidth: Math.floor(grid.width / grid.columns)
                cellHeight: grid.cellWidth
                boundsBehavior: Flickable.DragOverBounds
                model: importer.visible
                onDragEnded: if (grid.contentY < -64 && !importer.shared && importer.hasFolder)
                    importer.sync()
                delegate: WaStickerTile {
                    required property var modelData

                    width: grid.cellWidth
                    height: grid.cellHeight
                    sticker: modelData
                    selected: importer.selection >= 0 && importer.isSelected(modelData.hash)
                    enabled: !importer.importing
                    onToggled: importer.toggle(modelData.hash)
                }
            }
            BusyIndicator {
                Layout.alignment: Qt.AlignCenter
                Layout.fillHeight: true
                visible: importer.visible.length === 0 && importer.scanning
                running: visible
            }
            EmptyNote {
                Layout.fillWidth: true
                Layout.margins: Theme.spaceL
                Layout.alignment: Qt.AlignTop
                visible: importer.visible.length === 0 && !importer.scanning
                glyph: "check_circle"
                title: importer.candidateCount > 0 ? "Semua stiker sudah diimpor" : "Tidak ada stiker"
                message: importer.candidateCount > 0 ? "Stiker baru dari WhatsApp akan muncul di sini saat Anda menekan Sinkronkan." : (importer.shared ? "Berkas yang dibagikan bukan stiker WebP yang sah." : "Folder ini belum berisi stiker .webp. Pastikan memilih folder \"WhatsApp Stickers\".")
                actionControl: importer.shared ? null : otherFolder
            }
            Item {
                Layout.fillHeight: true
                visible: importer.visible.length === 0 && !importer.scanning
            }
            Component {
                id: otherFolder

                KitButton {
                    glyph: "folder"
                    text: "Pilih folder lain"
                    onClicked: importer.pick("whatsapp")
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: bar.implicitHeight + 2 * Theme.spaceS
            visible: importer.ready && importer.candidateCount > 0
            color: VeltoColors.surface

            Rectangle {
                width: parent.width
                height: 1
                color: VeltoColors.lineSoft
            }
            RowLayout {
                id: bar

                anchors.fill: parent
                anchors.leftMargin: Theme.spaceL
                anchors.rightMargin: Theme.spaceL
                spacing: Theme.spaceS

                KitButton {
                    glyph: importer.allSelected ? "deselect" : "select_all"
                    text: importer.allSelected ? "Batal pilih" : "Pilih semua"
                    enabled: !importer.importing && importer.visible.length > 0
                    onClicked: importer.toggleAll()
                }
                Item {
                    Layout.fillWidth: true
                }
                KitButton {
                    objectName: "waStickerImportButton"
                    Layout.minimumHeight: 48
                    glyph: "done"
                    busy: importer.importing
                    text: importer.importLabel
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    enabled: importer.selectedCount > 0 && !importer.importing && !importer.scanning
                    onClicked: importer.importSelected()
                }
            }
        }
    }
    WaStickerTargetSheet {
        id: targetSheet

        parent: Overlay.overlay
        onChosen: target => importer.answerTarget(target)
    }
}
