import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The chat list's app bar: the title or the search field, the polling notice, the feed and
// search buttons and the menu.
Rectangle {
    id: root

    required property ChatScreenState chatState

    // The menu asks for a page of the chat shown above the whole window.
    signal pageRequested(string page)

    implicitHeight: 60
    color: VeltoColors.surface

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceS
        spacing: Theme.spaceXs

        Label {
            objectName: "chatTitle"
            Layout.fillWidth: true
            visible: !root.chatState.searching
            text: "Pesan"
            textFormat: Text.PlainText
            color: VeltoColors.text
            font.pointSize: Theme.appBarTitle.pointSize
            font.weight: Font.Bold
        }
        TextField {
            id: searchField

            objectName: "chatSearchField"
            Layout.fillWidth: true
            visible: root.chatState.searching
            placeholderText: "Cari nama atau isi pesan…"
            text: root.chatState.searchText
            onTextEdited: root.chatState.searchText = searchField.text
            onVisibleChanged: {
                if (searchField.visible)
                    searchField.forceActiveFocus();
            }
            // Escape closes the search here, as its close button does, instead of reaching the
            // window's back, which would close the conversation beside the list.
            Keys.onEscapePressed: {
                root.chatState.searching = false;
                searchToggle.forceActiveFocus();
            }
        }
        KitIcon {
            objectName: "pollingNotice"
            visible: root.chatState.polling
            glyph: "sync"
            size: Theme.sizeIconSmall
            tone: VeltoColors.muted
            Accessible.ignored: false
            Accessible.name: "Mode penyegaran berkala"

            HoverHandler {
                id: pollingHover
            }
            ToolTip.visible: pollingHover.hovered
            ToolTip.text: "Mode penyegaran berkala"
        }
        KitToolButton {
            visible: !root.chatState.searching
            font.family: Theme.iconFamily
            font.pointSize: Theme.sizeIcon * 0.75
            text: "dynamic_feed"
            ToolTip.visible: hovered
            ToolTip.text: "Komunitas (Feed & Reels)"
            Accessible.name: "Komunitas (Feed & Reels)"
            onClicked: root.chatState.go("/social")
        }
        KitToolButton {
            id: searchToggle

            objectName: "searchToggle"
            font.family: Theme.iconFamily
            font.pointSize: Theme.sizeIcon * 0.75
            text: root.chatState.searching ? "close" : "search"
            ToolTip.visible: hovered
            ToolTip.text: root.chatState.searching ? "Tutup pencarian" : "Cari"
            Accessible.name: ToolTip.text
            onClicked: root.chatState.searching = !root.chatState.searching
        }
        KitToolButton {
            id: menuButton

            objectName: "chatMenuButton"
            font.family: Theme.iconFamily
            font.pointSize: Theme.sizeIcon * 0.75
            text: "more_vert"
            // Not over its own open menu.
            ToolTip.visible: hovered && !menu.visible
            ToolTip.text: "Menu lainnya"
            Accessible.name: "Menu lainnya"
            onClicked: menu.popupUnder(menuButton)

            KitMenu {
                id: menu

                objectName: "chatMenu"
                entries: [
                    {
                        "action": "group",
                        "glyph": "group_add",
                        "label": "Grup baru"
                    },
                    {
                        "action": "ai",
                        "glyph": "auto_awesome",
                        "label": "Tanya Velto AI"
                    },
                    {
                        "action": "stories",
                        "glyph": "amp_stories",
                        "label": "Story"
                    },
                    {
                        "action": "social",
                        "glyph": "forum",
                        "label": "Komunitas (Feed)"
                    },
                    {
                        "action": "reels",
                        "glyph": "movie",
                        "label": "Reels"
                    },
                    {
                        "action": "calls",
                        "glyph": "call",
                        "label": "Riwayat panggilan"
                    },
                    {
                        "divider": true
                    },
                    {
                        "action": "profile",
                        "glyph": "account_circle",
                        "label": "Profil VeChat"
                    },
                    {
                        "action": "appearance",
                        "glyph": "palette",
                        "label": "Tampilan chat"
                    }
                ]
                onFinished: value => {
                    if (value === "group")
                        root.chatState.go("/chat/new?group=1");
                    else if (value === "ai")
                        root.chatState.openAi();
                    else if (value === "stories")
                        root.chatState.go("/chat/stories");
                    else if (value === "social")
                        root.chatState.go("/social");
                    else if (value === "reels")
                        root.chatState.go("/social/reels");
                    else if (value === "calls")
                        root.chatState.go("/chat/calls");
                    else if (value === "profile" || value === "appearance")
                        root.pageRequested(value);
                }
            }
        }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: VeltoColors.lineSoft
    }
}
