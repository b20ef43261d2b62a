import QtQuick
import Velto.Assistant
import Velto.Core
import Velto.Widgets

// qmllint disable

// The name tag under a back-office character's feet.
Rectangle {
    id: tag

    required property AvatarController controller
    required property ReceptionLayout sceneLayout
    readonly property color nameColor: tag.controller ? tag.sceneLayout.tagNameColor(tag.controller.accent, VeltoColors.isDark) : VeltoColors.text

    width: 88
    height: row.implicitHeight + 6
    radius: height / 2
    color: tag.sceneLayout.tagBackground(VeltoColors.isDark)
    border.width: VeltoColors.isDark ? 1 : 0
    border.color: tag.sceneLayout.tagBorder()

    SoftShadow {
        anchors.fill: parent
        z: -1
        radius: tag.radius
        shadow: VeltoTheme.soft(0.08)
    }
    Row {
        id: row

        anchors.centerIn: parent
        width: Math.min(implicitWidth, tag.width - 12)
        spacing: 4

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: VeltoColors.ok
        }
        Text {
            width: Math.min(implicitWidth, tag.width - 22)
            text: tag.controller ? tag.controller.name : ""
            elide: Text.ElideRight
            color: tag.nameColor
            textFormat: Text.PlainText
            font: Theme.sans(10.5, Font.Bold, 0)
        }
    }
}
