import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One folder of the grid: a large folder icon, its name and file count, and its menu button.
SoftCard {
    id: root

    required property var folder

    signal opened
    signal menu

    objectName: "driveFolderCard_" + (root.folder.name ?? "")
    tappable: true
    longPressable: true
    cornerRadius: 16
    accessibleLabel: root.folder.name ?? ""
    onTapped: root.opened()
    onLongPressed: root.menu()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        KitIcon {
            Layout.fillWidth: true
            Layout.fillHeight: true
            glyph: root.folder.restricted ? "folder_shared" : "folder"
            size: 64
            tone: VeltoColors.kraft
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceM
            spacing: Theme.spaceXs

            Column {
                Layout.fillWidth: true

                Label {
                    width: parent.width
                    text: root.folder.name ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Label {
                    text: root.folder.count ?? ""
                    textFormat: Text.PlainText
                    font: Theme.labelSmall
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
}
