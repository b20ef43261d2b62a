import QtQuick
import Velto.Assistant
import Velto.Core
import Velto.Widgets

// qmllint disable

// The assistant desk: the reception scene with the character at the desk, its caption, the
// offered destination and the microphone, over the bottom panel with chips and the typing box.
Rectangle {
    id: root

    required property var route
    readonly property var v: desk.view

    function leave() {
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    objectName: "assistantScreen"
    color: root.v.pageColor

    AssistantScreenState {
        id: desk

        objectName: "assistantState"
        dark: VeltoColors.isDark
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        Component.onCompleted: desk.open(root.route && root.route.args ? root.route.args : {})
    }
    // The page's frame clock: every character ticks on it, and it stops with the page. It rests
    // while nobody can see the desk (another page over it, the window hidden or minimised, the
    // load error in its place).
    Binding {
        target: desk.desk.frames
        property: "running"
        value: root.visible && root.v.loadError.length === 0 && root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
    }
    Binding {
        target: desk.desk.frames
        property: "window"
        value: root.Window.window
    }
    // A page pushed over the desk hides it.
    Binding {
        target: desk
        property: "shown"
        value: root.visible
    }
    Item {
        id: stage

        anchors.top: parent.top
        anchors.bottom: panel.top
        width: parent.width
        // What moves or spreads on the stage (the offer sliding in, the sway, the buttons' shadows)
        // stays on the page, never over what lies beside it.
        clip: true

        ReceptionScene {
            anchors.fill: parent
            visible: root.v.loadError.length === 0
            desk: desk.desk
            activeId: desk.desk.activeId
            companionIds: desk.desk.companionIds
            reduceMotion: desk.desk.reduceMotion
            onCall: id => desk.callSpecialist(id)
            onStopSpeech: desk.tapActive()
        }
        ErrorState {
            objectName: "assistantError"
            anchors.centerIn: parent
            width: Math.min(parent.width - 2 * Theme.spaceL, 420)
            visible: root.v.loadError.length > 0
            error: root.v.loadError
            defaultTitle: "Meja resepsionis belum siap"
            canRetry: true
            onRetry: desk.retry()
        }
        AssistantTopBar {
            id: topBar

            anchors.top: parent.top
            width: parent.width
            onBack: root.leave()
            onSpecialists: pickers.openSpecialists()
            onPanel: pickers.openPanel()
            onHistory: pickers.openHistory()
            onSettings: pickers.openSettings()
        }
        AssistantCaption {
            id: caption

            anchors.top: topBar.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 2 * Theme.spaceL, 560)
            visible: root.v.showCaption
            view: root.v
            onOpened: pickers.openTranscript()
        }
        Rectangle {
            objectName: "assistantTiming"
            visible: root.v.showTiming
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceL
            y: topBar.height + (caption.visible ? caption.height + Theme.spaceS : 0)
            width: Math.min(300, timingText.implicitWidth + 2 * Theme.spaceS)
            height: timingText.implicitHeight + 2 * Theme.spaceS
            radius: Theme.spaceS
            color: root.v.overlayFill

            Text {
                id: timingText

                x: Theme.spaceS
                y: Theme.spaceS
                text: root.v.timingText
                textFormat: Text.PlainText
                color: Theme.textOnPrimary
                font.family: "monospace"
                font.pixelSize: Theme.spaceM
            }
        }
        AssistantDestCard {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceL
            anchors.bottom: nameChip.top
            anchors.bottomMargin: Theme.spaceM
            width: Math.min(460, parent.width - 2 * Theme.spaceL)
            visible: root.v.dest !== undefined
            view: root.v
            onOpen: desk.openOffered()
            onDismiss: desk.dismissDest()
        }
        AssistantNameChip {
            id: nameChip

            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceL
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceL
            // Up to the microphone's ring, whose circle is 76 wide in its 102 wide box.
            maxWidth: mic.x + (mic.width - 76) / 2 - Theme.spaceS - Theme.spaceL
            visible: root.v.loadError.length === 0
            view: root.v
        }
        AssistantMicButton {
            id: mic

            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.spaceM
            visible: root.v.loadError.length === 0
            view: root.v
            level: desk.voice.level
            onToggled: desk.toggleHandsFree()
            onHoldStarted: desk.pttStart()
            onHoldEnded: desk.pttEnd()
        }
    }
    AssistantBottomPanel {
        id: panel

        anchors.bottom: parent.bottom
        width: parent.width
        desk: desk
        view: root.v
        onTranscript: pickers.openTranscript()
        onHeardTapped: pickers.openHeard()
    }
    AssistantSheets {
        id: pickers

        objectName: "assistantSheets"
        deskState: desk
        view: root.v
    }
}
