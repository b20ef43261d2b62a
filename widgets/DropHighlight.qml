import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The highlight over a place that takes dragged files: tinted and outlined in the accent colour,
// with a card that names what a drop does. It never takes pointer input.
Rectangle {
    id: root

    // What a drop here does ("Lepas untuk membuka di Velto Duz").
    property string label

    objectName: "dropHighlight"
    color: Theme.fade(Theme.accent, 0.12)
    border.color: Theme.accent
    border.width: Theme.sizeOutlineStrong
    radius: Theme.radiusSmall

    Rectangle {
        objectName: "dropCard"
        anchors.centerIn: parent
        width: Math.min(row.implicitWidth + 2 * Theme.spaceXl, root.width - 2 * Theme.spaceL)
        height: row.implicitHeight + 2 * Theme.spaceL
        radius: Theme.radiusCard
        color: VeltoColors.surface
        border.color: Theme.accent

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.spaceM

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: Theme.iconDrop
                tone: Theme.accent
            }
            Label {
                objectName: "dropLabel"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 2 * Theme.spaceL - 2 * Theme.spaceXl - Theme.sizeIcon - Theme.spaceM)
                text: root.label
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: VeltoColors.text
                font: Theme.titleMediumBold
            }
        }
    }
}
