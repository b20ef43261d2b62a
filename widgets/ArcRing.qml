import QtQuick
import Velto.Core

// The drawing of the circular progress spinner: an open ring of three quarters that turns while it
// runs. Drawn as a ring with its last quarter covered in the colour behind it, in the same drawing
// state as any rounded rectangle: with software rendering every new kind of drawing is compiled the
// first time it is drawn, and a painted spinner, a texture, would be one more before the splash's
// and the login screen's first frames. It turns on the render thread and paints nothing per frame;
// while it does not run it stands still (the splash's quick start). Plain Qt Quick, so that the
// splash draws it before the window has loaded the controls.
Item {
    id: root

    property real stroke: 2.4
    property color tone: VeltoTheme.brandOrange
    // The colour right behind the spinner, in which the open quarter is drawn.
    property color backdrop: Theme.transparent
    property bool running: true

    implicitWidth: 22
    implicitHeight: 22

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.transparent
        border.width: root.stroke
        border.color: root.tone
        antialiasing: true
    }
    Rectangle {
        x: parent.width / 2
        width: parent.width / 2
        height: parent.height / 2
        color: root.backdrop
        antialiasing: true
    }

    RotationAnimator on rotation {
        running: root.running && root.visible
        from: 0
        to: 360
        duration: Theme.motionPulse
        loops: Animation.Infinite
    }
}
