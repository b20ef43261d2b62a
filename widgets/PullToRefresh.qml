import QtQml
import QtQuick
import Velto.Core

// The pull-to-refresh indicator over a flickable: it follows the content pulled down past its top
// and asks for a refresh when the user lets go far enough down; it spins while running is set.
Item {
    id: root

    required property Flickable target
    // A refresh is on its way.
    property bool running: false
    readonly property real distance: 2 * Theme.spaceXxxl
    readonly property real pulled: Math.max(0, -(root.target.contentY - root.target.originY))

    signal triggered

    x: root.target.x + (root.target.width - root.width) / 2
    y: root.target.y + Math.min(root.pulled, root.distance) - root.height - Theme.spaceXs + (root.running ? root.height + Theme.spaceM : 0)
    z: 2
    width: 40
    height: 40
    visible: root.running || root.pulled > 0
    opacity: root.running ? 1 : Math.min(1, root.pulled / root.distance)
    Accessible.role: Accessible.Indicator
    Accessible.name: root.running ? "Memuat ulang" : "Tarik untuk memuat ulang"

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onDragEnded() {
            if (!root.running && root.pulled > root.distance)
                root.triggered();
        }

        target: root.target
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: VeltoColors.surface2
        border.width: 1
        border.color: VeltoColors.lineSoft
    }
    Canvas {
        id: arc

        readonly property real sweep: root.running ? 1.5 * Math.PI : 1.8 * Math.PI * Math.min(1, root.pulled / root.distance)
        readonly property color ink: Theme.accent

        anchors.fill: parent
        anchors.margins: 10
        onSweepChanged: arc.requestPaint()
        onInkChanged: arc.requestPaint()
        onPaint: {
            const context = arc.getContext("2d");
            context.reset();
            context.lineWidth = 2.5;
            context.lineCap = "round";
            context.strokeStyle = arc.ink;
            context.beginPath();
            context.arc(arc.width / 2, arc.height / 2, arc.width / 2 - 1.5, -Math.PI / 2, -Math.PI / 2 + arc.sweep);
            context.stroke();
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 900
            loops: Animation.Infinite
            running: root.running && root.visible && !Theme.motionReduced
        }
    }
}
