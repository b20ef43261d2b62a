pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// GIF search through the chat server: a search field, the provider row (GIFs or the provider's
// stickers), and a grid that asks for the next page 400 px before its end. A tap sends; a long
// press or a right click sets or clears the favourite mark.
Item {
    id: root

    property ConversationScreenState conv
    // Shown without a conversation (the photo studio's sheet): it searches at once and only
    // hands picks on.
    property bool standalone: false
    readonly property bool stickers: gifs.type === "stickers"
    readonly property bool giphy: gifs.provider === "giphy"

    signal searchFocusChanged(bool focused)
    signal picked(var payload)

    objectName: "gifPane"
    Component.onCompleted: if (root.standalone)
        gifs.start()

    GifSearchState {
        id: gifs

        conv: root.conv
        onPicked: payload => root.picked(payload)
    }
    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceS
        spacing: Theme.spaceXs

        TextField {
            id: search

            objectName: "gifSearch"
            Layout.fillWidth: true
            placeholderText: root.stickers ? "Cari stiker GIPHY" : "Cari GIF"
            leftPadding: 36
            rightPadding: clear.visible ? 36 : 12
            inputMethodHints: Qt.ImhNoPredictiveText
            onTextEdited: gifs.query = text
            onAccepted: gifs.reload()
            onActiveFocusChanged: root.searchFocusChanged(activeFocus)

            Label {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: "search"
                font.family: Theme.iconFamily
                font.pixelSize: Theme.sizeIcon
                color: VeltoColors.muted
            }
            KitToolButton {
                id: clear

                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: search.text !== ""
                text: Theme.iconClose
                font.family: Theme.iconFamily
                ToolTip.visible: hovered
                ToolTip.text: "Hapus pencarian"
                Accessible.name: "Hapus pencarian"
                onClicked: {
                    search.clear();
                    gifs.query = "";
                    gifs.reload();
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Repeater {
                model: root.giphy ? [
                    {
                        "type": "gifs",
                        "label": "GIF"
                    },
                    {
                        "type": "stickers",
                        "label": "Stiker"
                    }
                ] : []

                // The kit's choice chips: dark when selected, outlined otherwise, no check mark.
                AbstractButton {
                    id: chip

                    required property var modelData
                    readonly property bool selected: gifs.type === modelData.type

                    objectName: "gifType_" + modelData.type
                    implicitWidth: chipLabel.implicitWidth + 2 * Theme.spaceM
                    implicitHeight: Theme.sizeChip
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData.label
                    Accessible.checked: selected
                    onClicked: gifs.type = modelData.type

                    contentItem: Label {
                        id: chipLabel

                        text: chip.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.chip
                        color: chip.selected ? Theme.lightInk : VeltoColors.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle {
                        radius: Theme.radiusPill
                        color: chip.selected ? VeltoColors.ink : (chip.hovered ? VeltoColors.paper2 : VeltoColors.surface)
                        border.width: chip.selected ? 0 : Theme.sizeHairline
                        border.color: VeltoColors.line
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                text: root.giphy ? "Didukung oleh GIPHY" : "Didukung oleh Tenor"
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideRight
                font: Theme.micro
                color: VeltoColors.muted
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            readonly property bool hasItems: gifs.items.length > 0

            EmptyNote {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceM, 420)
                visible: !gifs.configured
                glyph: "gif_box"
                title: "GIF belum tersedia"
                message: "Pencarian GIF belum dikonfigurasi di server VeChat."
            }
            Grid {
                anchors.fill: parent
                visible: gifs.configured && !parent.hasItems && gifs.loading
                columns: root.stickers ? 4 : 3
                spacing: 10
                Accessible.name: "Memuat stiker"

                Repeater {
                    model: root.stickers ? 16 : 12

                    Skeleton {
                        width: (parent.width - (parent.columns - 1) * 10) / parent.columns
                        height: width
                        cornerRadius: 14
                    }
                }
            }
            EmptyNote {
                anchors.centerIn: parent
                width: Math.min(parent.width - 2 * Theme.spaceM, 420)
                visible: gifs.configured && !parent.hasItems && !gifs.loading && gifs.error === ""
                glyph: "search_off"
                title: "Tidak ada hasil"
                message: search.text.trim() !== "" ? "Coba kata kunci lain." : "Coba ketik kata kunci, mis. \"terima kasih\"."
            }
            ErrorState {
                anchors.centerIn: parent
                width: parent.width
                visible: gifs.configured && !parent.hasItems && !gifs.loading && gifs.error !== ""
                error: gifs.error
                compact: true
                canRetry: true
                onRetry: gifs.reload()
            }
            GridView {
                id: grid

                readonly property int columns: root.stickers ? 4 : 3

                objectName: "gifGrid"
                anchors.fill: parent
                visible: gifs.configured && parent.hasItems
                clip: true
                cellWidth: width / columns
                cellHeight: cellWidth
                // One cell more for the spinner while another page may come.
                model: gifs.items.length + (gifs.hasMore || gifs.loading ? 1 : 0)
                onContentYChanged: if (contentY + height > contentHeight - 400)
                    gifs.loadMore()
                delegate: Item {
                    id: cell

                    required property int index
                    readonly property var item: index < gifs.items.length ? gifs.items[index] : null

                    width: grid.cellWidth
                    height: grid.cellHeight

                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 22
                        height: 22
                        visible: cell.item === null
                        running: visible
                    }
                    AbstractButton {
                        anchors.fill: parent
                        anchors.margins: 3
                        visible: cell.item !== null
                        Accessible.name: root.stickers ? "Stiker GIPHY" : "GIF"
                        onClicked: gifs.send(cell.index)
                        onPressAndHold: gifs.toggleFavourite(cell.index)

                        contentItem: Item {
                            StickerImage {
                                anchors.fill: parent
                                url: root.stickers && cell.item ? cell.item.picture : ""
                                visible: root.stickers
                            }
                            // GIFs are rounded; the provider's stickers keep their own edges.
                            // A clip cuts square, so where shaders run the corners are masked.
                            Rectangle {
                                id: gifCorners

                                anchors.fill: parent
                                visible: false
                                radius: 10
                            }
                            Rectangle {
                                anchors.fill: parent
                                visible: !root.stickers
                                radius: 10
                                clip: true
                                color: VeltoColors.paper2
                                layer.enabled: visible && GraphicsInfo.api !== GraphicsInfo.Software
                                layer.effect: OpacityMask {
                                    maskSource: gifCorners
                                }

                                StickerImage {
                                    anchors.fill: parent
                                    url: !root.stickers && cell.item ? cell.item.picture : ""
                                    fillMode: Image.PreserveAspectCrop
                                    animated: true
                                }
                            }
                            Label {
                                anchors.top: parent.top
                                anchors.right: parent.right
                                visible: cell.item !== null && cell.item.favourite === true
                                text: "star"
                                font.family: Theme.iconFamily
                                font.pixelSize: Theme.sizeIconTiny
                                color: VeltoColors.warn
                            }
                        }
                        TapHandler {
                            acceptedButtons: Qt.RightButton
                            onTapped: gifs.toggleFavourite(cell.index)
                        }
                    }
                }
            }
        }
    }
}
