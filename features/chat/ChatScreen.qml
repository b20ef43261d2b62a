import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The list's head and foot are made by the list outside the page's own context, where Qt 6.4
// refuses a bound component: the page's components stay unbound and reach its ids by name.
// qmllint disable unqualified

// The chat list ("/chat"): the app bar with search and menu, the filter chips, the
// conversations, message hits of the search, and the new-chat button.
Rectangle {
    id: root

    // The router's description of this page (the screen takes no arguments).
    property var route: ({})

    // The stories strip, which scrolls with the list as its head (made with the list).
    property StatusStrip strip: null
    function reloadStrip() {
        if (root.strip)
            root.strip.reload();
    }

    objectName: "chatScreen"
    color: VeltoColors.paper

    ChatScreenState {
        id: chatState

        objectName: "chatState"
        shown: root.visible
        onMuteHoursRequested: conversationId => {
            muteSheet.conversationId = conversationId;
            muteSheet.open();
        }
        onStoriesChanged: root.reloadStrip()
    }
    Component.onCompleted: chatState.init()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ChatScreenBar {
            Layout.fillWidth: true
            chatState: chatState
            onPageRequested: page => {
                if (page === "appearance")
                    fullPage.show("ChatAppearanceScreen.qml");
                else if (page === "profile")
                    fullPage.show("MyChatProfileScreen.qml");
            }
        }
        SkeletonList {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: chatState.loading
            rowCount: 9
            Accessible.name: "Memuat percakapan"
        }
        ErrorState {
            objectName: "chatError"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !chatState.loading && chatState.errorText.length > 0 && !chatState.hasConversations
            error: chatState.errorText
            defaultTitle: "Gagal memuat percakapan"
            canRetry: true
            onRetry: chatState.init()
        }
        ListView {
            id: list

            objectName: "chatList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !chatState.loading && (chatState.errorText.length === 0 || chatState.hasConversations)
            clip: true
            // The list runs to the window's foot; after its last row it leaves the floating
            // button's room (and the shell's tab bar), so that the last row's time and unread
            // count scroll clear of the button.
            bottomMargin: ShellInsets.bottom + 88
            boundsBehavior: Flickable.DragOverBounds
            model: chatState.conversations
            // The head grows once the stories have loaded, upwards above the first row: a list
            // still at its top stays at the top of its head.
            property real headTop: 0
            onOriginYChanged: {
                if (!list.moving && Math.abs(list.contentY - list.headTop) < 1)
                    list.contentY = list.originY;
                list.headTop = list.originY;
            }
            // Pulled past the top (the head's top, which lies above the first row).
            onDragEnded: {
                if (list.contentY < list.originY - 80) {
                    chatState.reload();
                    root.reloadStrip();
                }
            }
            // The stories, the filter chips and the empty panel scroll away with the rows.
            header: Column {
                width: list.width

                StatusStrip {
                    id: strip

                    width: parent.width
                    visible: !chatState.searching
                    Component.onCompleted: root.strip = strip
                }
                Flickable {
                    width: parent.width
                    height: chips.implicitHeight + 12
                    visible: !chatState.searching
                    contentWidth: chips.implicitWidth + 32
                    flickableDirection: Flickable.HorizontalFlick
                    clip: true

                    Row {
                        id: chips

                        x: 16
                        y: 6
                        spacing: Theme.spaceS

                        Repeater {
                            model: [
                                {
                                    "value": "all",
                                    "label": "Semua"
                                },
                                {
                                    "value": "unread",
                                    "label": "Belum dibaca"
                                },
                                {
                                    "value": "group",
                                    "label": "Grup"
                                }
                            ]
                            // A chip: dark when chosen, outlined otherwise.
                            delegate: Button {
                                id: chip

                                required property var modelData

                                objectName: "chip-" + modelData.value
                                text: modelData.label
                                checkable: true
                                checked: chatState.filter === modelData.value
                                font: Theme.chip
                                Accessible.role: Accessible.RadioButton
                                onClicked: chatState.filter = modelData.value
                                contentItem: Label {
                                    text: chip.text
                                    textFormat: Text.PlainText
                                    font: Theme.chip
                                    color: chip.checked ? Theme.lightInk : VeltoColors.text
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                                background: Rectangle {
                                    implicitHeight: Theme.sizeChip
                                    radius: Theme.radiusPill
                                    color: chip.checked ? VeltoColors.ink : VeltoColors.surface
                                    border.width: chip.checked ? 0 : Theme.sizeHairline
                                    border.color: VeltoColors.line
                                }
                            }
                        }
                    }
                }
                ChatEmptyPanel {
                    width: parent.width
                    visible: chatState.emptyKind.length > 0
                    kind: chatState.emptyKind
                    onNavigate: location => chatState.go(location)
                }
            }
            // Message hits of the search follow the conversations in the same scroll.
            footer: ChatFoundSection {
                width: list.width
                visible: chatState.found.length > 0
                height: visible ? implicitHeight : 0
                hits: chatState.found
                onOpenHit: index => chatState.openFound(index)
            }
            delegate: ChatListRow {
                onOpened: chatState.open(conversationId)
                onMenuRequested: {
                    conversationSheet.conversationId = conversationId;
                    conversationSheet.items = chatState.menu(conversationId);
                    conversationSheet.open();
                }
                onMenuAskedAt: at => {
                    conversationMenu.conversationId = conversationId;
                    conversationMenu.entries = chatState.menu(conversationId);
                    conversationMenu.popupAt(at.x, at.y);
                }
                onActionRequested: action => chatState.act(conversationId, action)
                onAvatarActionRequested: action => chatState.avatarAction(conversationId, action)
            }
        }
    }

    KitRoundButton {
        id: newChatButton

        objectName: "newChatButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        // Above the shell's tab bar, which narrow windows lay over the page's foot.
        anchors.bottomMargin: Theme.spaceXl + ShellInsets.bottom
        width: 56
        height: 56
        text: "add"
        font.family: Theme.iconFamily
        font.pointSize: Theme.sizeIcon * 0.75
        Material.background: VeltoTheme.brandOrange
        Material.foreground: VeltoTheme.nearBlack
        ToolTip.visible: hovered
        ToolTip.text: "Chat baru"
        Accessible.name: "Chat baru"
        onClicked: chatState.go("/chat/new")
    }

    // The same entries at the pointer, for a right click.
    KitMenu {
        id: conversationMenu

        property string conversationId

        objectName: "conversationMenu"
        onFinished: value => {
            if (value !== undefined)
                chatState.act(conversationMenu.conversationId, value);
        }
    }
    VeltoSheet {
        id: conversationSheet

        property string conversationId
        property var items: []

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                chatState.act(conversationSheet.conversationId, value);
        }

        Repeater {
            model: conversationSheet.items
            delegate: MenuRow {
                required property var modelData

                width: conversationSheet.width
                glyph: modelData.glyph
                title: modelData.label
                subtitle: modelData.subtitle ?? ""
                tappable: true
                onActivated: conversationSheet.closeWith(modelData.action)
            }
        }
    }

    VeltoSheet {
        id: muteSheet

        property string conversationId

        parent: Overlay.overlay
        title: "Bisukan selama"
        onFinished: value => chatState.muteFor(muteSheet.conversationId, value === undefined ? 0 : value)

        Repeater {
            model: [
                {
                    "label": "8 jam",
                    "hours": 8
                },
                {
                    "label": "1 minggu",
                    "hours": 168
                },
                {
                    "label": "Selalu",
                    "hours": 8760
                }
            ]
            delegate: MenuRow {
                required property var modelData

                width: muteSheet.width
                glyph: "notifications_off"
                title: modelData.label
                tappable: true
                onActivated: muteSheet.closeWith(modelData.hours)
            }
        }
    }

    ConversationNotificationsSheet {
        sheet: chatState.notificationSheet
        onDismissed: chatState.closeNotifications()
    }

    ChatFullPage {
        id: fullPage

        // Back from the chat profile, the list shows what changed.
        onPageClosed: page => {
            if (page === "MyChatProfileScreen.qml")
                chatState.reload();
        }
    }
}
