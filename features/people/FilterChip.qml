import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A directory filter: the kit's pill chip with its icon, the label cut when long, and a
// drop-down arrow; filled while a choice stands.
KitChip {
    id: root

    implicitHeight: Math.max(Theme.sizeTap, implicitContentHeight + topPadding + bottomPadding)

    contentItem: Row {
        spacing: Theme.spaceXsS

        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.glyph
            size: Theme.sizeIconSmall
            tone: root.ink
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Theme.sizeLabelColumn * 2)
            text: root.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: root.font
            color: root.ink
        }
        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            glyph: "arrow_drop_down"
            size: Theme.sizeIconSmall
            tone: root.ink
        }
    }
}
