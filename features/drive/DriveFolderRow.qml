import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One folder of the list: its icon, name, file count and restriction, and its menu button.
ItemDelegate {
    id: root

    required property var folder

    signal opened
    signal menu

    objectName: "driveFolder_" + root.folder.name
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceS
    Accessible.name: root.folder.name
    // Reached with Tab and opened with Enter, as with a click.
    focusPolicy: Qt.StrongFocus
    Keys.onReturnPressed: root.opened()
    Keys.onEnterPressed: root.opened()
    onClicked: root.opened()
    onPressAndHold: root.menu()

    background: Rectangle {
        color: root.hovered ? Theme.hover : Theme.transparent
    }
    contentItem: RowLayout {
        spacing: Theme.spaceM

        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 12
            color: VeltoColors.kraftLight

            KitIcon {
                anchors.centerIn: parent
                glyph: root.folder.restricted ? "folder_shared" : "folder"
                size: 26
                tone: VeltoColors.kraftDark
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                Layout.fillWidth: true
                text: root.folder.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: root.folder.subtitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        RoundIconButton {
            glyph: "more_vert"
            tooltip: "Opsi folder"
            fill: Theme.transparent
            onClicked: root.menu()
        }
    }
}
