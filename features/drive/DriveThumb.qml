import QtQuick
import Velto.Core
import Velto.Widgets

// A stored file's square: its thumbnail when the service keeps one, else (and when the image
// fails) the kind's icon on a tint of the kind's colour.
Item {
    id: root

    property string source
    property string glyph: "description"
    property color tone: VeltoColors.kraftDark
    property real side: 44

    // Implicit too, so a layout gives the tile its side instead of nothing.
    implicitWidth: root.side
    implicitHeight: root.side
    width: root.side
    height: root.side
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: root.side * 0.26
        color: Qt.alpha(root.tone, VeltoColors.isDark ? 0.19 : 0.12)
        visible: image.status !== Image.Ready

        KitIcon {
            anchors.centerIn: parent
            glyph: root.glyph
            size: root.side * 0.5
            tone: root.tone
        }
    }
    Image {
        id: image

        anchors.fill: parent
        visible: image.status === Image.Ready
        source: root.source
        fillMode: Image.PreserveAspectCrop
        sourceSize.width: Math.max(32, Math.min(2048, Math.round(root.side * Screen.devicePixelRatio))) // qmllint disable
        asynchronous: true
    }
}
