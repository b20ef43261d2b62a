import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// One file of the list: its thumbnail (a check mark while selected), name, size, place or owner,
// age and marks, and its menu button; a long press selects it.
ItemDelegate {
    id: root

    required property var modelData
    required property DriveScreenState drive
    readonly property bool chosen: root.drive.selected[root.modelData.id] === true
    readonly property bool selecting: root.drive.selectedCount > 0

    signal tapped(string id)
    signal menu(string id)

    objectName: "driveFile_" + root.modelData.name
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceS
    Accessible.name: root.modelData.name
    Accessible.checkable: root.selecting
    Accessible.checked: root.chosen
    onClicked: root.tapped(root.modelData.id)
    onPressAndHold: root.drive.toggleSelect(root.modelData.id)

    background: Rectangle {
        color: root.chosen ? VeltoColors.infoSoft : (root.hovered ? Theme.hover : Theme.transparent)
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Item {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44

            DriveThumb {
                visible: !root.chosen
                source: root.modelData.thumb
                glyph: root.modelData.glyph
                tone: root.modelData.tone
            }
            Rectangle {
                anchors.fill: parent
                visible: root.chosen
                radius: 44 * 0.26
                color: VeltoColors.isDark ? Theme.lightInk : VeltoColors.ink

                KitIcon {
                    anchors.centerIn: parent
                    glyph: Theme.iconCheck
                    tone: VeltoColors.isDark ? Theme.nearBlack : Theme.textOnDark
                }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.modelData.name
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.modelData.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        RoundIconButton {
            visible: !root.selecting
            glyph: "more_vert"
            tooltip: "Opsi file"
            fill: Theme.transparent
            onClicked: root.menu(root.modelData.id)
        }
    }
}
