pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Games

// qmllint disable

// The room voice panel: who is in the voice chat and whether they speak, silencing single
// members for this user only, and the microphone, listening and auto-join switches. It redraws
// with every change of the voice and keeps no state of its own.
VeltoSheet {
    id: root

    property GameVoice voice
    property string selfName

    readonly property var members: {
        if (!root.voice)
            return [];
        root.voice.revision;
        return root.voice.memberList(root.selfName);
    }

    objectName: "gameVoicePanel"
    title: "Obrolan suara"
    maxHeight: parent ? Math.round(parent.height * 0.8) : implicitHeight

    Label {
        objectName: "gameVoicePanelLine"
        width: parent.width
        leftPadding: Theme.spaceXl
        rightPadding: Theme.spaceXl
        bottomPadding: Theme.spaceS
        text: "Room " + (root.voice ? root.voice.roomCode : "") + " · " + root.members.length + " tersambung"
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.bodySmall
    }
    Repeater {
        model: root.members

        delegate: RowLayout {
            id: row

            required property var modelData

            width: parent.width
            spacing: Theme.spaceM

            Item {
                Layout.leftMargin: Theme.spaceXl
                implicitWidth: 36
                implicitHeight: 36

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: row.modelData.speaking ? VeltoColors.ok : Theme.gameVoiceMember

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: row.modelData.mic ? "mic" : "mic_off"
                        size: 18
                        tone: Theme.gameVoiceInk
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                Layout.bottomMargin: Theme.spaceS
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: String(row.modelData.name) + (row.modelData.isSelf ? " (kamu)" : "")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                }
                Label {
                    Layout.fillWidth: true
                    text: row.modelData.speaking ? "Sedang bicara" : row.modelData.mic ? "Mikrofon menyala" : "Mikrofon mati"
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
            IconToolButton {
                Layout.rightMargin: Theme.spaceL
                visible: !row.modelData.isSelf
                glyph: row.modelData.mutedByMe ? "volume_off" : "volume_up"
                tone: row.modelData.mutedByMe ? VeltoColors.bad : VeltoColors.text
                tooltip: row.modelData.mutedByMe ? "Bunyikan " + row.modelData.name : "Bisukan " + row.modelData.name + " (hanya untukmu)"
                onClicked: root.voice.switchPeerMuted(String(row.modelData.sub), !row.modelData.mutedByMe)
            }
        }
    }
    Rectangle {
        width: parent.width
        height: 1
        color: VeltoColors.lineSoft
    }
    KitSwitch {
        id: micSwitch

        objectName: "gameVoiceMicSwitch"
        width: parent.width
        leftPadding: Theme.spaceXl
        text: "Mikrofon"
        subtitle: root.voice && root.voice.canPublish ? "Bicara ke semua pemain di room" : "Penonton hanya bisa mendengarkan"
        enabled: !!root.voice && root.voice.canPublish
        checked: !!root.voice && root.voice.micOn
        // A refused microphone changes nothing the binding hears, so the pressed switch would stay
        // on: the refusal sets it back to what the voice does.
        onToggled: root.voice.switchMic(checked)

        Connections {
            target: root.voice

            function onRefused() {
                micSwitch.checked = Qt.binding(() => !!root.voice && root.voice.micOn);
            }
        }
    }
    KitSwitch {
        objectName: "gameVoiceListenSwitch"
        width: parent.width
        leftPadding: Theme.spaceXl
        text: "Dengarkan pemain lain"
        subtitle: "Matikan untuk membisukan semua suara masuk"
        checked: !!root.voice && !root.voice.deafened
        onToggled: root.voice.switchDeafened(!checked)
    }
    KitSwitch {
        width: parent.width
        leftPadding: Theme.spaceXl
        text: "Gabung otomatis di room game"
        checked: !!root.voice && root.voice.autoJoin
        onToggled: root.voice.switchAuto(checked)
    }
    Item {
        width: parent.width
        implicitHeight: leave.implicitHeight + Theme.spaceL * 2

        KitButton {
            id: leave

            objectName: "gameVoiceLeave"
            anchors.centerIn: parent
            glyph: "call_end"
            text: "Keluar dari obrolan suara"
            onClicked: {
                root.close();
                root.voice.leaveFromPanel();
            }
        }
    }
}
