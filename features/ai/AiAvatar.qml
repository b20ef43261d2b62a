import QtQuick
import Velto.Core
import Velto.Widgets

// The round AI mark: a sparkle on the wine gradient.
Rectangle {
    id: root

    property real size: 30

    implicitWidth: root.size
    implicitHeight: root.size
    radius: root.size / 2
    Accessible.ignored: true
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: Theme.aiGradientStart
        }
        GradientStop {
            position: 1
            color: Theme.aiGradientEnd
        }
    }

    KitIcon {
        anchors.centerIn: parent
        glyph: "auto_awesome"
        size: root.size * 0.52
        tone: Theme.onAiAccent
    }
}
