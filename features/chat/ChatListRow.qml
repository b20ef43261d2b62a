import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One conversation of the chat list: avatar, name and time, then the last message or who is
// typing, with the muted and pinned marks and the unread counter.
SwipeRow {
    id: root

    required property string conversationId
    required property string name
    required property string initials
    required property string preview
    required property string time
    required property string typingText
    required property string avatarUrl
    required property int unread
    required property string unreadText
    required property int tick
    required property bool mine
    required property bool muted
    required property bool pinned
    required property bool online
    required property bool isGroup
    required property bool ai

    signal opened
    signal menuRequested
    signal actionRequested(string action)
    signal avatarActionRequested(string action)

    width: ListView.view ? ListView.view.width : implicitWidth
    group: "chat-list"
    objectName: "swipe-" + root.conversationId
    onClicked: root.opened()
    onPressAndHold: root.menuRequested()
    Accessible.name: root.name

    property SwipeAction pinAction: SwipeAction {
        glyph: "\u2691"
        label: root.pinned ? "Lepas" : "Sematkan"
        onTriggered: root.actionRequested("pin")
    }
    property SwipeAction readAction: SwipeAction {
        glyph: "\u2713"
        label: "Dibaca"
        tone: VeltoColors.ok
        onTriggered: root.actionRequested("read")
    }
    property SwipeAction muteAction: SwipeAction {
        glyph: "\u266A"
        label: root.muted ? "Suarakan" : "Bisukan"
        onTriggered: root.actionRequested("mute")
    }
    property SwipeAction moreAction: SwipeAction {
        glyph: "\u2026"
        label: "Lainnya"
        onTriggered: root.menuRequested()
    }

    startActions: root.unread > 0 ? [root.pinAction, root.readAction] : [root.pinAction]
    endActions: [root.muteAction, root.moreAction]

    Item {
        width: parent ? parent.width : implicitWidth
        height: parent ? parent.height : implicitHeight
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight + 18

        TapHandler {
            acceptedButtons: Qt.RightButton // qmllint disable
            onTapped: root.menuRequested()
        }

        RowLayout {
            id: row

            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12

            ChatAvatar {
                objectName: "avatar-" + root.conversationId
                size: 52
                name: root.name
                source: root.avatarUrl
                online: root.online
                group: root.isGroup
                viewable: !root.ai
                viewerActions: root.isGroup ? [
                    {
                        glyph: "chat",
                        label: "Kirim pesan",
                        action: "message"
                    },
                    {
                        glyph: "info",
                        label: "Info",
                        action: "info"
                    }
                ] : [
                    {
                        glyph: "chat",
                        label: "Kirim pesan",
                        action: "message"
                    },
                    {
                        glyph: "call",
                        label: "Panggil",
                        action: "call"
                    },
                    {
                        glyph: "info",
                        label: "Info",
                        action: "info"
                    }
                ]
                onActionChosen: action => root.avatarActionRequested(action)
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Label {
                        Layout.fillWidth: true
                        text: root.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: VeltoColors.text
                        font.pixelSize: 15
                        font.weight: root.unread > 0 ? Font.Bold : Font.DemiBold
                    }
                    Label {
                        text: root.time
                        textFormat: Text.PlainText
                        color: root.unread > 0 ? VeltoColors.tabDark : VeltoColors.faint
                        font.pixelSize: 12
                        font.weight: root.unread > 0 ? Font.DemiBold : Font.Normal
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    ChatTicks {
                        visible: root.mine && root.typingText.length === 0
                        tick: root.tick
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.typingText.length > 0 ? root.typingText : root.preview
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 13
                        font.italic: root.typingText.length > 0
                        color: root.typingText.length > 0 ? VeltoColors.ok : (root.unread > 0 ? VeltoColors.text : VeltoColors.muted)
                    }
                    KitIcon {
                        visible: root.muted
                        glyph: "\u266A"
                        size: 16
                        tone: VeltoColors.faint
                        Accessible.ignored: false
                        Accessible.name: "Dibisukan"
                    }
                    KitIcon {
                        visible: root.pinned
                        glyph: "\u2691"
                        size: 15
                        tone: VeltoColors.faint
                        Accessible.ignored: false
                        Accessible.name: "Disematkan"
                    }
                    Rectangle {
                        visible: root.unread > 0
                        implicitWidth: Math.max(20, count.implicitWidth + 10)
                        implicitHeight: 20
                        radius: height / 2
                        color: root.muted ? VeltoColors.faint : VeltoTheme.brandOrange
                        Accessible.name: root.unread + " pesan belum dibaca"

                        Label {
                            id: count

                            anchors.centerIn: parent
                            text: root.unreadText
                            textFormat: Text.PlainText
                            color: root.muted ? VeltoColors.surface : VeltoTheme.nearBlack
                            font.pixelSize: 11
                            font.weight: Font.Bold
                        }
                    }
                }
            }
        }
    }
}
