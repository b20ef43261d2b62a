pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// One member of the team's day: photo or initials, name, position and times, the exception
// chips and the status.
ItemDelegate {
    id: root

    // {index, name, line, badges, label, tone, photo, initials}
    required property var member
    property bool last: false

    width: parent ? parent.width : implicitWidth
    padding: Theme.spaceM
    text: root.member.name
    Accessible.name: root.member.name + ", " + root.member.label
    // Return and Enter press it as Space does, as they press every button at the desk.
    Keys.onReturnPressed: event => ManageKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => ManageKit.pressFromKeys(root, event)
    contentItem: RowLayout {
        spacing: Theme.spaceM

        AvatarCircle {
            Layout.alignment: Qt.AlignTop // qmllint disable
            size: 44
            source: root.member.photo
            initials: root.member.initials
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                objectName: "memberName"
                Layout.fillWidth: true
                text: root.member.name
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: VeltoColors.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                objectName: "memberLine"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.member.line
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            ExceptionBadges {
                Layout.fillWidth: true
                visible: root.member.badges.length > 0
                chips: root.member.badges
            }
        }
        Badge2 {
            objectName: "memberStatus"
            text: root.member.label
            tone: VeltoColors[root.member.tone]
        }
    }
    background: Rectangle {
        color: root.down ? Theme.pressed : (root.hovered ? Theme.hover : Theme.transparent)

        Rectangle {
            visible: !root.last
            anchors.bottom: parent.bottom
            x: Theme.spaceM
            width: parent.width - 2 * Theme.spaceM
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
    }
}
