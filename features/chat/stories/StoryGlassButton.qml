import QtQuick
import QtQuick.Controls
import Velto.Widgets

// A round white icon button over a story, with its tooltip and spoken label.
ToolButton {
    id: root

    property string glyph
    property string label
    // On a photo: a dark disc keeps the icon readable.
    property bool dark: false
    // The media under a dark disc, blurred within it.
    property Item behind: null

    implicitWidth: 40
    implicitHeight: 40
    Accessible.name: root.label
    ToolTip.visible: root.hovered && root.label.length > 0
    ToolTip.text: root.label

    contentItem: KitIcon {
        glyph: root.glyph
        tone: "white"
    }
    background: Rectangle {
        radius: width / 2
        color: root.dark ? Qt.rgba(0, 0, 0, root.hovered ? 0.45 : 0.32) : root.hovered ? Qt.rgba(1, 1, 1, 0.14) : "transparent"

        StoryFrost {
            z: -1
            anchors.fill: parent
            visible: root.dark && root.behind !== null
            behind: root.behind
            sigma: 8
            radius: width / 2
        }
    }
}
