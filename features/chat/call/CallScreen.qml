pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of the router's page map.
// qmllint disable

// The page of a one-to-one call: the other person, the call's status and its controls, dark
// whatever the application's theme. It cannot be left by a back action before the call is over.
FocusScope {
    id: root

    // The router's description of this page: args "id", query "type", "incoming", "accepted".
    property var route: ({})
    readonly property var args: root.route.args !== undefined ? root.route.args : ({})

    objectName: "callScreen"
    focus: true

    CallScreenState {
        id: call

        objectName: "callState"
        conversationId: root.args.id !== undefined ? root.args.id : ""
        type: root.args.type === "video" ? "video" : "audio"
        incomingCallId: root.args.incoming !== undefined ? root.args.incoming : ""
        accepted: root.args.accepted === true || root.args.accepted === "1" || root.args.accepted === "true"
        onCloseRequested: VeltoOneAppState.router.pop()
        onToast: (text, error) => VeltoOneAppState.showToast(text, error)
    }
    Component.onCompleted: call.start()
    // The page takes the keys once it is in the window, so that Escape reaches it first.
    StackView.onActivated: root.forceActiveFocus()
    // Escape reaches the application's back only once the call is over.
    Keys.onEscapePressed: event => {
        event.accepted = !call.backAllowed();
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.callGround
    }
    // Without the other side's picture: the palette's hero gradient, top left to bottom right.
    DiagonalGradient {
        objectName: "callHero"
        anchors.fill: parent
        visible: !call.remoteVideoShown
        radius: 0
        startColor: VeltoColors.heroStart
        endColor: VeltoColors.heroEnd
    }

    // The other side's picture fills the page, cropped to cover it.
    CallVideoView {
        objectName: "callRemoteVideo"
        anchors.fill: parent
        visible: call.remoteVideoShown
        renderer: call.remoteRenderer
    }

    // The camera's own picture, in the top right corner, mirrored while it faces the user.
    Rectangle {
        objectName: "callLocalPreview"
        z: 1
        visible: call.localPreviewShown && !call.compact
        width: 110
        height: 160
        anchors.top: parent.top
        anchors.topMargin: 60
        anchors.right: parent.right
        anchors.rightMargin: 16
        radius: 16
        color: Theme.callGround
        Accessible.role: Accessible.Graphic
        Accessible.name: "Kamera Anda"

        CallVideoView {
            anchors.fill: parent
            renderer: call.localRenderer
            mirrored: call.frontCamera
            radius: 16
        }
    }

    // Picture-in-picture: the picture alone, or the avatar over the status line.
    Column {
        objectName: "callCompact"
        anchors.centerIn: parent
        visible: call.compact && !call.remoteVideoShown
        spacing: Theme.spaceS

        ChatAvatar {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 56
            name: call.peerName
            source: call.peerAvatar
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: call.status
            textFormat: Text.PlainText
            font: Theme.badgeLabel
            color: Theme.callInkMuted
        }
    }

    ColumnLayout {
        anchors.fill: parent
        visible: !call.compact
        spacing: 0

        Item {
            implicitHeight: 40
        }
        ChatAvatar {
            objectName: "callAvatar"
            visible: !call.remoteVideoShown
            Layout.alignment: Qt.AlignHCenter
            size: 112
            name: call.peerName
            source: call.peerAvatar
        }
        Item {
            implicitHeight: 18
        }
        Label {
            objectName: "callPeerName"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceXxl
            Layout.rightMargin: Theme.spaceXxl
            horizontalAlignment: Text.AlignHCenter
            text: call.peerName
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font: Theme.titleLarge
            color: Theme.callInk
            Accessible.role: Accessible.Heading
        }
        Item {
            implicitHeight: 6
        }
        Label {
            objectName: "callStatus"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: call.status
            textFormat: Text.PlainText
            font: Theme.listTitle
            color: Theme.callInkMuted
            Accessible.role: call.statusLive ? Accessible.AlertMessage : Accessible.StaticText
            Accessible.name: text
        }
        Item {
            Layout.fillHeight: true
        }

        // An incoming call: decline on the left, accept on the right.
        RowLayout {
            objectName: "callIncomingControls"
            visible: call.showIncomingControls
            Layout.fillWidth: true
            Layout.leftMargin: 40
            Layout.rightMargin: 40
            Layout.bottomMargin: 48

            CallRoundControl {
                objectName: "callDecline"
                icon: "call_end"
                label: "Tolak"
                fill: Theme.callDecline
                onActivated: call.decline()
            }
            Item {
                Layout.fillWidth: true
            }
            CallRoundControl {
                objectName: "callAccept"
                icon: call.incomingVideo ? "videocam" : "call"
                label: "Terima"
                fill: Theme.callAccept
                onActivated: call.accept()
            }
        }

        // A call on its way or running: the toggles, then the end control.
        ColumnLayout {
            objectName: "callControls"
            visible: call.showCallControls
            Layout.fillWidth: true
            Layout.bottomMargin: 40
            spacing: 26

            // Evenly spaced: each control takes an equal cell of the row, its circle centred. A
            // positioner rather than a layout, which here did not take "Balik" in once shown.
            Row {
                id: toggles

                readonly property real cell: width / (call.switchShown ? 4 : 3)

                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXxl
                Layout.rightMargin: Theme.spaceXxl

                CallRoundControl {
                    objectName: "callMic"
                    width: toggles.cell
                    icon: call.micOn ? "mic" : "mic_off"
                    label: call.micOn ? "Bisukan" : "Suara"
                    onActivated: call.toggleMic()
                }
                CallRoundControl {
                    objectName: "callSpeaker"
                    width: toggles.cell
                    icon: call.speakerOn ? "volume_up" : "hearing"
                    label: call.speakerOn ? "Speaker" : "Earpiece"
                    onActivated: call.toggleSpeaker()
                }
                CallRoundControl {
                    objectName: "callVideo"
                    width: toggles.cell
                    icon: call.cameraShown ? "videocam" : "videocam_off"
                    label: "Video"
                    active: call.videoEnabled
                    onActivated: call.toggleCamera()
                }
                CallRoundControl {
                    objectName: "callSwitchCamera"
                    width: toggles.cell
                    visible: call.switchShown
                    icon: "cameraswitch"
                    label: "Balik"
                    onActivated: call.switchCamera()
                }
            }
            CallRoundControl {
                objectName: "callEnd"
                Layout.alignment: Qt.AlignHCenter
                icon: "call_end"
                label: "Akhiri"
                size: 72
                fill: Theme.callDecline
                onActivated: call.end()
            }
        }
    }
}
