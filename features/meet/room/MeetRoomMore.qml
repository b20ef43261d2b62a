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

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(content.implicitHeight + 2 * Theme.spaceL, parent ? parent.height * 0.8 : 0)

    background: Rectangle {
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
    }

    Column {
        id: content

        anchors.fill: parent
        anchors.margins: Theme.spaceL
        spacing: Theme.spaceS

        Flow {
            width: parent.width
            spacing: Theme.spaceS

            Repeater {
                model: [{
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

        Label {
            visible: root.room.isModerator
            text: "KONTROL HOST"
            font: Theme.sans(11, Font.Bold, 1.4)
            color: MeetText.roomAccent
            Accessible.role: Accessible.Heading
        }
        Flow {
            visible: root.room.isModerator
            width: parent.width
            spacing: Theme.spaceS

            Repeater {
                model: [{
                        "key": "results",
                        "icon": "auto_awesome",
                        "label": "Hasil",
                        "danger": false
                    }, {
                        "key": "record",
                        "icon": root.room.recording ? "stop_circle" : "fiber_manual_record",
                        "label": root.room.recording ? "Stop rekam" : "Rekam",
                        "danger": root.room.recording
                    }, {
                        "key": "mute",
                        "icon": "mic_off",
                        "label": "Bisukan semua",
                        "danger": false
                    }, {
                        "key": "end",
                        "icon": "call_end",
                        "label": "Akhiri semua",
                        "danger": true
                    }]

                delegate: Rectangle {
                    id: hostItem

                    required property var modelData

                    objectName: "more_" + hostItem.modelData.key
                    width: 104
                    height: 84
                    radius: 16
                    color: hostItem.modelData.danger ? Qt.alpha(MeetRoomColors.leave, 0.3) : Qt.alpha(MeetRoomColors.ink, 0.06)
                    Accessible.role: Accessible.Button
                    Accessible.name: hostItem.modelData.label

                    MeetRoomControl {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 6
                        icon: hostItem.modelData.icon
                        label: hostItem.modelData.label
                        off: hostItem.modelData.danger
                        Accessible.ignored: true
                        onActivated: root.act(hostItem.modelData.key)
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 6
                        text: hostItem.modelData.label
                        font: Theme.caption
                        color: MeetText.roomText
                    }
                    TapHandler {
                        onTapped: root.act(hostItem.modelData.key)
                    }
                }
            }
        }
    }
}
