import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One storage member: avatar, name, e-mail with the last activity, the role badge and, for a
// suspended member, "nonaktif".
ItemDelegate {
    id: row

    required property var modelData

    signal activated

    objectName: "driveTeamMember_" + row.modelData.name
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    Accessible.name: row.modelData.name + ", " + row.modelData.roleLabel
    onClicked: row.activated()

    background: Rectangle {
        color: row.down ? Theme.pressed : (row.hovered || row.visualFocus ? Theme.hover : Theme.transparent)
        border.width: row.visualFocus ? Theme.sizeFocusRing : 0
        border.color: Theme.focusRing
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        AvatarCircle {
            size: 40
            initials: row.modelData.initials
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: row.modelData.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: row.modelData.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        ColumnLayout {
            spacing: Theme.spaceXxs

            Badge2 {
                Layout.alignment: Qt.AlignRight
                text: row.modelData.roleLabel
                tone: row.modelData.role === "admin" ? VeltoColors.tabDark : (row.modelData.role === "editor" ? VeltoColors.info : VeltoColors.muted)
            }
            Label {
                Layout.alignment: Qt.AlignRight
                visible: row.modelData.suspended
                text: "nonaktif"
                textFormat: Text.PlainText
                font: Theme.badge
                color: VeltoColors.bad
            }
        }
    }
}
