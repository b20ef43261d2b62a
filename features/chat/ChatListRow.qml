import QtQuick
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
    // A right click or the menu key: the menu opens there (scene coordinates).
    signal menuAskedAt(point at)
    signal actionRequested(string action)
    signal avatarActionRequested(string action)

    width: ListView.view ? ListView.view.width : implicitWidth
    group: "chat-list"
    objectName: "swipe-" + root.conversationId
    onClicked: root.opened()
    onPressAndHold: root.menuRequested()
    // The conversation's own menu holds the swipe actions and more: a right click and the menu
    // key open it, not the row's list of actions.
    actionsMenu: false
    onMenuAsked: at => root.menuAskedAt(at)
    Accessible.name: root.name

    property SwipeAction pinAction: SwipeAction {
        glyph: "push_pin"
        label: root.pinned ? "Lepas" : "Sematkan"
        onTriggered: root.actionRequested("pin")
    }
    property SwipeAction readAction: SwipeAction {
        glyph: "done_all"
        label: "Dibaca"
        tone: VeltoColors.ok
        onTriggered: root.actionRequested("read")
    }
    property SwipeAction muteAction: SwipeAction {
        glyph: root.muted ? "notifications" : "notifications_off"
        label: root.muted ? "Suarakan" : "Bisukan"
        onTriggered: root.actionRequested("mute")
    }
    property SwipeAction moreAction: SwipeAction {
        glyph: "more_horiz"
        label: "Lainnya"
        onTriggered: root.menuRequested()
    }

    startActions: root.unread > 0 ? [root.pinAction, root.readAction] : [root.pinAction]
    endActions: [root.muteAction, root.moreAction]

    // Anchored plain items, no layouts or controls: a long list makes a dozen of these rows for
    // its first screen and many more while scrolling.
    Item {
        width: parent ? parent.width : implicitWidth
        height: parent ? parent.height : implicitHeight
        implicitWidth: avatar.width + 2 * Theme.spaceL
        implicitHeight: avatar.height + 3 * Theme.spaceXsS

        ChatAvatar {
            id: avatar

            objectName: "avatar-" + root.conversationId
            x: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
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
        Item {
            id: lines

            anchors.left: avatar.right
            anchors.leftMargin: Theme.spaceM
            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            height: title.height + Theme.spaceXs + Math.max(line.height, marks.height)

            Text {
                id: title

                anchors.left: parent.left
                anchors.right: time.left
                anchors.rightMargin: Theme.spaceS
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: VeltoColors.text
                font.family: Theme.listTitle.family
                font.pointSize: Theme.listTitle.pointSize
                font.weight: root.unread > 0 ? Font.Bold : Font.DemiBold
            }
            Text {
                id: time

                anchors.right: parent.right
                anchors.baseline: title.baseline
                text: root.time
                textFormat: Text.PlainText
                color: root.unread > 0 ? VeltoColors.tabDark : VeltoColors.faint
                font.family: Theme.caption.family
                font.pointSize: Theme.caption.pointSize
                font.weight: root.unread > 0 ? Font.DemiBold : Font.Normal
            }
            ChatTicks {
                id: ticks

                anchors.left: parent.left
                anchors.verticalCenter: line.verticalCenter
                visible: root.mine && root.typingText.length === 0
                tick: root.tick
            }
            Text {
                id: line

                anchors.top: title.bottom
                anchors.topMargin: Theme.spaceXs
                anchors.left: ticks.visible ? ticks.right : parent.left
                anchors.leftMargin: ticks.visible ? Theme.spaceXs : 0
                anchors.right: marks.left
                anchors.rightMargin: marks.width > 0 ? Theme.spaceXs : 0
                text: root.typingText.length > 0 ? root.typingText : root.preview
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.chip.family
                font.pointSize: Theme.chip.pointSize
                font.weight: Font.Normal
                font.italic: root.typingText.length > 0
                color: root.typingText.length > 0 ? VeltoColors.ok : (root.unread > 0 ? VeltoColors.text : VeltoColors.muted)
            }
            Row {
                id: marks

                anchors.right: parent.right
                anchors.verticalCenter: line.verticalCenter
                spacing: Theme.spaceXs

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.muted
                    glyph: "notifications_off"
                    size: Theme.sizeIconTiny
                    tone: VeltoColors.faint
                    Accessible.ignored: false
                    Accessible.name: "Dibisukan"
                }
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.pinned
                    glyph: "push_pin"
                    size: Theme.sizeIconTiny - 1
                    tone: VeltoColors.faint
                    Accessible.ignored: false
                    Accessible.name: "Disematkan"
                }
                // A muted conversation's count in a quiet grey pill; any other in the shared
                // count badge.
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.unread > 0 && root.muted
                    width: Math.max(height, count.implicitWidth + Theme.spaceSM)
                    height: Theme.spaceXl
                    radius: height / 2
                    color: VeltoColors.faint
                    Accessible.ignored: false
                    Accessible.name: root.unread + " pesan belum dibaca"

                    Text {
                        id: count

                        anchors.centerIn: parent
                        text: root.unreadText
                        textFormat: Text.PlainText
                        color: VeltoColors.surface
                        font: Theme.badge
                    }
                }
                CountBadge {
                    objectName: "unread-" + root.conversationId
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.unread > 0 && !root.muted
                    count: root.unread
                    Accessible.ignored: false
                    Accessible.name: root.unread + " pesan belum dibaca"
                }
            }
        }
    }
}
