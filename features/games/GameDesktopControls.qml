import QtQuick
import Velto.Widgets

// The small bar over a running game: full screen and leaving. Faint until the pointer is over
// it.
Rectangle {
    id: root

    property string title
    property bool fullscreen: false

    signal toggleFullscreen
    signal exitAsked

    objectName: "gameControls"
    width: buttons.implicitWidth + 2 * Theme.spaceXs
    height: buttons.implicitHeight + 2 * Theme.spaceXs
    radius: 12
    color: Theme.bannerScrim
    opacity: hover.hovered ? 1 : 0.35

    Behavior on opacity {
        NumberAnimation {
            duration: 160
        }
    }

    HoverHandler {
        id: hover
    }
    Row {
        id: buttons

        anchors.centerIn: parent
        spacing: Theme.spaceXs

        RoundIconButton {
            glyph: root.fullscreen ? "fullscreen_exit" : "fullscreen"
            tooltip: root.fullscreen ? "Keluar layar penuh (F11)" : "Layar penuh (F11)"
            fill: Theme.transparent
            ink: Theme.textOnDark
            onClicked: root.toggleFullscreen()
        }
        RoundIconButton {
            glyph: "close"
            tooltip: "Keluar dari " + root.title
            fill: Theme.transparent
            ink: Theme.textOnDark
            onClicked: root.exitAsked()
        }
    }
}
