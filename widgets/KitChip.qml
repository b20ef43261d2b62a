import QtQuick
import QtQuick.Controls
import Velto.Core

// The kit's pill chip: a stadium on the surface with a line border; chosen, it fills with the
// primary colour and its label turns to the text on it. No check mark is drawn.
AbstractButton {
    id: root

    property bool chosen: false
    // An icon before the label, or "".
    property string glyph: ""
    // Shown while the pointer rests on the chip, or "" for none.
    property string tooltip: ""
    // The icon's colour; the label's unless a screen mutes it.
    property color iconTone: root.ink
    readonly property color ink: !root.enabled ? VeltoColors.faint : (root.chosen ? Theme.textOnPrimary : VeltoColors.text)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.sizeChip, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.spaceSM
    rightPadding: Theme.spaceSM
    topPadding: Theme.spaceXsS
    bottomPadding: Theme.spaceXsS
    font: Theme.chip
    focusPolicy: Qt.StrongFocus // qmllint disable
    hoverEnabled: true
    ToolTip.visible: root.hovered && root.tooltip.length > 0
    ToolTip.text: root.tooltip
    ToolTip.delay: Theme.motionTooltipDelay
    Accessible.role: Accessible.Button
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.chosen

    background: Rectangle {
        radius: Theme.radiusPill
        color: root.chosen ? Theme.primary : (root.hovered ? VeltoColors.paper2 : VeltoColors.surface)
        border.width: 1
        border.color: root.chosen ? Theme.primary : VeltoColors.line
    }
    contentItem: Row {
        spacing: Theme.spaceXsS

        KitIcon {
            visible: root.glyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.glyph
            size: 16
            tone: root.iconTone
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.ink
        }
    }
}
