import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A tinted notice: an icon in its colour beside the text.
Rectangle {
    id: root

    required property string icon
    required property color tone
    required property string text

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusNote
    color: VeltoColors.tint(root.tone)

    Row {
        id: row

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        spacing: Theme.spaceS

        CenterIcon {
            name: root.icon
            size: Theme.sizeIcon
            tone: root.tone
        }
        Label {
            width: parent.width - Theme.sizeIcon - Theme.spaceS
            text: root.text
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
    }
}
