import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The boot splash: fills the window while the services start. The user's theme is not loaded yet,
// so it follows the system's brightness alone, in fixed colours.
Rectangle {
    id: root

    readonly property bool dark: StartupSequence.systemDark

    objectName: "bootSplash"
    color: root.dark ? Theme.nearBlack : Theme.splashPaper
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

        BusyIndicator {
            id: spinner

            objectName: "bootSplashSpinner"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 22
            height: 22
            padding: 0
            running: true

            // No id inside: an id would make the deferred content item immediate.
            contentItem: Canvas {
                readonly property real stroke: 2.4
                readonly property color tone: VeltoTheme.brandOrange

                implicitWidth: 22
                implicitHeight: 22
                onPaint: {
                    const ctx = getContext("2d");
                    ctx.reset();
                    ctx.lineWidth = stroke;
                    ctx.strokeStyle = tone;
                    ctx.lineCap = "round";
                    ctx.beginPath();
                    ctx.arc(width / 2, height / 2, (Math.min(width, height) - stroke) / 2, 0, 1.5 * Math.PI);
                    ctx.stroke();
                }

                RotationAnimator on rotation {
                    running: spinner.running
                    from: 0
                    to: 360
                    duration: Theme.motionPulse
                    loops: Animation.Infinite
                }
            }
        }
    }
}
