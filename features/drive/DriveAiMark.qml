import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// The storage AI's mark: a sparkle on the berry-to-orange gradient.
Rectangle {
    id: root

    property real size: 36

    implicitWidth: root.size
    implicitHeight: root.size
    radius: root.size * 0.3
    Accessible.ignored: true
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: Theme.aiGradientEnd
        }
        GradientStop {
            position: 1
            color: Theme.accent
        }
    }

    KitIcon {
        anchors.centerIn: parent
        glyph: "auto_awesome"
        size: root.size * 0.5
        tone: Theme.onAiAccent
    }
}
