pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Games

// The room voice pill over a running game: join, the microphone, who is in the room and who
// speaks. It can be dragged up and down and flung to the other side; a tap opens the panel.
// Every action goes to the voice; the pill keeps only where it stands.
Item {
    id: root

    required property GameVoice voice
    property string selfName

    // Distance from the top of the game area, and the side the pill sits on.
    property real pillTop: 72
    property bool dockedLeft: false
    property bool flinging: false

    signal panelAsked
    signal busyAsked

    readonly property bool shown: root.voice.attached && root.voice.status !== "unavailable"
    readonly property var others: {
        root.voice.revision;
        const list = root.voice.memberList(root.selfName);
        const found = [];
        for (let i = 0; i < list.length; ++i) {
            if (!list[i].isSelf)
                found.push(list[i]);
        }
        return found;
    }

    function clampTop(value: real): real {
        return Math.max(8, Math.min(value, root.height - 220));
    }

    anchors.fill: parent

    // The pill floats over the game on a shadow of its own.
    SoftShadow {
        x: pill.x
        y: pill.y
        width: pill.width
        height: pill.height
        visible: pill.visible
        radius: pill.radius
        shadow: VeltoTheme.floating()
    }
    Rectangle {
        id: pill

        objectName: "gameVoiceBar"
        visible: root.shown
        x: root.dockedLeft ? 8 : root.width - pill.width - 8
        y: root.clampTop(root.pillTop)
        width: column.implicitWidth + 12
        height: column.implicitHeight + 12
        radius: width / 2
        color: Theme.gameVoiceGround
        Accessible.role: Accessible.Grouping
        Accessible.name: "Obrolan suara"

        // Only a fling moves the pill across; a resized game area places it at once.
        Behavior on x {
            enabled: root.flinging

            NumberAnimation {
                duration: Theme.motionNormal
                onRunningChanged: {
                    if (!running)
                        root.flinging = false;
                }
            }
        }

        // Drags move the pill; a tap on the pill itself (not its buttons) opens the panel.
        MouseArea {
            id: drag

            property real lastY: 0
            property real pressX: 0
            property real lastX: 0
            property real lastTime: 0
            property real speedX: 0
            property bool moved: false

            anchors.fill: parent
            onPressed: mouse => {
                const at = mapToItem(root, mouse.x, mouse.y);
                drag.lastY = at.y;
                drag.pressX = at.x;
                drag.lastX = at.x;
                drag.lastTime = Date.now();
                drag.speedX = 0;
                drag.moved = false;
            }
            onPositionChanged: mouse => {
                const at = mapToItem(root, mouse.x, mouse.y);
                const now = Date.now();
                if (Math.abs(at.y - drag.lastY) > 0 || Math.abs(at.x - drag.pressX) > 4)
                    drag.moved = true;
                root.pillTop = root.clampTop(root.pillTop + at.y - drag.lastY);
                drag.lastY = at.y;
                const elapsed = Math.max(1, now - drag.lastTime);
                drag.speedX = (at.x - drag.lastX) * 1000 / elapsed;
                drag.lastX = at.x;
                drag.lastTime = now;
            }
            onReleased: {
                // Only a fling docks; a slow drag leaves the pill on its side.
                if (Math.abs(drag.speedX) > 200 && root.dockedLeft !== drag.speedX < 0) {
                    root.flinging = true;
                    root.dockedLeft = drag.speedX < 0;
                }
            }
            onClicked: {
                if (!drag.moved && root.voice.status === "connected")
                    root.panelAsked();
            }
        }
        Column {
            id: column

            anchors.centerIn: parent
            spacing: 6

            GameVoiceButton {
                objectName: "gameVoiceJoin"
                visible: root.voice.status === "off"
                glyph: "headset_mic"
                fill: Theme.gameVoiceIdle
                label: "Gabung obrolan suara"
                onClicked: root.voice.joinFromBar()
            }
            Item {
                visible: root.voice.status === "connecting"
                width: 40
                height: 40

                ArcSpinner {
                    anchors.centerIn: parent
                    running: parent.visible
                    tone: Theme.gameVoiceInk
                }
            }
            GameVoiceButton {
                visible: root.voice.status === "busy"
                glyph: "call"
                fill: VeltoColors.ok
                label: "Panggilan lain sedang berjalan"
                onClicked: root.busyAsked()
            }
            GameVoiceButton {
                visible: root.voice.status === "error"
                glyph: "refresh"
                fill: VeltoColors.bad
                label: "Sambungkan ulang obrolan suara"
                onClicked: root.voice.reconnect()
            }
            GameVoiceButton {
                objectName: "gameVoiceMic"
                visible: root.voice.status === "connected"
                glyph: root.voice.micOn ? "mic" : "mic_off"
                fill: root.voice.micOn ? VeltoColors.ok : root.voice.canPublish ? Theme.gameVoiceIdle : Theme.gameVoiceListener
                label: !root.voice.canPublish ? "Penonton hanya mendengar" : root.voice.micOn ? "Matikan mikrofon" : "Nyalakan mikrofon"
                onClicked: root.voice.toggleMic()
            }
            Repeater {
                model: root.voice.status === "connected" ? root.others.slice(0, 3) : []

                delegate: GameVoiceAvatar {
                    required property var modelData

                    x: (column.width - width) / 2
                    member: modelData
                }
            }
            Label {
                objectName: "gameVoiceMore"
                visible: root.voice.status === "connected" && root.others.length > 3
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+" + (root.others.length - 3)
                textFormat: Text.PlainText
                color: Theme.gameVoiceInk
                font: Theme.gameVoiceCount
            }
            KitIcon {
                objectName: "gameVoiceDeafened"
                visible: root.voice.status === "connected" && root.voice.deafened
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: "headset_off"
                size: 20
                tone: Theme.gameVoiceMuted
            }
        }
    }
}
