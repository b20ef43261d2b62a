import QtQuick
import Velto.Studio

// qmllint disable

// What the pointer does on the photo: outside the editors it picks and moves layers (the wheel
// resizes the chosen one); in the paint editor it draws in the chosen mode, or with "Geser" pans
// and zooms the view. A polygon gets a corner per click and closes on a click at its first
// corner or a double click.
MouseArea {
    id: root

    required property var studio
    required property var canvas
    required property string subEditor
    required property var paint
    property int dragging: -1
    property var stroke: []
    property var polygon: []
    property point panFrom
    property point pressedAt
    // The release that ends a double click closed the polygon already.
    property bool closedByDouble: false
    readonly property rect pic: root.canvas.pictureRect
    readonly property bool drawing: root.subEditor === "paint" && root.paint.mode !== "move"

    function fraction(mouse) {
        return Qt.point((mouse.x - root.pic.x) / root.pic.width, (mouse.y - root.pic.y) / root.pic.height);
    }
    function closePolygon() {
        if (root.polygon.length >= 3)
            root.studio.editor.addPaint(root.polygon, root.paint.style());
        root.polygon = [];
        root.studio.editor.setPreview([], {});
    }

    enabled: root.subEditor !== "crop"
    preventStealing: true
    cursorShape: root.subEditor !== "paint" ? Qt.ArrowCursor : root.paint.mode === "move" ? Qt.OpenHandCursor : Qt.CrossCursor
    onPressed: mouse => {
        const f = root.fraction(mouse);
        if (root.subEditor === "paint") {
            root.pressedAt = Qt.point(mouse.x, mouse.y);
            root.panFrom = root.canvas.pan;
            if (root.paint.mode !== "move" && root.paint.mode !== "polygon") {
                root.stroke = [f];
                root.studio.editor.setPreview(root.stroke, root.paint.style());
            }
            return;
        }
        root.dragging = root.studio.editor.layerAt(f.x, f.y);
        root.studio.editor.select(root.dragging);
    }
    onPositionChanged: mouse => {
        const f = root.fraction(mouse);
        if (root.subEditor === "paint") {
            if (root.paint.mode === "move") {
                root.canvas.pan = Qt.point(root.panFrom.x + mouse.x - root.pressedAt.x, root.panFrom.y + mouse.y - root.pressedAt.y);
            } else if (root.paint.mode === "polygon") {
                if (root.polygon.length > 0)
                    root.studio.editor.setPreview(root.polygon.concat([f]), root.paint.style());
            } else if (root.stroke.length > 0) {
                const freehand = root.paint.mode === "free" || root.paint.mode === "eraser";
                root.stroke = freehand ? root.stroke.concat([f]) : [root.stroke[0], f];
                root.studio.editor.setPreview(root.stroke, root.paint.style());
            }
        } else if (root.dragging >= 0) {
            root.studio.editor.moveLayer(root.dragging, f.x, f.y);
        }
    }
    onReleased: mouse => {
        if (root.subEditor === "paint") {
            if (root.paint.mode === "polygon" && root.closedByDouble) {
                root.closedByDouble = false;
            } else if (root.paint.mode === "polygon") {
                const f = root.fraction(mouse);
                const first = root.polygon.length > 0 ? root.polygon[0] : null;
                const last = root.polygon.length > 0 ? root.polygon[root.polygon.length - 1] : null;
                // A click at the first corner (within 3 % of the photo) closes the polygon; one
                // on the last corner adds none.
                if (first && root.polygon.length >= 3 && Math.hypot(f.x - first.x, f.y - first.y) < 0.03)
                    root.closePolygon();
                else if (!last || Math.hypot(f.x - last.x, f.y - last.y) > 0.005)
                    root.polygon = root.polygon.concat([f]);
                if (root.polygon.length > 0)
                    root.studio.editor.setPreview(root.polygon, root.paint.style());
            } else if (root.stroke.length > 0) {
                root.studio.editor.addPaint(root.stroke, root.paint.style());
            }
            root.stroke = [];
            return;
        }
        root.studio.editor.commitGesture();
        root.dragging = -1;
    }
    onDoubleClicked: {
        if (root.subEditor === "paint" && root.paint.mode === "polygon") {
            root.closedByDouble = true;
            root.closePolygon();
        }
    }
    onWheel: wheel => {
        if (root.subEditor === "paint") {
            if (root.paint.mode === "move")
                root.canvas.zoom = root.canvas.zoom * (wheel.angleDelta.y > 0 ? 1.15 : 1 / 1.15);
            return;
        }
        if (root.studio.editor.selected < 0)
            return;
        root.studio.editor.scaleLayer(root.studio.editor.selected, wheel.angleDelta.y > 0 ? 1.1 : 1 / 1.1);
        root.studio.editor.commitGesture();
    }
}
