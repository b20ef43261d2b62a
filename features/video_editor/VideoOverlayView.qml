import QtQuick
import Qt5Compat.GraphicalEffects
import Velto.Core
import Velto.Widgets

// qmllint disable

// One text over the video, inside a frame of frameWidth × frameHeight: sized for a 360-pixel
// frame, boxed in the dark box when it has one, aligned by its position. A tap asks to edit it;
// a drag moves it.
Rectangle {
    id: root

    required property var overlay
    required property real frameWidth
    required property real frameHeight
    property bool dragged: false
    readonly property real k: root.frameWidth / 360
    readonly property bool boxed: root.overlay.background !== undefined
    // The shadow is a fragment program: a window drawn in software runs none and keeps the
    // text's dark outline instead.
    readonly property int graphicsApi: root.GraphicsInfo.api
    readonly property bool drawsOnGpu: root.graphicsApi === GraphicsInfo.OpenGL || root.graphicsApi === GraphicsInfo.Vulkan || root.graphicsApi === GraphicsInfo.Direct3D11 || root.graphicsApi === GraphicsInfo.Metal

    signal tapped
    signal dragStarted
    signal draggedBy(real dx, real dy)
    signal dragEnded

    x: (root.frameWidth - root.width) * Number(root.overlay.x ?? 0.5)
    y: (root.frameHeight - root.height) * Number(root.overlay.y ?? 0.5)
    width: label.implicitWidth + 16 * root.k
    height: label.implicitHeight + 8 * root.k
    radius: 6 * root.k
    color: root.boxed ? Theme.studioDim : Theme.transparent
    // The frame also shows where the keyboard is, so a text can be reached without a pointer.
    border.width: root.dragged || root.activeFocus ? 2 : 0
    border.color: Theme.studioAccent
    activeFocusOnTab: true
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
    Keys.onSpacePressed: root.tapped()
    Accessible.role: Accessible.Button
    Accessible.name: "Teks: " + String(root.overlay.text ?? "")
    Accessible.description: "Ketuk untuk mengubah, seret untuk memindahkan"

    Text {
        id: label

        anchors.centerIn: parent
        text: String(root.overlay.text ?? "")
        textFormat: Text.PlainText
        color: root.overlay.color ?? Theme.studioWhite
        font.pixelSize: Math.max(1, Number(root.overlay.size ?? 26) * root.k)
        font.weight: Font.ExtraBold
        horizontalAlignment: Text.AlignHCenter
        // A text without its box casts a soft dark shadow so it reads over light pictures.
        style: !root.boxed && !root.drawsOnGpu ? Text.Outline : Text.Normal
        styleColor: Theme.fade(Theme.studioBlack, 0.54)
        layer.enabled: !root.boxed && root.drawsOnGpu
        layer.effect: DropShadow {
            objectName: "overlayTextShadow"
            horizontalOffset: 0
            verticalOffset: 0
            radius: 6
            samples: 13
            transparentBorder: true
            color: Theme.fade(Theme.studioBlack, 0.54)
        }
    }
    MouseArea {
        id: area

        property point last
        property bool moved: false

        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => {
            area.last = area.mapToItem(null, mouse.x, mouse.y);
            area.moved = false;
        }
        onPositionChanged: mouse => {
            const now = area.mapToItem(null, mouse.x, mouse.y);
            const dx = now.x - area.last.x;
            const dy = now.y - area.last.y;
            if (!area.moved && Math.abs(dx) + Math.abs(dy) < 4)
                return;
            if (!area.moved) {
                area.moved = true;
                root.dragStarted();
            }
            area.last = now;
            root.draggedBy(dx, dy);
        }
        onReleased: {
            if (area.moved)
                root.dragEnded();
            else
                root.tapped();
        }
    }
}
