import QtQuick
import Velto.Core
import Velto.Widgets

// Rounds the corners of whatever its parent shows (gradient and picture alike) by covering what
// lies outside the rounded outline in the colour behind the box. A clip is always rectangular,
// and a mask would be redrawn on every frame a banner slides; this ring is drawn once and stays.
// The parent must clip, so the ring's outer band does not spill over its neighbours.
Rectangle {
    id: root

    property real cornerRadius: 0
    property color backdrop: VeltoColors.paper
    // Wide enough to cover a corner's square outside the arc: the corner lies 0.414 × radius
    // beyond the arc along the diagonal.
    readonly property real band: Math.ceil(root.cornerRadius * 0.42) + 1

    anchors.fill: parent
    anchors.margins: -root.band
    radius: root.cornerRadius + root.band
    color: Theme.transparent
    border.width: root.band
    border.color: root.backdrop
    antialiasing: true
    Accessible.ignored: true
}
