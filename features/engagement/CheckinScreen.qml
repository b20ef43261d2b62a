import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Checking in to an event: the camera reads the organiser's QR, or a check-in link asks first;
// then the result with its way on.
EngagePage {
    id: root

    required property var route
    readonly property string phase: state.phase

    function done() {
        if (!(VeltoOneAppState.router?.pop() ?? false))
            VeltoOneAppState.router?.go("/engage/events");
    }
    function openEvent() {
        const id = state.eventId;
        VeltoOneAppState.router?.pop();
        root.go("/engage/events/" + encodeURIComponent(id));
    }

    title: root.phase === "scanning" ? "Pindai QR check-in" : "Check-in acara"
    dark: root.phase === "scanning"
    Component.onCompleted: state.start(root.route?.args?.e ?? "", root.route?.args?.c ?? "")
    Component.onDestruction: state.scanner?.stop()

    actions: [
        RoundIconButton {
            visible: root.phase === "scanning"
            glyph: state.scanner?.torchOn ? "flashlight_off" : "flashlight_on"
            objectName: "checkinTorch"
            tooltip: "Senter"
            // Without a running camera there is no torch to switch: the action stays, off. A
            // scanner that is started but could not open its camera has none either.
            enabled: (state.scanner?.running ?? false) && (state.scanner?.failure ?? "").length === 0
            fill: Theme.transparent
            ink: Theme.cameraInk
            onClicked: state.scanner?.toggleTorch()
        }
    ]

    CheckinScreenState {
        id: state

        objectName: "checkinScreen"
        onToast: (message, bad) => root.toast(message, bad)
    }
    // The camera's picture with the viewfinder and the hint.
    Rectangle {
        id: camera

        objectName: "checkinCamera"
        width: parent.width
        height: Math.max(root.height - Theme.sizeHero, width)
        visible: root.phase === "scanning"
        radius: Theme.radiusCard
        clip: true
        color: Theme.callGround

        VideoOutput {
            id: video

            anchors.fill: parent
            fillMode: VideoOutput.PreserveAspectCrop
            visible: (state.scanner?.failure ?? "").length === 0
            onVisibleChanged: if (root.phase === "scanning")
                state.scanner?.attach(video, camera.width, camera.height)
            Component.onCompleted: state.scanner?.attach(video, camera.width, camera.height)
        }
        Connections {
            target: state

            function onChanged() {
                if (root.phase === "scanning")
                    state.scanner?.attach(video, camera.width, camera.height);
            }
        }
        CheckinViewfinder {
            anchors.fill: parent
            side: 0.68 * camera.width
        }
        Label {
            objectName: "checkinCameraFailure"
            anchors.centerIn: parent
            // Inside the viewfinder's square, whose outline would cross a wider line.
            width: Math.min(parent.width - 2 * Theme.spaceXxl, 0.68 * camera.width - 2 * Theme.spaceL)
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            text: state.scanner?.failureText ?? ""
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: Theme.callInk
            wrapMode: Text.Wrap
        }
        Label {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceXxxl
            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            horizontalAlignment: Text.AlignHCenter
            text: "Arahkan kamera ke QR yang ditampilkan penyelenggara acara"
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: Theme.callInk
            wrapMode: Text.Wrap
        }
    }
    // A link waits for the user's yes.
    SoftCard {
        width: parent.width
        visible: root.phase === "confirm"
        innerPadding: Theme.spaceXl

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceM

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Check-in ke acara ini?"
                textFormat: Text.PlainText
                font: Theme.headlineSmall
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "checkinConfirmEvent"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                visible: text.length > 0
                text: state.confirmTitle
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            AccentButton {
                objectName: "checkinConfirm"
                Layout.fillWidth: true
                text: "Check-in sekarang"
                glyph: "how_to_reg"
                onClicked: state.confirm()
            }
            TextLinkButton {
                Layout.alignment: Qt.AlignHCenter
                text: "Batal"
                onClicked: root.done()
            }
        }
    }
    // The progress and the result stand in the middle of the page, as the camera fills it.
    Item {
        objectName: "checkinCentre"
        width: 1
        visible: root.phase === "working" || root.phase === "done" || root.phase === "failed"
        height: Math.max(0, (root.flick.height - (root.phase === "working" ? working.implicitHeight : result.implicitHeight)) / 2 - 2 * Theme.spaceXxxl)
    }
    Column {
        id: working

        width: parent.width
        visible: root.phase === "working"
        spacing: Theme.spaceM

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Memproses check-in…"
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.muted
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }
    CheckinResult {
        id: result

        width: parent.width
        visible: root.phase === "done" || root.phase === "failed"
        state: state
        onOpenEvent: root.openEvent()
        onFinished: root.done()
    }
}
