import QtQuick
import Velto.Core
import Velto.Widgets

// The "BETA" mark over a tile's glyph.
Rectangle {
    implicitWidth: label.implicitWidth + 10
    implicitHeight: label.implicitHeight + 3
    radius: Theme.radiusTag
    color: HomeMetrics.betaFill
    border.width: 1.5
    border.color: VeltoColors.surface
    Accessible.role: Accessible.StaticText
    Accessible.name: "Beta"

    Text {
        id: label

        anchors.centerIn: parent
        text: "BETA"
        textFormat: Text.PlainText
        color: Theme.white
        font: HomeMetrics.betaLabel
        lineHeight: 1.1
        Accessible.ignored: true
    }
}
