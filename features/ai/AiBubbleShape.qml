import QtQuick
import QtQuick.Shapes
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve the ids of this file inside the component of a tall bubble.
// qmllint disable

// The ground of a conversation bubble: round corners, and one tighter corner on the side of the
// one who speaks (the answer's top left beside the avatar, the question's bottom right).
Item {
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

    // A bubble taller than this (a long answer) is drawn as its two ends and a plain middle: the
    // whole outline is smoothed in a layer as large as the bubble, and a layer of a few screens'
    // height takes hundreds of MB, or more than a texture can be.
    readonly property real kWholeHeight: 2000
    readonly property bool tall: root.height > root.kWholeHeight
    // The height of each end drawn as a path: its curved corners and a little more.
    readonly property real capHeight: Math.ceil(Math.max(root.radius, root.tightRadius) + root.lineWidth + 2)

    Accessible.ignored: true

    // The path's edges are smoothed by drawing it at four samples a pixel where the scene graph
    // can.
    Shape {
        anchors.fill: parent
        visible: !root.tall
        layer.enabled: !root.tall
        layer.samples: 4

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
    Loader {
        anchors.fill: parent
        active: root.tall
        sourceComponent: Item {
            // The top end: the top edge with its corners and the sides down to the middle; the
            // path is open below, so only its fill closes there.
            Shape {
                width: root.width
                height: root.capHeight
                layer.enabled: true
                layer.samples: 4

                ShapePath {
                    fillColor: root.fill
                    strokeColor: root.lineWidth > 0 ? root.line : Theme.transparent
                    strokeWidth: root.lineWidth
                    capStyle: ShapePath.FlatCap
                    startX: root.inset
                    startY: root.capHeight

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
                        y: root.capHeight
                    }
                }
            }
            // The middle: the ground and its two side lines.
            Rectangle {
                y: root.capHeight
                width: root.width
                height: root.height - 2 * root.capHeight
                color: root.fill
                Rectangle {
                    width: root.lineWidth
                    height: parent.height
                    color: root.line
                }
                Rectangle {
                    x: parent.width - root.lineWidth
                    width: root.lineWidth
                    height: parent.height
                    color: root.line
                }
            }
            // The bottom end, open above.
            Shape {
                y: root.height - root.capHeight
                width: root.width
                height: root.capHeight
                layer.enabled: true
                layer.samples: 4

                ShapePath {
                    fillColor: root.fill
                    strokeColor: root.lineWidth > 0 ? root.line : Theme.transparent
                    strokeWidth: root.lineWidth
                    capStyle: ShapePath.FlatCap
                    startX: root.width - root.inset
                    startY: 0

                    PathLine {
                        x: root.width - root.inset
                        y: root.capHeight - root.inset - root.bottomRight
                    }
                    PathArc {
                        x: root.width - root.inset - root.bottomRight
                        y: root.capHeight - root.inset
                        radiusX: root.bottomRight
                        radiusY: root.bottomRight
                    }
                    PathLine {
                        x: root.inset + root.radius
                        y: root.capHeight - root.inset
                    }
                    PathArc {
                        x: root.inset
                        y: root.capHeight - root.inset - root.radius
                        radiusX: root.radius
                        radiusY: root.radius
                    }
                    PathLine {
                        x: root.inset
                        y: 0
                    }
                }
            }
        }
    }
}
