import QtQuick
import Velto.Core
import Velto.Widgets

// The square icon of a game: its picture on the hero gradient, or a game controller when it has
// none or the picture does not decode.
Rectangle {
    id: root

    property string source
    property real size: 56

    width: root.size
    height: root.size
    radius: root.size * 0.28
    clip: true
    Accessible.ignored: true
    gradient: Gradient {
        orientation: Gradient.Horizontal

        GradientStop {
            position: 0
            color: VeltoColors.heroStart
        }
        GradientStop {
            position: 1
            color: VeltoColors.heroEnd
        }
    }

    Image {
        id: picture

        anchors.fill: parent
        source: root.source
        // Qt 6.4's linter does not know the type of an Image's sourceSize.
        sourceSize.width: root.size * 2 // qmllint disable
        sourceSize.height: root.size * 2 // qmllint disable
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: picture.status === Image.Ready
    }
    KitIcon {
        anchors.centerIn: parent
        visible: picture.status !== Image.Ready
        glyph: "sports_esports"
        size: root.size / 2
        tone: VeltoColors.kraft
    }
}
