import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The chosen layer's frame: a handle at its corner turns and resizes it ("Putar & ubah ukuran"),
// and a row under the photo offers "Edit" (texts) and "Hapus".
Item {
    id: root

    required property var studio
    required property rect picture
    readonly property int index: root.studio.editor.selected
    // Read again whenever the editor changes (selected is notified with every change).
    readonly property var frame: root.index >= 0 && root.studio.editor.layerCount > 0 ? root.studio.editor.layerFrame(root.index, root.picture) : ({})
    readonly property bool shown: root.frame.cx !== undefined

    signal editRequested(int index)

    Rectangle {
        objectName: "photoStudioLayerFrame"
        visible: root.shown
        x: (root.frame.cx ?? 0) - width / 2
        y: (root.frame.cy ?? 0) - height / 2
        width: (root.frame.width ?? 0) + 12
        height: (root.frame.height ?? 0) + 12
        rotation: root.frame.rotation ?? 0
        color: Theme.transparent
        border.color: Theme.studioWhite
        border.width: 1.5
        radius: 6
    }
    Rectangle {
        id: handle

        objectName: "photoStudioLayerHandle"
        visible: root.shown
        x: (root.frame.handleX ?? 0) - width / 2
        y: (root.frame.handleY ?? 0) - height / 2
        width: 30
        height: 30
        radius: 15
        color: Theme.studioAccent
        Accessible.role: Accessible.Button
        Accessible.name: "Putar & ubah ukuran"
        ToolTip.visible: handleHover.hovered
        ToolTip.text: "Putar & ubah ukuran"

        HoverHandler {
            id: handleHover
        }

        KitIcon {
            anchors.centerIn: parent
            glyph: "open_in_full"
            size: 16
            tone: Theme.studioWhite
        }
        MouseArea {
            property real angle0
            property real distance0
            property real rotation0
            property real scale0

            function polar(mouse) {
                const p = mapToItem(root, mouse.x, mouse.y);
                const dx = p.x - root.frame.cx, dy = p.y - root.frame.cy;
                return {
                    "angle": Math.atan2(dy, dx) * 180 / Math.PI,
                    "distance": Math.max(1, Math.hypot(dx, dy))
                };
            }

            anchors.fill: parent
            anchors.margins: -6
            preventStealing: true
            onPressed: mouse => {
                const p = polar(mouse);
                angle0 = p.angle;
                distance0 = p.distance;
                rotation0 = root.frame.rotation;
                scale0 = root.frame.scale;
            }
            onPositionChanged: mouse => {
                const p = polar(mouse);
                root.studio.editor.transformLayer(root.index, rotation0 + p.angle - angle0, scale0 * p.distance / distance0);
            }
            onReleased: root.studio.editor.commitGesture()
        }
    }
    Row {
        visible: root.shown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        spacing: 8

        StudioToolButton {
            objectName: "photoStudioLayerEdit"
            visible: root.shown && root.studio.editor.layerInfo(root.index).kind === "text"
            glyph: "edit"
            label: "Edit"
            onClicked: root.editRequested(root.index)
        }
        StudioToolButton {
            objectName: "photoStudioLayerRemove"
            glyph: "delete"
            label: "Hapus"
            onClicked: root.studio.editor.removeLayer(root.index)
        }
    }
}
