import QtQuick
import Velto.Assistant
import Velto.Core
import Velto.Widgets

// qmllint disable

// The assistant desk: the five desk characters in the reception scene. A tap calls a character
// to the desk, where it waves and greets; a tap on the one at the desk stops its greeting.
Rectangle {
    id: root

    required property var route

    function leave() {
        if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }

    objectName: "assistantScreen"
    color: VeltoColors.paper

    AssistantDesk {
        id: desk

        objectName: "assistantDesk"
    }
    // The page's frame clock: every character ticks on it, and it stops with the page.
    FrameAnimation {
        running: true
        onTriggered: desk.frames.advance(elapsedTime)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Resepsionis"
        canGoBack: true
        onBack: root.leave()
    }
    ReceptionScene {
        id: scene

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        desk: desk
        activeId: desk.activeId
        companionIds: desk.companionIds
        reduceMotion: desk.reduceMotion
        onCall: id => desk.callSpecialist(id)
        onStopSpeech: desk.stopSpeech()
    }
    Rectangle {
        objectName: "assistantCaption"
        Accessible.role: Accessible.StaticText
        Accessible.name: desk.caption
        visible: desk.caption.length > 0
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(parent.width - 32, captionText.implicitWidth + 32)
        height: captionText.implicitHeight + 20
        radius: 14
        color: desk.captionBackground(VeltoColors.isDark)

        Text {
            id: captionText

            anchors.centerIn: parent
            width: Math.min(implicitWidth, root.width - 64)
            text: desk.caption
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
    }
}
