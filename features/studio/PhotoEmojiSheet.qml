pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The emoji editor: the search bar on top, the grid, the category bar below it, and the skin
// tones; emoji are drawn with the colour emoji font.
Popup {
    id: root

    required property var studio
    // The open category: 0 "Terakhir", then the table's.
    property int category: 1
    property int tone: 0
    readonly property var shown: search.text.trim().length > 0 ? table.search(search.text, root.tone) : table.emoji(root.category, root.tone)

    function openSheet() {
        search.text = "";
        root.category = table.recent.length > 0 ? 0 : 1;
        root.open();
    }

    objectName: "photoStudioEmojiSheet"
    anchors.centerIn: parent
    width: Math.min(parent.width - 32, 460)
    height: Math.min(parent.height - 48, 460)
    modal: true
    Overlay.modal: Rectangle {
        color: Theme.fade(Theme.studioBlack, 0.54)
    }
    padding: 12
    background: Rectangle {
        radius: 16
        color: Theme.studioSurface
    }

    StudioEmoji {
        id: table
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true

            Label {
                text: "Emoji"
                color: Theme.studioInk
                font: Theme.studioTitle
                Layout.fillWidth: true
            }
            Repeater {
                model: table.toneSamples()

                delegate: AbstractButton {
                    id: toneButton

                    required property string modelData
                    required property int index
                    // The tree tells the tone in use: in a category without emoji that take a
                    // tone, the ring is all a press changes.
                    readonly property bool chosen: root.tone === toneButton.index

                    objectName: "photoStudioEmojiTone" + toneButton.index
                    implicitWidth: 30
                    implicitHeight: 30
                    Accessible.role: Accessible.Button
                    Accessible.name: toneButton.index === 0 ? "Warna kulit bawaan" : "Warna kulit " + toneButton.index
                    onClicked: root.tone = toneButton.index
                    background: Rectangle {
                        radius: 15
                        color: toneButton.chosen ? Theme.studioSelected : Theme.transparent
                        border.color: toneButton.chosen ? Theme.studioAccent : Theme.transparent
                    }
                    contentItem: Text {
                        text: toneButton.modelData
                        textFormat: Text.PlainText
                        font: Theme.emoji(18)
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
        TextField {
            id: search

            objectName: "photoStudioEmojiSearch"
            Layout.fillWidth: true
            placeholderText: "Cari"
            placeholderTextColor: Theme.studioInkSoft
            Accessible.name: "Cari"
            color: Theme.studioWhite
        }
        GridView {
            id: grid

            // Its place in the tree cuts the emoji it scrolled out of sight: placed where they
            // stand, under the category bar, a click meant for one lands on a category.
            Accessible.role: Accessible.List
            Accessible.name: "Emoji"
            objectName: "photoStudioEmojiGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            cellWidth: Math.floor(width / Math.max(1, Math.floor(width / 46)))
            cellHeight: 46
            clip: true
            model: root.shown
            delegate: AbstractButton {
                id: cell

                required property string modelData

                width: grid.cellWidth
                height: grid.cellHeight
                Accessible.role: Accessible.Button
                Accessible.name: cell.modelData
                onClicked: {
                    table.use(cell.modelData);
                    root.studio.editor.addEmoji(cell.modelData);
                    root.close();
                }
                background: Rectangle {
                    radius: 10
                    color: cell.hovered ? Theme.studioHover : Theme.transparent
                }
                contentItem: Text {
                    text: cell.modelData
                    textFormat: Text.PlainText
                    font: Theme.studioEmoji
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: grid.count === 0
            horizontalAlignment: Text.AlignHCenter
            text: search.text.trim().length > 0 ? "Tidak ada emoji yang cocok." : "Belum ada emoji yang dipakai."
            textFormat: Text.PlainText
            color: Theme.studioInkSoft
        }
        RowLayout {
            objectName: "photoStudioEmojiCategories"
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                model: table.categories

                delegate: AbstractButton {
                    id: tab

                    required property var modelData
                    required property int index
                    // The open category, as its tint shows it (none while a search lists its
                    // finds); the tree reads it from here, the toolkit's own check state being
                    // the button's.
                    readonly property bool chosen: root.category === tab.index && search.text.trim().length === 0

                    objectName: "photoStudioEmojiCategory" + tab.index
                    Layout.fillWidth: true
                    implicitHeight: 40
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tab.modelData.name
                    ToolTip.visible: hovered
                    ToolTip.text: tab.modelData.name
                    onClicked: {
                        search.text = "";
                        root.category = tab.index;
                        grid.positionViewAtBeginning();
                    }
                    contentItem: KitIcon {
                        glyph: tab.modelData.icon
                        size: 20
                        tone: tab.chosen ? Theme.studioAccent : Theme.studioInkSoft
                    }
                    background: Rectangle {
                        color: Theme.transparent
                    }
                }
            }
        }
    }
}
