import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter resolves neither Qt's enums nor the members of the room's maps.
// qmllint disable

// The room's top bar: the title, the recording and transcription marks, the count and running
// time, and the audio, camera, people and chat shortcuts.
RowLayout {
    id: root

    required property MeetRoomScreenState room

    signal audioAsked
    signal peopleAsked
    signal chatAsked
    // The server transcription mark was tapped.
    signal infoAsked
    spacing: 0

    Column {
        Layout.fillWidth: true
        spacing: 2

        Label {
            width: parent.width
            text: root.room.meeting.title ?? "Meeting"
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.sans(16, Font.Bold, 0)
            color: MeetText.roomText
        }
        Row {
            width: parent.width
            spacing: 6

            Rectangle {
                objectName: "roomRec"
                visible: root.room.recording
                width: rec.implicitWidth + 12
                height: rec.implicitHeight + 2
                radius: 5
                color: MeetRoomColors.leave

                Row {
                    id: rec

                    anchors.centerIn: parent
                    spacing: 3

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "fiber_manual_record"
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIconTiny * 0.5
                        color: MeetRoomColors.ink
                    }
                    Label {
                        objectName: "roomRecText"
                        text: root.room.recordingMode === "audio" ? "REC · audio" : "REC"
                        textFormat: Text.PlainText
                        font: Theme.sans(10, Font.ExtraBold, 0)
                        color: MeetRoomColors.ink
                    }
                }
            }
            Rectangle {
                objectName: "roomServerTx"
                visible: root.room.serverTxEnabled
                width: serverTx.implicitWidth + 12
                height: serverTx.implicitHeight + 2
                radius: 5
                color: root.room.serverTxActive ? MeetRoomColors.txActive : MeetRoomColors.txWaiting
                Accessible.role: Accessible.Button
                Accessible.name: "Transkripsi aktif, " + root.room.serverTxLines + " baris. Ketuk untuk info"
                Accessible.onPressAction: root.infoAsked()
                activeFocusOnTab: true
                Keys.onReturnPressed: root.infoAsked()
                Keys.onEnterPressed: root.infoAsked()
                Keys.onSpacePressed: root.infoAsked()

                // The keyboard's place: the theme's focus ring along the edge.
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -2
                    visible: parent.activeFocus
                    radius: 7
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }
                Row {
                    id: serverTx

                    anchors.centerIn: parent
                    spacing: 3

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "closed_caption"
                        font.family: Theme.iconFamily
                        font.pixelSize: Theme.sizeIconTiny * 0.7
                        color: MeetRoomColors.ink
                    }
                    Label {
                        text: root.room.serverTxActive ? "Transkripsi · " + root.room.serverTxLines : "Transkripsi…"
                        textFormat: Text.PlainText
                        font: Theme.sans(10, Font.ExtraBold, 0)
                        color: MeetRoomColors.ink
                    }
                }
                TapHandler {
                    onTapped: root.infoAsked()
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
            Row {
                objectName: "roomDeviceTx"
                visible: !root.room.serverTxEnabled && root.room.transcribeOn && root.room.txStatus === "listening"
                spacing: 2
                Accessible.role: Accessible.StaticText
                Accessible.name: "Transkripsi perangkat aktif, " + root.room.linesSaved + " baris"

                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "closed_caption"
                    font.family: Theme.iconFamily
                    font.pixelSize: Theme.sizeIconTiny * 0.875
                    color: MeetText.roomAccent
                    Accessible.ignored: true
                }
                Label {
                    text: root.room.linesSaved
                    textFormat: Text.PlainText
                    font: Theme.sans(11, Font.Bold, 0)
                    color: MeetText.roomAccent
                    Accessible.ignored: true
                }
            }
            Label {
                objectName: "roomInfo"
                text: root.room.participants.length + " peserta · " + root.room.elapsed
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.sans(12, Font.Normal, 0)
                color: Qt.alpha(MeetText.roomText, 0.75)
            }
        }
    }
    MeetRoomTopIcon {
        glyph: root.room.speakerOn ? "volume_up" : "phone_in_talk"
        label: "Keluaran audio"
        onActivated: root.audioAsked()
    }
    MeetRoomTopIcon {
        visible: root.room.camEnabled
        glyph: "cameraswitch"
        label: "Kamera depan/belakang"
        onActivated: root.room.switchCamera()
    }
    MeetRoomTopIcon {
        glyph: "people_alt"
        label: "Peserta"
        badge: root.room.waitingCount
        onActivated: root.peopleAsked()
    }
    MeetRoomTopIcon {
        objectName: "roomTopChat"
        glyph: "chat_bubble_outline"
        label: "Chat"
        badge: root.room.unread
        onActivated: root.chatAsked()
    }
}
