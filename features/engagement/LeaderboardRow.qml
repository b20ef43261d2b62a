import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// One place of a board after the podium: rank, avatar, name and the value; the user's own row
// on the soft accent.
AbstractButton {
    id: root

    required property var entry

    objectName: "lbRow_" + root.entry.index
    implicitHeight: Math.max(56, line.implicitHeight + 2 * Theme.spaceS)
    Accessible.name: root.entry.accessible

    background: Rectangle {
        color: root.entry.me ? VeltoColors.tabSoft : Theme.transparent

        Rectangle {
            visible: !root.entry.last
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
    }
    RowLayout {
        id: line

        anchors.fill: parent
        anchors.leftMargin: Theme.spaceM
        anchors.rightMargin: Theme.spaceL
        spacing: Theme.spaceM

        Label {
            Layout.preferredWidth: 32
            horizontalAlignment: Text.AlignHCenter
            text: root.entry.rank
            textFormat: Text.PlainText
            font: Theme.titleSmall
            color: VeltoColors.muted
        }
        PersonAvatar {
            person: root.entry.person
            size: 38
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: root.entry.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                visible: root.entry.subtitle.length > 0
                text: root.entry.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        Label {
            text: root.entry.value
            textFormat: Text.PlainText
            font: Theme.titleMediumBold
            color: VeltoColors.text
        }
    }
}
