pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// Emoji, GIFs and stickers under the composer. The conversation keeps the open tab; a page
// starts loading the first time its tab shows and is then kept, so its search, scroll and
// loaded library survive switching tabs, and a tab never opened asks the server for nothing.
Rectangle {
    id: root

    required property ConversationScreenState conv
    // "emoji", "gif" or "sticker".
    property string tab: "emoji"
    property var visited: ({})

    signal emojiPicked(string emoji)
    // The emoji picker's backspace key.
    signal emojiBackspace
    signal tabRequested(string tab)
    signal searchFocusChanged(bool focused)

    function select(next: string) {
        if (next === root.tab)
            return;
        // Leaving the GIF tab lets go of its search field.
        if (root.tab === "gif")
            root.forceActiveFocus();
        root.tabRequested(next);
        ExpressionTabs.rememberTab(next);
    }

    objectName: "expressionPanel"
    color: VeltoColors.surface
    onTabChanged: {
        const v = root.visited;
        v[root.tab] = true;
        root.visited = v;
    }
    Component.onCompleted: root.tabChanged()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: ["emoji", "gif", "sticker"].indexOf(root.tab)

            EmojiPicker {
                objectName: "emojiRow"
                forComposer: true
                user: root.conv.myId
                onPicked: emoji => root.emojiPicked(emoji)
                onBackspace: root.emojiBackspace()
                onVisibleChanged: if (visible)
                    reset()
            }
            // The GIF and sticker pages start loading only once their tab was shown.
            GifPane {
                conv: root.visited["gif"] === true ? root.conv : null
                onSearchFocusChanged: focused => root.searchFocusChanged(focused)
            }
            StickerBrowser {
                conv: root.visited["sticker"] === true ? root.conv : null
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: VeltoColors.line
        }
        Row {
            objectName: "expressionTabs"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 45
            spacing: Theme.spaceM

            Repeater {
                model: [
                    {
                        "tab": "emoji",
                        "glyph": "sentiment_satisfied",
                        "label": "Emoji"
                    },
                    {
                        "tab": "gif",
                        "glyph": "gif_box",
                        "label": "GIF"
                    },
                    {
                        "tab": "sticker",
                        "glyph": "sticky_note_2",
                        "label": "Stiker"
                    }
                ]

                AbstractButton {
                    id: tabButton

                    required property var modelData
                    readonly property bool selected: root.tab === modelData.tab

                    objectName: "expressionTab_" + modelData.tab
                    anchors.verticalCenter: parent.verticalCenter
                    implicitWidth: 52
                    implicitHeight: 34
                    checkable: false
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.selected: selected
                    ToolTip.visible: hovered
                    ToolTip.text: modelData.label
                    onClicked: root.select(modelData.tab)

                    background: Rectangle {
                        radius: Theme.radiusSmall
                        color: tabButton.selected ? VeltoColors.tint(VeltoColors.accentChat) : Theme.transparent

                        Behavior on color {
                            ColorAnimation {
                                duration: Motion.reduced ? 0 : 140
                            }
                        }
                    }
                    contentItem: Label {
                        text: tabButton.modelData.glyph
                        textFormat: Text.PlainText
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIcon
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        color: tabButton.selected ? VeltoColors.accentChat : VeltoColors.muted
                    }
                }
            }
        }
    }
}
