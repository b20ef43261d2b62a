import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// The magnifier shown while a corner is dragged: the photo around the finger, 2.2 times.
Rectangle {
    id: root

    property Item source
    property point point
    property real boxWidth

    x: Math.max(-20, Math.min(root.boxWidth - 90, root.point.x - 55))
    y: root.point.y - 150 < 0 ? root.point.y + 40 : root.point.y - 150
    width: 110
    height: 110
    radius: 55
    color: Theme.cropBackground
    border.width: 3
    border.color: Theme.cropInk
    clip: true

    ShaderEffectSource {
        anchors.fill: parent
        anchors.margins: 3
        sourceItem: root.source
        live: true
        readonly property real span: width / 2.2

        // The point under the finger sits in the lens centre, magnified 2.2 times.
        sourceRect: Qt.rect(root.point.x - span / 2, root.point.y - span / 2, span, span)
    }
}
