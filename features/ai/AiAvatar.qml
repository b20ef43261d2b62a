import QtQuick
import Velto.Core
import Velto.Widgets

// The round AI mark: a sparkle on the wine gradient, from the top-left to the bottom-right. In
// the light theme it casts a soft wine shadow; on the dark ground a shadow would not show.
Item {
    id: root

    property real size: 30

    implicitWidth: root.size
    implicitHeight: root.size
    Accessible.ignored: true

    SoftShadow {
        anchors.fill: parent
        visible: !VeltoColors.isDark
        radius: root.size / 2
        blur: 8
        offsetY: 2
        strength: 0.25
        color: VeltoColors.accentAi
    }
    DiagonalGradient {
        anchors.fill: parent
        radius: root.size / 2
        startColor: Theme.aiGradientStart
        endColor: Theme.aiGradientEnd
    }
    KitIcon {
        anchors.centerIn: parent
        glyph: "auto_awesome"
        size: root.size * 0.52
        tone: Theme.white
    }
}
