import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// One employee of the employees tab: photo or initials, name, position and project, code, and
// the role or "Berhenti" badge.
ItemDelegate {
    id: root

    required property var row
    property bool last: false

    implicitHeight: Math.max(72, content.implicitHeight + 2 * Theme.spaceM)
    padding: 0
    verticalPadding: 0
    Accessible.name: root.row.name

    // Return and Enter press it as Space does, as they press every button at the desk.
    Keys.onReturnPressed: event => ManageKit.pressFromKeys(root, event)
    Keys.onEnterPressed: event => ManageKit.pressFromKeys(root, event)
    background: Rectangle {
        color: root.pressed ? Theme.pressed : root.hovered ? Theme.hover : Theme.transparent

        Rectangle {
            visible: !root.last
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.leftMargin: Theme.spaceL
            anchors.right: parent.right
            height: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
    }
    contentItem: RowLayout { // qmllint disable
        id: content

        spacing: Theme.spaceM

        AvatarCircle {
            Layout.leftMargin: Theme.spaceL
            size: 44
            opacity: root.row.active ? 1 : 0.5
            source: root.row.photo
            initials: root.row.initials
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                objectName: "rowName"
                Layout.fillWidth: true
                text: root.row.name
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: VeltoColors.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                Layout.fillWidth: true
                text: root.row.sub
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                Layout.fillWidth: true
                text: root.row.kode
                textFormat: Text.PlainText
                font: Theme.sans(11.5, Font.Normal, 0)
                color: VeltoColors.muted
                elide: Text.ElideRight
            }
        }
        Badge2 {
            objectName: "rowBadge"
            visible: root.row.badge.length > 0
            text: root.row.badge
            tone: root.row.badgeTone === "violet" ? VeltoColors.accentAi : VeltoColors[root.row.badgeTone] ?? VeltoColors.info
        }
        KitIcon {
            Layout.rightMargin: Theme.spaceL
            glyph: Theme.iconChevron
            size: Theme.sizeIconSmall
            tone: VeltoColors.faint
        }
    }
}
