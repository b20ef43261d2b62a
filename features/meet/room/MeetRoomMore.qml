pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve Qt's edge enum.
// qmllint disable

// The room menu.
Drawer {
    id: root

    required property MeetRoomScreenState room

    signal chatAsked
    signal peopleAsked
    signal inviteAsked
    signal resultsAsked
    signal recordAsked
    signal endAsked
    signal audioAsked

    function act(key: string) {
        if (key === "screen")
            root.room.toggleScreen();
        else if (key === "captions")
            root.room.toggleCaptions();
        else if (key === "transcribe")
            root.room.toggleTranscribe();
        else if (key === "camswitch")
            root.room.switchCamera();
        else if (key === "unpin")
            root.room.togglePin(root.room.pinnedIdentity);
        if (key !== "captions" && key !== "transcribe")
            root.close();
        if (key === "audio")
            root.audioAsked();
        if (key === "chat")
            root.chatAsked();
        else if (key === "people")
            root.peopleAsked();
        else if (key === "invite")
            root.inviteAsked();
        else if (key === "results")
            root.resultsAsked();
        else if (key === "record")
            root.recordAsked();
        else if (key === "mute")
            root.room.muteAll();
        else if (key === "end")
            root.endAsked();
    }

    // The menu's panel stays as wide as a phone's on a wide window, so its four tiles a row keep
    // their shape instead of spreading over the whole width; the sheet itself spans the window
    // so that its dim does, and a click beside the panel closes it.
    readonly property real sheetWidth: Math.min(parent ? parent.width : 0, 480)
    readonly property real cellWidth: (root.sheetWidth - 24) / 4

    readonly property var userTiles: [{
            "key": "screen",
            "icon": root.room.screenSharing ? "stop_screen_share" : "screen_share",
            "label": root.room.screenSharing ? "Stop berbagi" : "Bagikan layar",
            "active": root.room.screenSharing,
            "badge": 0,
            "shown": true
        }, {
            "key": "invite",
            "icon": "person_add_alt_1",
            "label": "Undang",
            "active": false,
            "badge": 0,
            "shown": true
        }, {
            "key": "chat",
            "icon": "chat_bubble_outline",
            "label": "Chat",
            "active": false,
            "badge": root.room.unread,
            "shown": true
        }, {
            "key": "people",
            "icon": "people_alt",
            "label": "Peserta",
            "active": false,
            "badge": root.room.waitingCount,
            "shown": true
        }, {
            "key": "captions",
            "icon": root.room.captionsOn ? "closed_caption" : "closed_caption_disabled",
            "label": root.room.captionsOn ? "Teks: aktif" : "Teks: mati",
            "active": root.room.captionsOn,
            "badge": 0,
            "shown": true
        }, {
            "key": "transcribe",
            "icon": "record_voice_over",
            "label": root.room.transcriptionLabel,
            "active": root.room.transcriptionTileActive,
            "badge": 0,
            "shown": true
        }, {
            "key": "audio",
            "icon": root.room.speakerOn ? "volume_up" : "phone_in_talk",
            "label": "Audio",
            "active": false,
            "badge": 0,
            "shown": true
        }, {
            "key": "camswitch",
            "icon": "cameraswitch",
            "label": "Balik kamera",
            "active": false,
            "badge": 0,
            "shown": root.room.camEnabled
        }, {
            "key": "unpin",
            "icon": "push_pin",
            "label": "Lepas sematan",
            "active": false,
            "badge": 0,
            "shown": root.room.pinnedIdentity !== ""
        }]
    readonly property var hostTiles: [{
            "key": "results",
            "icon": "auto_awesome",
            "label": "Hasil",
            "danger": false,
            "shown": true
        }, {
            "key": "record",
            "icon": root.room.recording ? "stop_circle" : "fiber_manual_record",
            "label": root.room.recording ? "Stop rekam" : "Rekam",
            "danger": root.room.recording,
            "shown": true
        }, {
            "key": "mute",
            "icon": "mic_off",
            "label": "Bisukan semua",
            "danger": false,
            "shown": true
        }, {
            "key": "end",
            "icon": "call_end",
            "label": "Akhiri semua",
            "danger": true,
            "shown": true
        }]
    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(content.implicitHeight, parent ? parent.height * 0.9 : 0)
    Overlay.modal: MeetRoomScrim {}

    background: Item {}

    // One tile: a square with the icon and its badge, the label below.
    // A button of its own: Tab reaches it with the window's focus ring, Space or Enter presses it,
    // and hovered or pressed its square lightens.
    component MoreTile: T.AbstractButton {
        id: tile

        required property int index
        // The tiles of the tile's group; the group's Repeater counts them, so a tile stays (and
        // keeps the keyboard) while the room's state changes what it shows.
        property var tiles: []
        readonly property var modelData: tile.tiles[tile.index] ?? ({})
        readonly property bool active: tile.modelData.active === true && tile.modelData.danger !== true
        readonly property int badge: tile.modelData.badge ?? 0

        objectName: "more_" + tile.modelData.key
        visible: tile.modelData.shown
        width: root.cellWidth
        height: root.cellWidth / 0.92
        focusPolicy: Qt.TabFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.checkable: tile.active
        Accessible.checked: tile.active
        Accessible.name: tile.badge < 1 ? tile.modelData.label : tile.modelData.label + ", " + tile.badge + " baru"
        Accessible.onPressAction: root.act(tile.modelData.key)
        onClicked: root.act(tile.modelData.key)
        Keys.onReturnPressed: event => {
            event.accepted = true;
            if (!event.isAutoRepeat)
                root.act(tile.modelData.key);
        }
        Keys.onEnterPressed: event => {
            event.accepted = true;
            if (!event.isAutoRepeat)
                root.act(tile.modelData.key);
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            spacing: 6

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 52
                height: 52
                radius: 18
                color: tile.modelData.danger === true ? MeetRoomColors.leave : tile.active ? MeetText.roomAccent : Qt.alpha(MeetRoomColors.ink, 0.08)

                Rectangle {
                    objectName: "moreTouch"
                    anchors.fill: parent
                    radius: parent.radius
                    color: tile.down ? Qt.alpha(MeetRoomColors.ink, 0.22) : tile.hovered ? Qt.alpha(MeetRoomColors.ink, 0.12) : Theme.transparent
                }

                Label {
                    anchors.centerIn: parent
                    text: tile.modelData.icon
                    textFormat: Text.PlainText
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIcon
                    color: tile.active ? MeetText.roomBackground : MeetRoomColors.ink
                    Accessible.ignored: true
                }
                Rectangle {
                    objectName: "moreBadge"
                    visible: tile.badge > 0
                    x: parent.width - width + 4
                    y: -4
                    width: Math.max(height, count.implicitWidth + 10)
                    height: count.implicitHeight + 2
                    radius: height / 2
                    color: MeetRoomColors.badge
                    Accessible.ignored: true

                    Label {
                        id: count

                        anchors.centerIn: parent
                        text: tile.badge
                        textFormat: Text.PlainText
                        font: Theme.sans(10, Font.ExtraBold, 0)
                        color: MeetRoomColors.ink
                    }
                }
            }
            Label {
                width: root.cellWidth - 4
                text: tile.modelData.label
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                font: Theme.sans(11.5, Font.DemiBold, 0)
                color: Qt.alpha(MeetText.roomText, 0.85)
                Accessible.ignored: true
            }
        }
    }

    MouseArea {
        anchors.left: parent.left
        anchors.right: panel.left
        height: parent.height
        onClicked: root.close()
    }
    MouseArea {
        anchors.left: panel.right
        anchors.right: parent.right
        height: parent.height
        onClicked: root.close()
    }
    Rectangle {
        id: panel

        objectName: "roomMenuPanel"
        // A toast while the menu is open (the transcription tile's) stands above the menu, never
        // over its tiles.
        Component.onCompleted: ToastClearance.add(panel)
        Component.onDestruction: ToastClearance.remove(panel)
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.sheetWidth
        // The lower corners reach past the window's edge.
        height: parent.height + radius
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
    }
    Flickable {
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.sheetWidth
        height: parent.height
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            x: 12
            width: root.sheetWidth - 24
            topPadding: 10
            bottomPadding: 8

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 4
                radius: 2
                color: Qt.alpha(MeetRoomColors.ink, 0.24)
            }
            Item {
                width: 1
                height: 12
            }
            Flow {
                width: parent.width

                Repeater {
                    model: root.userTiles.length

                    delegate: MoreTile {
                        tiles: root.userTiles
                    }
                }
            }
            Label {
                visible: root.room.isModerator
                leftPadding: 8
                topPadding: 6
                rightPadding: 8
                bottomPadding: 8
                text: "KONTROL HOST"
                font: Theme.sans(11, Font.Bold, 1.4)
                color: MeetText.roomAccent
                Accessible.role: Accessible.Heading
            }
            Flow {
                visible: root.room.isModerator
                width: parent.width

                Repeater {
                    model: root.hostTiles.length

                    delegate: MoreTile {
                        tiles: root.hostTiles
                    }
                }
            }
        }
    }
}
