import QtQuick
import QtQuick.Shapes
import Velto.Core
import Velto.Widgets

// The ground of a conversation bubble: round corners, and one tighter corner on the side of the
// one who speaks (the answer's top left beside the avatar, the question's bottom right).
Shape {
    id: root

    property color fill
    property color line: Theme.transparent
    property real lineWidth: 0
    property real radius
    property real tightRadius
    // The tight corner is the top left one, else the bottom right one.
    property bool tightTopLeft: true
    readonly property real topLeft: root.tightTopLeft ? root.tightRadius : root.radius
    readonly property real bottomRight: root.tightTopLeft ? root.radius : root.tightRadius
    // The outline is drawn on the edge's inner half, so the bubble keeps its size.
    readonly property real inset: root.lineWidth / 2

    // The path's edges are smoothed by drawing it at four samples a pixel where the scene graph
    // can.
    layer.enabled: true
    layer.samples: 4
    Accessible.ignored: true

    ShapePath {
        fillColor: root.fill
        strokeColor: root.lineWidth > 0 ? root.line : Theme.transparent
        strokeWidth: root.lineWidth
        startX: root.inset + root.topLeft
        startY: root.inset

        PathLine {
            x: root.width - root.inset - root.radius
            y: root.inset
        }
        PathArc {
            x: root.width - root.inset
            y: root.inset + root.radius
            radiusX: root.radius
            radiusY: root.radius
        }
        PathLine {
            x: root.width - root.inset
            y: root.height - root.inset - root.bottomRight
        }
        PathArc {
            x: root.width - root.inset - root.bottomRight
            y: root.height - root.inset
            radiusX: root.bottomRight
            radiusY: root.bottomRight
        }
        PathLine {
            x: root.inset + root.radius
            y: root.height - root.inset
        }
        PathArc {
            x: root.inset
            y: root.height - root.inset - root.radius
            radiusX: root.radius
            radiusY: root.radius
        }
        PathLine {
            x: root.inset
            y: root.inset + root.topLeft
        }
        PathArc {
            x: root.inset + root.topLeft
            y: root.inset
            radiusX: root.topLeft
            radiusY: root.topLeft
        }
    }
}
