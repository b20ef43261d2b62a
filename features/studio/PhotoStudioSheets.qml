import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The studio's sheets: the text and emoji editors, a sticker and the export quality.
Item {
    id: root

    required property var studio
    property color paintColor: Theme.studioWhite
    readonly property var palette: PhotoStudio.palette

    function openText() {
        textSheet.openNew();
    }
    function editText(index) {
        textSheet.openEdit(index);
    }
    function openEmoji() {
        emojiSheet.openSheet();
    }
    function openStickers() {
        // The user's library first, when the program has one to offer.
        stickerSheet.labels = library.browser.toString() === "";
        stickerSheet.open();
    }
    function openQuality() {
        qualitySheet.open();
    }

    PhotoTextSheet {
        id: textSheet

        parent: root
        studio: root.studio
        palette: root.palette
    }
    PhotoEmojiSheet {
        id: emojiSheet

        parent: root
        studio: root.studio
    }
    Popup {
        id: stickerSheet

        objectName: "photoStudioStickerSheet"
        parent: root
        x: (root.width - width) / 2
        y: root.height - height
        width: Math.min(root.width, 640)
        // Within the window whatever its height: at least 360 only where that fits.
        height: Math.min(root.height - 48 > 0 ? root.height - 48 : root.height, Math.max(360, root.height * 0.7))
        modal: true
        Overlay.modal: Rectangle {
            color: Theme.fade(Theme.studioBlack, 0.54)
        }
        padding: 16
        // Closed while a sticker is on its way: it is not put on the photo afterwards.
        onClosed: library.drop()
        background: Rectangle {
            radius: 16
            color: VeltoColors.surface
        }

        // The page shown: false = the user's sticker library, true = the labels.
        property bool labels: false

        StudioStickers {
            id: library

            onPlaced: stickerSheet.close()
            onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        }
        ColumnLayout {
            anchors.fill: parent
            spacing: 12

            SegmentedControl {
                Layout.fillWidth: true
                visible: library.browser.toString() !== ""
                options: [
                    {
                        "value": false,
                        "label": "Stiker",
                        "glyph": "sticky_note_2"
                    },
                    {
                        "value": true,
                        "label": "Label VELTO",
                        "glyph": "label"
                    }
                ]
                value: stickerSheet.labels
                onSelected: value => stickerSheet.labels = value
            }
            Label {
                visible: library.browser.toString() === ""
                text: "Label VELTO"
                font.weight: Font.DemiBold
                color: VeltoColors.text
            }
            Loader {
                id: libraryPage

                objectName: "photoStudioStickerLibrary"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !stickerSheet.labels
                active: stickerSheet.opened && !stickerSheet.labels && library.browser.toString() !== ""
                source: library.browser
            }
            Connections {
                target: libraryPage.item
                ignoreUnknownSignals: true

                function onPicked(payload: var) {
                    library.pick(root.studio.editor, payload);
                }
            }
            GridView {
                id: labelGrid

                // Its place in the tree cuts the labels it scrolled out of sight.
                Accessible.role: Accessible.List
                Accessible.name: "Label VELTO"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: stickerSheet.labels
                clip: true
                // 14 between the cells both ways and each cell 2.4 times as wide as high: the
                // gap between the columns is taken half from each, none at the sheet's edge.
                cellWidth: width / 2
                cellHeight: (cellWidth - 7) / 2.4 + 14
                model: ["VELTO", "Mantap!", "Selesai", "On site", "Rapat", "Progres", "Terima kasih", "K3 Aman", "Serah terima", "Baru"]
                delegate: Item {
                    id: labelCell

                    required property string modelData
                    required property int index

                    width: labelGrid.cellWidth
                    height: labelGrid.cellHeight

                    AbstractButton {
                        x: labelCell.index % 2 === 0 ? 0 : 7
                        width: labelGrid.cellWidth - 7
                        height: labelGrid.cellHeight - 14
                        objectName: "photoStudioLabel-" + labelCell.modelData
                        Accessible.role: Accessible.Button
                        Accessible.name: "Label " + labelCell.modelData
                        onClicked: {
                            root.studio.editor.addLabelSticker(labelCell.index);
                            stickerSheet.close();
                        }
                        contentItem: LabelStickerView {
                            index: labelCell.index
                        }
                    }
                }
            }
        }
        // While a picked sticker is fetched.
        Rectangle {
            anchors.fill: parent
            visible: library.loading
            color: Theme.fade(Theme.studioBlack, 0.26)

            BusyIndicator {
                anchors.centerIn: parent
                running: library.loading
                Accessible.name: "Memuat stiker"
            }
        }
    }
    Popup {
        id: qualitySheet

        objectName: "photoStudioQualitySheet"
        parent: root
        x: (root.width - width) / 2
        y: root.height - height
        width: Math.min(root.width, 560)
        // The choices are made after the sheet took its size: follow the list's height, else
        // only the title shows and nothing can be chosen.
        height: qualityList.height + topPadding + bottomPadding
        modal: true
        Overlay.modal: Rectangle {
            color: Theme.fade(Theme.studioBlack, 0.54)
        }
        padding: 16
        background: Rectangle {
            radius: 16
            color: Theme.studioSurface
        }

        Column {
            id: qualityList

            width: parent.width
            spacing: 4

            Label {
                text: "Kualitas ekspor"
                color: Theme.studioInk
                font: Theme.studioTitle
                bottomPadding: 8
            }
            Repeater {
                model: root.studio.qualities

                delegate: KitItemDelegate {
                    required property var modelData

                    width: parent.width
                    objectName: "photoStudioQuality-" + modelData.id
                    Accessible.name: modelData.label
                    onClicked: {
                        qualitySheet.close();
                        root.studio.chooseQuality(modelData.id);
                    }
                    contentItem: RowLayout {
                        spacing: 12

                        KitIcon {
                            glyph: modelData.png ? "image" : "photo_size_select_large"
                            tone: modelData.current ? Theme.studioAccent : Theme.studioInk
                        }
                        Column {
                            Layout.fillWidth: true

                            Label {
                                text: modelData.label
                                textFormat: Text.PlainText
                                color: Theme.studioInk
                                font.weight: Font.DemiBold
                            }
                            Label {
                                width: parent.width
                                text: modelData.description
                                textFormat: Text.PlainText
                                color: Theme.studioInkSoft
                                wrapMode: Text.WordWrap
                            }
                        }
                        KitIcon {
                            visible: modelData.current
                            glyph: "check"
                            tone: Theme.studioAccent
                        }
                    }
                }
            }
        }
    }
}
