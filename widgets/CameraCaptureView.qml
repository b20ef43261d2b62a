import QtQuick
import QtQuick.Controls
import QtMultimedia
import Velto.Core

// The camera over the whole window: the live picture, a way out at the top and the shutter at
// the bottom (for a video the record button, which stops and keeps the recording when pressed
// again). A camera that cannot be used says why. Always dark, as a viewfinder is.
Rectangle {
    id: root

    property CameraSession session: null

    objectName: "cameraView"
    color: Theme.nearBlack
    focus: true
    Keys.onEscapePressed: root.session.cancel()
    onSessionChanged: {
        if (root.session)
            root.session.attach(output);
    }

    // Takes the taps and the wheel away from the page below.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons // qmllint disable
        onWheel: wheel => wheel.accepted = true
    }
    VideoOutput {
        id: output

        objectName: "cameraOutput"
        anchors.fill: parent
        fillMode: VideoOutput.PreserveAspectFit
    }
    Label {
        objectName: "cameraStatus"
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceXxl, Theme.sizeSheetWidth)
        visible: root.session !== null && !root.session.ready
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        color: Theme.lightInk
        font: Theme.bodyMedium
        text: root.session && root.session.errorText.length > 0 ? root.session.errorText : "Membuka kamera…"
    }
    RoundIconButton {
        objectName: "cameraClose"
        x: Theme.spaceL
        y: Theme.spaceL
        glyph: Theme.iconClose
        tooltip: root.session && root.session.recording ? "Batalkan rekaman" : "Tutup kamera"
        fill: Theme.fade(Theme.nearBlack, 0.6)
        ink: Theme.lightInk
        onClicked: root.session.cancel()
    }
    Label {
        objectName: "cameraTime"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Theme.spaceXl
        visible: root.session !== null && root.session.recording
        textFormat: Text.PlainText
        color: Theme.lightInk
        font: Theme.labelLarge
        text: {
            const clock = s => Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
            const s = root.session ? root.session.seconds : 0;
            const limit = root.session ? root.session.maxSeconds : 0;
            // With a limit the time left shows too: the recording stops by itself there.
            return limit > 0 ? clock(s) + " / " + clock(limit) : clock(s);
        }
    }
    AbstractButton {
        id: shutter

        readonly property bool video: root.session !== null && root.session.video
        readonly property bool recording: root.session !== null && root.session.recording

        objectName: "cameraShutter"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spaceXxl
        width: 72
        height: 72
        enabled: root.session !== null && root.session.ready
        opacity: enabled ? 1 : 0.4
        focusPolicy: Qt.StrongFocus // qmllint disable
        Accessible.role: Accessible.Button
        Accessible.name: !shutter.video ? "Ambil foto" : shutter.recording ? "Berhenti merekam" : "Mulai merekam"
        ToolTip.visible: shutter.hovered
        ToolTip.text: shutter.Accessible.name
        ToolTip.delay: Theme.motionTooltipDelay
        onClicked: root.session.shoot()

        background: Rectangle {
            radius: width / 2
            color: Theme.transparent
            border.width: 4
            border.color: Theme.lightInk

            Rectangle {
                anchors.centerIn: parent
                width: shutter.recording ? parent.width * 0.38 : parent.width - 14
                height: width
                radius: shutter.recording ? Theme.radiusSmall : width / 2
                color: shutter.video ? VeltoColors.bad : Theme.lightInk
            }
        }
    }
}
