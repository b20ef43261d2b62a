import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One member in the voice pill: initials in a circle, ringed in green while they speak, with a
// badge when this user silenced them or their microphone is off.
Item {
    id: root

    // A row of the voice's member list: sub, name, mic, speaking, mutedByMe.
    required property var member

    readonly property string initials: {
        const words = String(root.member.name ?? "").trim().split(/\s+/).filter(word => word.length > 0);
        const letters = words.slice(0, 2).map(word => word.charAt(0).toUpperCase()).join("");
        return letters.length > 0 ? letters : "?";
    }

    objectName: "gameVoiceAvatar"
    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.StaticText
    Accessible.name: String(root.member.name ?? "") + (root.member.speaking ? ", sedang bicara" : "") + (root.member.mic ? "" : ", mikrofon mati")

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.gameVoiceMember
        border.width: 2.4
        border.color: root.member.speaking ? VeltoColors.ok : Theme.transparent

        Behavior on border.color {
            ColorAnimation {
                duration: 160
            }
        }
        Label {
            anchors.centerIn: parent
            text: root.initials
            textFormat: Text.PlainText
            color: Theme.gameVoiceInk
            font: Theme.gameVoiceCount
        }
    }
    Rectangle {
        objectName: "gameVoiceAvatarBadge"
        visible: root.member.mutedByMe || !root.member.mic
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: -2
        width: 14
        height: 14
        radius: width / 2
        color: Theme.gameVoiceGround

        KitIcon {
            anchors.centerIn: parent
            glyph: root.member.mutedByMe ? "volume_off" : "mic_off"
            size: 10
            tone: Theme.gameVoiceMuted
        }
    }
}
