import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A tinted panel with an icon, a text and one text button.
Rectangle {
    id: root

    property string glyph
    property color tone: VeltoColors.info
    property string text
    property string actionLabel

    signal action

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusNote
    color: VeltoColors.tint(root.tone, 0.1)

    Row {
        id: row

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - 2 * Theme.spaceM
        spacing: Theme.spaceM

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.glyph
            tone: root.tone
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - Theme.sizeIcon - button.width - 2 * row.spacing
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodySmall
        }
        TextLinkButton {
            id: button

            anchors.verticalCenter: parent.verticalCenter
            text: root.actionLabel
            onClicked: root.action()
        }
    }
}
