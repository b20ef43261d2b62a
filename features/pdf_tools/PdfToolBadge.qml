import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// A tool's icon on a light tint of its colour in a rounded square.
Rectangle {
    id: root

    property string glyph
    property color tone: VeltoColors.text
    property bool muted: false

    implicitWidth: Theme.sizeRowIcon
    implicitHeight: Theme.sizeRowIcon
    radius: Theme.radiusControl
    color: VeltoColors.tint(root.muted ? VeltoColors.muted : root.tone)

    KitIcon {
        anchors.centerIn: parent
        glyph: root.glyph
        tone: root.muted ? VeltoColors.muted : root.tone
    }
}
