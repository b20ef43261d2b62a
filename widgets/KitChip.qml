import QtQuick
import QtQuick.Controls
import Velto.Core

// The kit's pill chip: a stadium on the surface with a line border; chosen, it fills with the
// primary colour (or the chip's own) and its label turns to the text on it. No check mark is
// drawn. Before the label it may carry an icon, a person's avatar or a letter badge; after it, a
// trailing icon (a drop-down's arrow).
AbstractButton {
    id: root

    property bool chosen: false
    // An icon before the label, or "".
    property string glyph: ""
    // Shown while the pointer rests on the chip, or "" for none.
    property string tooltip: ""
    // The icon's colour; the label's unless a screen mutes it.
    property color iconTone: root.ink
    // An icon after the label, or "".
    property string trailingGlyph: ""
    // A person's picture (or initials) before the label.
    property url avatar
    property string avatarInitials: ""
    property real avatarSize: Theme.sizeChipAvatar
    // One or two letters in a small disc before the label: the disc in badgeTone, the letters in
    // badgeInk.
    property string badge: ""
    property color badgeTone: Theme.primary
    property color badgeInk: Theme.textOnPrimary
    // The chosen chip's fill and ink.
    property color chosenFill: Theme.primary
    property color chosenInk: Theme.textOnPrimary
    readonly property color ink: !root.enabled ? VeltoColors.faint : (root.chosen ? root.chosenInk : VeltoColors.text)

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
    Accessible.selected: root.chosen
    // The button takes Space by itself; Return and Enter choose a chip as they press a button
    // elsewhere in the program.
    Keys.onReturnPressed: event => root.choose(event)
    Keys.onEnterPressed: event => root.choose(event)

    function choose(event: KeyEvent) {
        if (!root.enabled || event.isAutoRepeat)
            return;
        event.accepted = true;
        root.clicked();
    }

    background: Rectangle {
        radius: Theme.radiusPill
        color: root.chosen ? root.chosenFill : (root.hovered ? VeltoColors.paper2 : VeltoColors.surface)
        border.width: 1
        border.color: root.chosen ? root.chosenFill : VeltoColors.line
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
        AvatarCircle {
            visible: String(root.avatar).length > 0 || root.avatarInitials.length > 0
            anchors.verticalCenter: parent.verticalCenter
            size: root.avatarSize
            source: root.avatar
            initials: root.avatarInitials
        }
        Rectangle {
            visible: root.badge.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: Theme.sizeChipBadge
            height: Theme.sizeChipBadge
            radius: width / 2
            color: root.badgeTone
            Accessible.ignored: true

            Label {
                anchors.centerIn: parent
                text: root.badge
                textFormat: Text.PlainText
                font: Theme.chipBadge
                color: root.badgeInk
            }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.ink
        }
        KitIcon {
            visible: root.trailingGlyph.length > 0
            anchors.verticalCenter: parent.verticalCenter
            glyph: root.trailingGlyph
            size: 16
            tone: root.iconTone
        }
    }
}
