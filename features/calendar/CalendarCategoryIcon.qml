// Qt 6.4's linter does not resolve the kit's layout attachments.
// qmllint disable

import QtQuick
import Velto.Core
import Velto.Widgets

// A category's icon on a rounded square of its tint.
Rectangle {
    id: root

    property string glyph: "event"
    property color tone: VeltoColors.muted
    property real side: 36

    implicitWidth: root.side
    implicitHeight: root.side
    radius: 0.32 * root.side
    color: Qt.alpha(root.tone, 0.14)
    Accessible.ignored: true

    KitIcon {
        anchors.centerIn: parent
        glyph: root.glyph
        size: 0.52 * root.side
        tone: root.tone
    }
}
