import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Qt's enums nor the layouts' attached properties here.
// qmllint disable

// One attendee of a recording: initials, name, and a close button that removes the attendee.
Rectangle {
    id: root

    required property string name
    required property string initials
    property string tip

    signal removeRequested

    implicitWidth: row.implicitWidth + Theme.spaceXs + Theme.spaceXxs
    implicitHeight: Theme.sizeChip
    radius: Theme.radiusPill
    color: hover.hovered ? VeltoColors.paper2 : VeltoColors.surface
    border.width: 1
    border.color: VeltoColors.line
    ToolTip.visible: hover.hovered && !close.hovered && root.tip.length > 0
    ToolTip.text: root.tip
    ToolTip.delay: Theme.motionTooltipDelay

    HoverHandler {
        id: hover
    }
    RowLayout {
        id: row

        anchors.left: parent.left
        anchors.leftMargin: Theme.spaceXs
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spaceXsS

        Rectangle {
            Layout.preferredWidth: Theme.sizeChip - 2 * Theme.spaceXs
            Layout.preferredHeight: Theme.sizeChip - 2 * Theme.spaceXs
            radius: width / 2
            color: UiKit.avatarBackground(root.initials, VeltoColors.isDark)

            Label {
                anchors.centerIn: parent
                text: root.initials
                textFormat: Text.PlainText
                color: UiKit.avatarForeground(root.initials, VeltoColors.isDark)
                font: Theme.badge
            }
        }
        Label {
            text: root.name
            textFormat: Text.PlainText
            font: Theme.chip
            color: VeltoColors.text
        }
        IconToolButton {
            id: close

            objectName: "attendeeRemove"
            Layout.preferredWidth: Theme.sizeChip - Theme.spaceXs
            Layout.preferredHeight: Theme.sizeChip - Theme.spaceXs
            padding: 0
            glyph: "close"
            iconSize: 16
            tone: VeltoColors.muted
            tooltip: "Hapus " + root.name
            onClicked: root.removeRequested()
        }
    }
}
