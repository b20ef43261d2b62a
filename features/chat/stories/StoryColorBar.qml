import QtQuick
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves no Qt enums.
// qmllint disable

// The colour panel's bar: the hue bar runs through the colour wheel and reports degrees
// (0 to 359.9); the lightness bar runs from black through the colour to white and reports 0 to
// 1. A press or a drag anywhere on the control reports the point under the pointer.
Item {
    id: root

    // Hue bar (true) or lightness bar (false).
    property bool hue: true
    // The current text colour.
    property color color: "white"

    // Degrees for the hue bar, a lightness for the other.
    signal moved(real value)

    readonly property real hueDegrees: Math.max(0, root.color.hslHue) * 360
    readonly property real thumbShare: root.hue ? root.hueDegrees / 360 : root.color.hslLightness

    implicitHeight: 26
    Accessible.role: Accessible.Slider
    Accessible.name: root.hue ? "Rona" : "Kecerahan"

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 5
        anchors.bottomMargin: 5
        radius: 8
        gradient: root.hue ? hueStops : lightStops
    }
    Gradient {
        id: hueStops

        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: Qt.hsla(0, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.083333
            color: Qt.hsla(0.083333, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.166667
            color: Qt.hsla(0.166667, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.25
            color: Qt.hsla(0.25, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.333333
            color: Qt.hsla(0.333333, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.416667
            color: Qt.hsla(0.416667, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.5
            color: Qt.hsla(0.5, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.583333
            color: Qt.hsla(0.583333, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.666667
            color: Qt.hsla(0.666667, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.75
            color: Qt.hsla(0.75, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.833333
            color: Qt.hsla(0.833333, 1, 0.5, 1)
        }
        GradientStop {
            position: 0.916667
            color: Qt.hsla(0.916667, 1, 0.5, 1)
        }
        GradientStop {
            position: 1
            color: Qt.hsla(0, 1, 0.5, 1)
        }
    }
    Gradient {
        id: lightStops

        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: "black"
        }
        GradientStop {
            position: 0.5
            color: Qt.hsla(Math.max(0, root.color.hslHue), root.color.hslSaturation, 0.5, 1)
        }
        GradientStop {
            position: 1
            color: "white"
        }
    }
    SoftShadow {
        x: thumb.x
        y: thumb.y
        width: thumb.width
        height: thumb.height
        radius: thumb.radius
        shadow: VeltoTheme.soft(0.3)
    }
    Rectangle {
        id: thumb

        width: 22
        height: 22
        radius: 11
        y: 2
        x: Math.max(0, Math.min(root.width, root.thumbShare * root.width)) - 11
        color: root.hue ? Qt.hsla(root.hueDegrees / 360, 1, 0.5, 1) : root.color
        border.width: 3
        border.color: "white"
    }
    MouseArea {
        function report(x) {
            const share = Math.max(0, Math.min(1, x / Math.max(1, root.width)));
            root.moved(root.hue ? share * 359.9 : share);
        }

        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => report(mouse.x)
        onPositionChanged: mouse => report(mouse.x)
    }
}
