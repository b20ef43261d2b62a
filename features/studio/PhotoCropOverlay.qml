pragma ComponentBehavior: Bound
import QtQuick
import Velto.Core
import Velto.Studio
import Velto.Widgets

// qmllint disable

// The crop rectangle over the photo: the part cut away dimmed, four corners to drag and the
// inside to move it.
Item {
    id: root

    required property var studio
    required property var crop
    required property rect picture
    readonly property rect box: Qt.rect(root.picture.x + root.crop.rect.x * root.picture.width, root.picture.y + root.crop.rect.y * root.picture.height, root.crop.rect.width * root.picture.width, root.crop.rect.height * root.picture.height)

    function fraction(item, x, y) {
        const p = item.mapToItem(root, x, y);
        return Qt.point((p.x - root.picture.x) / root.picture.width, (p.y - root.picture.y) / root.picture.height);
    }

    Rectangle {
        x: root.picture.x
        y: root.picture.y
        width: root.picture.width
        height: root.box.y - root.picture.y
        color: Theme.studioDim
    }
    Rectangle {
        x: root.picture.x
        y: root.box.y + root.box.height
        width: root.picture.width
        height: root.picture.y + root.picture.height - y
        color: Theme.studioDim
    }
    Rectangle {
        x: root.picture.x
        y: root.box.y
        width: root.box.x - root.picture.x
        height: root.box.height
        color: Theme.studioDim
    }
    Rectangle {
        x: root.box.x + root.box.width
        y: root.box.y
        width: root.picture.x + root.picture.width - x
        height: root.box.height
        color: Theme.studioDim
    }
    Rectangle {
        objectName: "photoStudioCropBox"
        x: root.box.x
        y: root.box.y
        width: root.box.width
        height: root.box.height
        color: Theme.transparent
        border.color: Theme.studioWhite
        border.width: 2

        MouseArea {
            property point start
            property rect from

            anchors.fill: parent
            cursorShape: Qt.SizeAllCursor
            onPressed: mouse => {
                start = root.fraction(this, mouse.x, mouse.y);
                from = root.crop.rect;
            }
            onPositionChanged: mouse => {
                const f = root.fraction(this, mouse.x, mouse.y);
                root.crop.rect = root.studio.editor.dragCrop(from, 4, from.x + f.x - start.x, from.y + f.y - start.y, root.crop.ratio);
            }
        }
    }
    Repeater {
        model: 4

        delegate: Rectangle {
            id: handle

            required property int index
            readonly property bool atRight: handle.index === 1 || handle.index === 2
            readonly property bool atBottom: handle.index >= 2

            x: (handle.atRight ? root.box.x + root.box.width : root.box.x) - width / 2
            y: (handle.atBottom ? root.box.y + root.box.height : root.box.y) - height / 2
            objectName: "photoStudioCropCorner" + handle.index
            width: 24
            height: 24
            radius: 12
            color: Theme.studioWhite
            border.color: Theme.studioAccent
            border.width: 2
            // A corner is dragged, never pressed: it reads as a grip, which offers no press.
            Accessible.role: Accessible.Grip
            Accessible.name: "Sudut potong " + (handle.index + 1)

            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                preventStealing: true
                cursorShape: handle.atRight === handle.atBottom ? Qt.SizeFDiagCursor : Qt.SizeBDiagCursor
                onPositionChanged: mouse => {
                    const f = root.fraction(this, mouse.x, mouse.y);
                    root.crop.rect = root.studio.editor.dragCrop(root.crop.rect, handle.index, f.x, f.y, root.crop.ratio);
                }
            }
        }
    }
}
