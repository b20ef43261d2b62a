pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve Qt's edge enum.
// qmllint disable

// The room menu.
Drawer {
    id: root

    required property MeetRoomScreenState room

    signal chatAsked
    signal inviteAsked

    function act(key: string) {
        if (key === "screen")
            root.room.toggleScreen();
        else if (key === "captions")
            root.room.toggleCaptions();
        else if (key === "unpin")
            root.room.togglePin(root.room.pinnedIdentity);
        if (key !== "captions")
            root.close();
        if (key === "chat")
            root.chatAsked();
        else if (key === "invite")
            root.inviteAsked();
    }

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: grid.implicitHeight + 2 * Theme.spaceL

    background: Rectangle {
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
    }

    Flow {
        id: grid

        anchors.fill: parent
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceS

        Repeater {
            model: [
                {
                    "key": "screen",
                    "icon": root.room.screenSharing ? "stop_screen_share" : "screen_share",
                    "label": root.room.screenSharing ? "Stop berbagi" : "Bagikan layar",
                    "active": root.room.screenSharing,
                    "badge": 0,
                    "shown": true
                },
                {
                    "key": "invite",
                    "icon": "person_add_alt_1",
                    "label": "Undang",
                    "active": false,
                    "badge": 0,
                    "shown": true
                },
                {
                    "key": "chat",
                    "icon": "chat_bubble_outline",
                    "label": "Chat",
                    "active": false,
                    "badge": root.room.unread,
                    "shown": true
                },
                {
                    "key": "captions",
                    "icon": root.room.captionsOn ? "closed_caption" : "closed_caption_disabled",
                    "label": root.room.captionsOn ? "Teks: aktif" : "Teks: mati",
                    "active": root.room.captionsOn,
                    "badge": 0,
                    "shown": true
                },
                {
                    "key": "unpin",
                    "icon": "push_pin",
                    "label": "Lepas sematan",
                    "active": false,
                    "badge": 0,
                    "shown": root.room.pinnedIdentity !== ""
                }
            ]

            delegate: Rectangle {
                id: item

                required property var modelData

                objectName: "more_" + item.modelData.key
                visible: item.modelData.shown
                width: 104
                height: 84
                radius: 16
                color: item.modelData.active ? Qt.alpha(MeetText.roomAccent, 0.22) : Qt.alpha(MeetRoomColors.ink, 0.06)
                Accessible.role: Accessible.Button
                Accessible.name: item.modelData.label

                MeetRoomControl {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 6
                    icon: item.modelData.icon
                    label: item.modelData.label
                    active: item.modelData.active
                    badge: item.modelData.badge
                    Accessible.ignored: true
                    onActivated: root.act(item.modelData.key)
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 6
                    text: item.modelData.label
                    font: Theme.caption
                    color: MeetText.roomText
                }
                TapHandler {
                    onTapped: root.act(item.modelData.key)
                }
            }
        }
    }
}
