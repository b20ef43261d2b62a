import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// A score out of 100 on a ring that fills clockwise from the top, with a tick at the pass mark;
// the value counts up over 1.1 s unless motion is reduced.
Item {
    id: root

    property real score: 0
    property real passScore: 70
    property real size: 150
    property color tone: VeltoColors.kraft
    property color trackTone: AsmStyle.ringTrack
    property color textTone: AsmStyle.white
    property string caption: "dari 100"
    property real shown: 0
    readonly property real stroke: 0.085 * root.size
    readonly property real r: (root.size - root.stroke) / 2
    readonly property real target: Math.max(0, Math.min(100, root.score))
    readonly property real passFraction: root.passScore / 100

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.role: Accessible.StaticText
    Accessible.name: "Skor " + AsmStyle.score(root.score) + " " + root.caption
    // The value counts up from 0 whenever the ring gets a score (a result arriving later too).
    function play() {
        grow.stop();
        if (Theme.motionReduced || root.target <= 0) {
            root.shown = root.target;
            return;
        }
        grow.to = root.target;
        grow.start();
    }

    onTargetChanged: root.play()
    Component.onCompleted: root.play()

    NumberAnimation {
        id: grow

        target: root
        property: "shown"
        from: 0
        duration: 1100
        easing.type: Easing.OutCubic
    }
    Shape {
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        ShapePath {
            strokeColor: root.trackTone
            strokeWidth: root.stroke
            fillColor: Theme.transparent

            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: root.r
                radiusY: root.r
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: root.shown > 0 ? root.tone : Theme.transparent
            strokeWidth: root.stroke
            fillColor: Theme.transparent
            capStyle: ShapePath.RoundCap

            PathAngleArc {
                centerX: root.size / 2
                centerY: root.size / 2
                radiusX: root.r
                radiusY: root.r
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, root.shown / 100))
            }
        }
        ShapePath {
            readonly property real angle: 2 * Math.PI * root.passFraction - Math.PI / 2

            strokeColor: root.passFraction > 0 && root.passFraction < 1 ? Theme.fade(AsmStyle.white, 0.85) : Theme.transparent
            strokeWidth: 2.2
            capStyle: ShapePath.RoundCap
            startX: root.size / 2 + Math.cos(angle) * (root.r - 0.85 * root.stroke)
            startY: root.size / 2 + Math.sin(angle) * (root.r - 0.85 * root.stroke)

            PathLine {
                x: root.size / 2 + Math.cos(2 * Math.PI * root.passFraction - Math.PI / 2) * (root.r + 0.85 * root.stroke)
                y: root.size / 2 + Math.sin(2 * Math.PI * root.passFraction - Math.PI / 2) * (root.r + 0.85 * root.stroke)
            }
        }
    }
    Column {
        anchors.centerIn: parent

        Label {
            objectName: "scoreRingValue"
            anchors.horizontalCenter: parent.horizontalCenter
            text: AsmStyle.score(root.shown < root.score - 0.01 ? Math.round(root.shown) : root.score)
            textFormat: Text.PlainText
            font: Theme.sans(40.5, Font.Bold, 0)
            color: root.textTone
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.caption
            textFormat: Text.PlainText
            font: Theme.sans(11.5, Font.DemiBold, 0.6)
            color: Theme.fade(AsmStyle.white, 0.7)
        }
    }
}
