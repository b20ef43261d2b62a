import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Home

// The header's bell with the unread badge; tapping opens the notifications.
AbstractButton {
    id: root

    implicitWidth: HomeMetrics.bellSize
    implicitHeight: HomeMetrics.bellSize
    focusPolicy: Qt.StrongFocus // qmllint disable
    Accessible.role: Accessible.Button
    Accessible.name: bell.label
    ToolTip.visible: root.hovered
    ToolTip.text: bell.label
    ToolTip.delay: Theme.motionTooltipDelay
    onClicked: bell.open()

    NotificationBellState {
        id: bell

        objectName: "bellState"
    }

    background: Rectangle {
        radius: width / 2
        color: root.down ? Qt.tint(VeltoColors.surface, Theme.pressed) : VeltoColors.surface
        border.width: 1
        border.color: VeltoColors.lineSoft
    }
    contentItem: Item { // qmllint disable
        KitIcon {
            anchors.centerIn: parent
            glyph: bell.unread < 1 ? "notifications_none" : "notifications"
            size: HomeMetrics.bellGlyph
            tone: VeltoColors.text
        }
        Rectangle {
            objectName: "bellBadge"
            visible: bell.unread > 0
            x: root.width - HomeMetrics.badgeOffset - width
            y: HomeMetrics.badgeOffset
            width: Math.max(HomeMetrics.bellBadgeMin, badgeText.implicitWidth + Theme.spaceSM)
            height: HomeMetrics.bellBadgeMin
            radius: height / 2
            color: HomeMetrics.bellBadgeFill
            border.width: 2
            border.color: VeltoColors.surface
            Accessible.ignored: true

            Text {
                id: badgeText

                anchors.centerIn: parent
                text: bell.badge
                textFormat: Text.PlainText
                color: HomeMetrics.bellBadgeText
                font: HomeMetrics.bellBadgeFont
                lineHeight: 1.25
            }
        }
    }
}
