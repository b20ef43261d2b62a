pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// Any emoji: a bar of categories on top, the recently used ones first, and the chosen
// category's emoji in ten columns below. A pick becomes the user's newest recent emoji. Under the
// composer the bar ends with a backspace key, the picker opens on the recent emoji (their empty
// note while there are none), and pressing and holding an emoji that takes a skin tone offers
// its five tones.
Item {
    id: root

    // The chat user whose recent emoji are shown and kept.
    property string user
    // The picker writes into the composer's text (rather than choosing a reaction).
    property bool forComposer: false
    // The open category: 0 the recent emoji, then the table's categories.
    property int current: 0
    // The bar: the recent emoji, then the table's categories. The recent list itself stays out
    // of it, so that a pick does not rebuild the bar or move the grid of another category.
    readonly property var tabs: [
        {
            "name": "Terbaru",
            "icon": "schedule"
        }
    ].concat(ChatEmoji.categories)

    signal picked(string emoji)
    // The backspace key: the composer deletes the character before its cursor.
    signal backspace

    // Under the composer it opens on the recent emoji; otherwise on them when there are any,
    // else on the first category.
    function reset() {
        root.current = root.forComposer || recents.items.length > 0 ? 0 : 1;
        tones.close();
        grid.positionViewAtBeginning();
    }
    function choose(emoji: string) {
        recents.remember(emoji);
        root.picked(emoji);
    }

    objectName: "emojiPickerPanel"
    Component.onCompleted: root.reset()

    EmojiRecents {
        id: recents

        user: root.user
    }
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "emojiCategories"
            Layout.fillWidth: true
            spacing: 0

            Repeater {
                id: categoryTabs

                model: root.tabs

                KitToolButton {
                    id: tab

                    required property var modelData
                    required property int index
                    readonly property bool selected: root.current === tab.index

                    objectName: "emojiCategory" + tab.index
                    Layout.fillWidth: true
                    implicitHeight: 46
                    focusPolicy: Qt.NoFocus
                    ToolTip.visible: hovered
                    ToolTip.text: tab.modelData.name
                    Accessible.name: tab.modelData.name
                    Accessible.role: Accessible.PageTab
                    Accessible.checked: tab.selected
                    onClicked: {
                        root.current = tab.index;
                        grid.positionViewAtBeginning();
                    }

                    contentItem: KitIcon {
                        glyph: tab.modelData.icon
                        size: Theme.sizeIconSmall
                        tone: tab.selected ? VeltoTheme.brandOrange : VeltoColors.muted
                    }
                }
            }
            KitToolButton {
                objectName: "emojiBackspace"
                visible: root.forComposer
                Layout.fillWidth: true
                implicitHeight: 46
                focusPolicy: Qt.NoFocus
                autoRepeat: true
                ToolTip.visible: hovered
                ToolTip.text: "Hapus"
                Accessible.name: "Hapus"
                onClicked: root.backspace()

                contentItem: KitIcon {
                    glyph: "backspace"
                    size: Theme.sizeIconSmall
                    tone: VeltoColors.muted
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            // Under the composer, the same line as above the panel's tabs.
            color: root.forComposer ? VeltoColors.line : VeltoColors.lineSoft

            // The indicator under the open category slides to the category chosen.
            Rectangle {
                readonly property Item under: categoryTabs.count > 0 ? categoryTabs.itemAt(root.current) : null

                objectName: "emojiCategoryIndicator"
                visible: under !== null
                x: under ? under.x + under.width * 0.2 : 0
                y: -height
                width: under ? under.width * 0.6 : 0
                height: 2
                radius: 1
                color: VeltoTheme.brandOrange

                Behavior on x {
                    NumberAnimation {
                        duration: Motion.reduced ? 0 : 300
                    }
                }
            }
        }
        GridView {
            id: grid

            objectName: "emojiGrid"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !recentEmpty.visible
            clip: true
            cellWidth: width / 10
            cellHeight: Math.min(44, Math.max(32, cellWidth))
            model: root.current === 0 ? recents.items : (root.tabs[root.current]?.emoji ?? [])
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            delegate: AbstractButton {
                id: cell

                required property string modelData
                readonly property var toneForms: root.forComposer ? ChatEmoji.skinTones(cell.modelData) : []

                width: GridView.view.cellWidth
                height: GridView.view.cellHeight
                // The composer's input keeps the focus while emoji are picked into it.
                focusPolicy: Qt.NoFocus
                Accessible.name: cell.modelData
                onClicked: root.choose(cell.modelData)
                onPressAndHold: {
                    if (!root.forComposer || cell.toneForms.length === 0)
                        return;
                    tones.forms = [cell.modelData].concat(cell.toneForms);
                    const at = cell.mapToItem(root, 0, 0);
                    tones.x = Math.max(0, Math.min(root.width - tones.width, at.x + (cell.width - tones.width) / 2));
                    tones.y = Math.max(0, at.y - tones.height);
                    tones.open();
                }

                background: Rectangle {
                    radius: Theme.radiusTag
                    color: cell.hovered ? VeltoColors.surface2 : Theme.transparent
                }
                contentItem: Text {
                    text: cell.modelData
                    textFormat: Text.PlainText
                    font.family: Theme.emojiFamily
                    // Drawn up to 28 units, smaller when the cells are narrow.
                    font.pixelSize: Math.min(28, cell.height * 0.62)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
        Label {
            id: recentEmpty

            objectName: "emojiRecentEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.current === 0 && recents.items.length === 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "Belum ada emoji yang baru dipakai"
            color: VeltoColors.muted
        }
    }
    // The skin tones of the held emoji: its own form, then the five tones.
    Popup {
        id: tones

        property var forms: []

        objectName: "emojiTones"
        padding: Theme.spaceXs
        focus: false
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

        background: Rectangle {
            radius: Theme.radiusControl
            color: VeltoColors.surface2
            border.width: Theme.sizeHairline
            border.color: VeltoColors.line
        }
        contentItem: Row {
            Repeater {
                model: tones.forms

                AbstractButton {
                    id: tone

                    required property string modelData
                    required property int index

                    objectName: "emojiTone" + tone.index
                    width: 40
                    height: 40
                    focusPolicy: Qt.NoFocus
                    Accessible.name: tone.modelData
                    onClicked: {
                        tones.close();
                        root.choose(tone.modelData);
                    }

                    background: Rectangle {
                        radius: Theme.radiusTag
                        color: tone.hovered ? VeltoColors.paper2 : Theme.transparent
                    }
                    contentItem: Text {
                        text: tone.modelData
                        textFormat: Text.PlainText
                        font: Theme.studioEmoji
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
            }
        }
    }
}
