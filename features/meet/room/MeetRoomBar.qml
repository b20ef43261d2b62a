import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve Qt's alignment enums.
// qmllint disable

// The room's control bar: microphone, camera, hand, reactions, more, and leaving.
Rectangle {
    id: root

    required property MeetRoomScreenState room

    signal reactionsAsked
    signal moreAsked
    signal leaveAsked

    implicitHeight: 64
    radius: 28
    // The room's toasts stand above the controls, never over them.
    Component.onCompleted: ToastClearance.add(root)
    Component.onDestruction: ToastClearance.remove(root)
    color: MeetText.roomSurface
    border.width: 1
    border.color: Qt.alpha(MeetRoomColors.ink, 0.10)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Theme.spaceS
        anchors.rightMargin: Theme.spaceS

        MeetRoomControl {
            objectName: "roomMic"
            Layout.alignment: Qt.AlignCenter
            icon: root.room.micEnabled ? "mic" : "mic_off"
            label: root.room.micEnabled ? "Bisukan" : "Nyalakan mikrofon"
            off: !root.room.micEnabled
            onActivated: root.room.toggleMic()
        }
        MeetRoomControl {
            objectName: "roomCam"
            Layout.alignment: Qt.AlignCenter
            icon: root.room.camEnabled ? "videocam" : "videocam_off"
            label: root.room.camEnabled ? "Matikan kamera" : "Nyalakan kamera"
            off: !root.room.camEnabled
            onActivated: root.room.toggleCam()
        }
        MeetRoomControl {
            objectName: "roomHand"
            Layout.alignment: Qt.AlignCenter
            icon: "front_hand"
            label: root.room.handRaised ? "Turunkan tangan" : "Angkat tangan"
            active: root.room.handRaised
            onActivated: root.room.toggleHand()
        }
        MeetRoomControl {
            objectName: "roomReactions"
            Layout.alignment: Qt.AlignCenter
            icon: "add_reaction"
            label: "Reaksi"
            onActivated: root.reactionsAsked()
        }
        MeetRoomControl {
            objectName: "roomMore"
            Layout.alignment: Qt.AlignCenter
            icon: "more_vert"
            label: "Lainnya"
            badge: root.room.isModerator ? root.room.waitingCount : 0
            active: root.room.screenSharing
            onActivated: root.moreAsked()
        }
        Rectangle {
            objectName: "roomLeave"
            Layout.alignment: Qt.AlignCenter
            implicitWidth: 60
            implicitHeight: 48
            radius: 24
            color: MeetRoomColors.leave
            Accessible.role: Accessible.Button
            Accessible.name: "Tinggalkan meeting"
            Accessible.onPressAction: root.leaveAsked()
            ToolTip.visible: leaveHover.hovered
            ToolTip.text: "Tinggalkan meeting"

            Label {
                anchors.centerIn: parent
                text: "call_end"
                font.family: Theme.iconFamily
                font.pixelSize: Math.round(parent.height * 0.46)
                color: MeetRoomColors.ink
            }
            TapHandler {
                onTapped: root.leaveAsked()
            }
            HoverHandler {
                id: leaveHover
            }
        }
    }
}
