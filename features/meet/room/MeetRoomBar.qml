import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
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
            glyph: root.room.micEnabled ? "mic" : "mic_off"
            label: root.room.micEnabled ? "Bisukan" : "Nyalakan mikrofon"
            off: !root.room.micEnabled
            onActivated: root.room.toggleMic()
        }
        MeetRoomControl {
            objectName: "roomCam"
            Layout.alignment: Qt.AlignCenter
            glyph: root.room.camEnabled ? "videocam" : "videocam_off"
            label: root.room.camEnabled ? "Matikan kamera" : "Nyalakan kamera"
            off: !root.room.camEnabled
            onActivated: root.room.toggleCam()
        }
        MeetRoomControl {
            objectName: "roomHand"
            Layout.alignment: Qt.AlignCenter
            glyph: "front_hand"
            label: root.room.handRaised ? "Turunkan tangan" : "Angkat tangan"
            active: root.room.handRaised
            onActivated: root.room.toggleHand()
        }
        MeetRoomControl {
            objectName: "roomReactions"
            Layout.alignment: Qt.AlignCenter
            glyph: "add_reaction"
            label: "Reaksi"
            onActivated: root.reactionsAsked()
        }
        MeetRoomControl {
            objectName: "roomMore"
            Layout.alignment: Qt.AlignCenter
            glyph: "more_vert"
            label: "Lainnya"
            badge: root.room.isModerator ? root.room.waitingCount : 0
            active: root.room.screenSharing
            onActivated: root.moreAsked()
        }
        // The leave control: a red pill, not a round control, with the same keys and pointer.
        T.AbstractButton {
            id: leave

            property bool tipDismissed: false

            objectName: "roomLeave"
            Layout.alignment: Qt.AlignCenter
            implicitWidth: 60
            implicitHeight: 48
            focusPolicy: Qt.TabFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: "Tinggalkan meeting"
            Accessible.onPressAction: root.leaveAsked()
            ToolTip.visible: leave.hovered && !leave.tipDismissed
            ToolTip.text: "Tinggalkan meeting"
            ToolTip.delay: Theme.motionTooltipDelay
            onClicked: root.leaveAsked()
            onPressed: leave.tipDismissed = true
            onHoveredChanged: {
                if (!leave.hovered)
                    leave.tipDismissed = false;
            }
            Keys.onReturnPressed: event => {
                event.accepted = true;
                if (!event.isAutoRepeat)
                    root.leaveAsked();
            }
            Keys.onEnterPressed: event => {
                event.accepted = true;
                if (!event.isAutoRepeat)
                    root.leaveAsked();
            }

            background: Rectangle {
                radius: 24
                color: MeetRoomColors.leave

                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: leave.down ? Qt.alpha(MeetRoomColors.shade, 0.22) : leave.hovered ? Qt.alpha(MeetRoomColors.shade, 0.12) : Theme.transparent
                }
            }
            contentItem: Item {
                Label {
                    anchors.centerIn: parent
                    text: "call_end"
                    font.family: Theme.iconFamily
                    font.pixelSize: Math.round(leave.height * 0.46)
                    color: MeetRoomColors.ink
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }
    }
}
