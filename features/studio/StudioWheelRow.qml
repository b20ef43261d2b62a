import QtQuick

// Lets the mouse wheel scroll the horizontal list it sits in sideways: a row of tools wider
// than a narrow window is otherwise out of reach without a touch pad.
WheelHandler {
    id: root

    required property ListView list
    readonly property real first: root.list.originX - root.list.leftMargin
    readonly property real last: root.list.originX + root.list.contentWidth + root.list.rightMargin - root.list.width

    target: null
    enabled: root.last > root.first
    onWheel: event => {
        const delta = event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y;
        const next = root.list.contentX - delta / 120 * 3 * 56;
        root.list.contentX = Math.max(root.first, Math.min(root.last, next));
    }
}
