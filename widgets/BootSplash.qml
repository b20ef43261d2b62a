import QtQml
import QtQuick
import Velto.Core
import Velto.Widgets

// The boot splash: fills the window while the services start. The user's theme is not loaded yet,
// so it follows the system's brightness alone, in fixed colours.
Rectangle {
    id: root

    readonly property bool dark: StartupSequence.systemDark
    // The spinner turns only once start-up takes a noticeable while: a quick start renders the
    // splash once instead of a frame per refresh, which leaves the processor to the start-up.
    property bool turning: false

    objectName: "bootSplash"
    color: Theme.splashGround(root.dark)
    // Shown outside the application root and its localisation: text runs left to right.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.centerIn: parent
        spacing: 0

        Rectangle {
            objectName: "bootSplashTile"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72
            height: 72
            radius: 20
            color: Theme.splashInk

            Text {
                objectName: "bootSplashInitial"
                anchors.centerIn: parent
                text: "V"
                textFormat: Text.PlainText
                color: VeltoTheme.brandOrange
                font: Theme.splashMark
            }
        }

        Item {
            width: 1
            height: 18
        }

        Text {
            objectName: "bootSplashTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Velto Duz"
            textFormat: Text.PlainText
            color: root.dark ? Theme.lightInk : Theme.splashInk
            font: Theme.splashTitle
        }

        Item {
            width: 1
            height: 22
        }

        // The ring alone, not the control: the splash is drawn before the window loads the
        // controls and their style.
        ArcRing {
            objectName: "bootSplashSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 22
            stroke: 2.4
            tone: VeltoTheme.brandOrange
            backdrop: root.color
            running: root.turning
        }
    }

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Timer {
        objectName: "bootSplashSpinDelay"
        interval: 400
        running: root.visible
        onTriggered: root.turning = true
    }
    // qmllint enable
}
