import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums nor the members of the model here.
// qmllint disable

// The drop-down of how many people will speak, drawn in the program's own look: a rounded field
// with a line border, the theme's text and a chevron, and a list on the sheet's surface.
ComboBox {
    id: root

    implicitHeight: Theme.sizeTap
    leftPadding: Theme.spaceM
    rightPadding: Theme.spaceM + Theme.sizeIcon
    font: Theme.bodyMedium

    background: Rectangle {
        implicitWidth: Theme.sizeQr
        radius: Theme.radiusControl
        color: root.hovered ? VeltoColors.paper2 : VeltoColors.surface
        border.width: root.visualFocus ? Theme.sizeFocusRing : Theme.sizeHairline
        border.color: root.visualFocus ? VeltoColors.focus : VeltoColors.line
    }
    contentItem: Label {
        text: root.displayText
        textFormat: Text.PlainText
        font: root.font
        color: VeltoColors.text
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    indicator: KitIcon {
        x: root.width - width - Theme.spaceS
        y: (root.height - height) / 2
        glyph: root.popup.visible ? "expand_less" : "expand_more"
        tone: VeltoColors.muted
    }
    delegate: ItemDelegate {
        id: option

        required property var modelData
        required property int index

        width: root.width
        highlighted: root.highlightedIndex === option.index
        text: option.modelData

        background: Rectangle {
            color: option.highlighted || option.hovered ? VeltoColors.paper2 : Theme.transparent
        }
        contentItem: Label {
            text: option.text
            textFormat: Text.PlainText
            font: root.currentIndex === option.index ? Theme.titleSmall : Theme.bodyMedium
            color: VeltoColors.text
            verticalAlignment: Text.AlignVCenter
        }
    }
    popup.background: Rectangle {
        radius: Theme.radiusControl
        color: VeltoColors.surface2
        border.width: 1
        border.color: VeltoColors.lineSoft
    }
}
