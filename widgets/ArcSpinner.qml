import QtQuick
import QtQuick.Controls
import Velto.Core

// A circular progress spinner: an open arc of three quarters that turns while it runs. The arc is
// painted once and turned on the render thread, so a turning spinner paints nothing per frame.
BusyIndicator {
    id: root

    property real stroke: 2.4
    property color tone: VeltoTheme.brandOrange

    padding: 0

    // No id inside: an id would make the deferred content item immediate.
    contentItem: Canvas {
        readonly property real stroke: root.stroke
        readonly property color tone: root.tone

        implicitWidth: 22
        implicitHeight: 22
        onStrokeChanged: requestPaint()
        onToneChanged: requestPaint()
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
            running: root.running && root.visible
            from: 0
            to: 360
            duration: Theme.motionPulse
            loops: Animation.Infinite
        }
    }
}
