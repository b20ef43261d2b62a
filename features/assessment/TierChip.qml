import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Assessment
import Velto.Core
import Velto.Widgets

// The pill that names a competency tier: a medal and the label, coloured by the tier; no space
// without a tier (0). The colours read the palette, so the pill follows a theme switch.
Item {
    id: root

    // The tier, 0 for none.
    property int tier: 0
    // The label to show; empty gives the tier's own label.
    property string label
    // The variant for a dark hero ("on dark" in the colour rules).
    property bool darkHero: false
    readonly property bool darkPalette: VeltoColors.isDark

    implicitWidth: root.tier > 0 ? pill.implicitWidth : 0
    implicitHeight: root.tier > 0 ? pill.implicitHeight : 0
    visible: root.tier > 0

    Rectangle {
        id: pill

        implicitWidth: content.implicitWidth + 2 * Theme.spaceS
        implicitHeight: content.implicitHeight + 2 * Theme.spaceXxs
        width: Math.min(implicitWidth, root.width > 0 ? root.width : implicitWidth)
        height: implicitHeight
        radius: height / 2
        color: AsmStyle.chipFill(root.tier, root.darkHero, root.darkPalette)
        border.width: Theme.sizeHairline
        border.color: AsmStyle.chipBorder(root.tier, root.darkHero)

        RowLayout {
            id: content

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceS
            anchors.rightMargin: Theme.spaceS
            spacing: Theme.spaceXs

            KitIcon {
                glyph: "military_tech"
                size: Theme.sizeIconTiny
                tone: AsmStyle.chipIcon(root.tier, root.darkHero, root.darkPalette)
            }
            Label {
                objectName: "tierChipLabel"
                Layout.fillWidth: true
                text: AsmStyle.tierLabel(root.tier, root.label)
                textFormat: Text.PlainText
                font: Theme.badgeLabel
                color: AsmStyle.chipText(root.tier, root.darkHero, root.darkPalette)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
}
