pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types nor Accessible roles.
// qmllint disable

// Who is typing: a bubble with the names and three dots that light up in turn, each jumping to
// full strength at the start of its third of the 1.1 s cycle and fading through it. The dots
// keep going under reduced motion: they say that something is happening.
Rectangle {
    id: root

    property string label
    property color ink: VeltoColors.muted

    // Strength of dot i for the cycle position v (0 … 1).
    function strength(v: real, i: int): real {
        const mod = (x, n) => ((x % n) + n) % n;
        const phase = 3 * v - i;
        return mod(phase, 3) < 1 ? 1 - mod(phase, 1) : 0;
    }

    property real cycle: 0

    implicitWidth: row.implicitWidth + 2 * Theme.spaceM
    implicitHeight: Math.max(row.implicitHeight, 7) + Theme.spaceM
    radius: 16
    color: VeltoColors.surface
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label.length > 0 ? root.label + " sedang mengetik" : "Sedang mengetik"
    Accessible.description: "live"

    NumberAnimation on cycle {
        from: 0
        to: 1
        duration: 1100
        loops: Animation.Infinite
        running: root.visible
    }

    // The tail: the lower left corner is nearly square.
    Rectangle {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        width: 16
        height: 16
        radius: 4
        color: root.color
    }
    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 0
        Accessible.ignored: true

        Label {
            visible: root.label.length > 0
            rightPadding: Theme.spaceXs
            text: root.label
            textFormat: Text.PlainText
            font: Theme.caption
            color: root.ink
        }
        Repeater {
            model: 3

            Rectangle {
                required property int index

                objectName: "typingDot" + index
                Layout.leftMargin: 2
                Layout.rightMargin: 2
                width: 7
                height: 7
                radius: 3.5
                color: root.ink
                opacity: 0.35 + 0.65 * root.strength(root.cycle, index)
            }
        }
    }
}
