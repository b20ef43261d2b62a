import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// One file of the grid: its thumbnail or kind icon filling the card, a selection mark while
// selecting, and its name with the menu button.
SoftCard {
    id: root

    required property var file
    required property bool chosen
    required property DriveScreenState drive
    readonly property bool selecting: root.drive.selectedCount > 0

    signal menu

    objectName: "driveCard_" + (root.file.name ?? "")
    tappable: true
    longPressable: true
    cornerRadius: 16
    tone: root.chosen ? VeltoColors.infoSoft : VeltoColors.surface
    accessibleLabel: root.file.name ?? ""
    onLongPressed: root.drive.toggleSelect(root.file.id)

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: Qt.alpha(root.file.tone ?? VeltoColors.kraftDark, 0.07)
            clip: true

            KitIcon {
                anchors.centerIn: parent
                visible: thumb.status !== Image.Ready
                glyph: root.file.glyph ?? "description"
                size: 44
                tone: root.file.tone ?? VeltoColors.kraftDark
            }
            Image {
                id: thumb

                anchors.fill: parent
                source: root.file.thumb ?? ""
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: Math.round(240 * Screen.devicePixelRatio)
                asynchronous: true
            }
            Rectangle {
                x: 8
                y: 8
                width: 26
                height: 26
                radius: 13
                visible: root.selecting
                border.width: 2
                border.color: Theme.textOnDark
                color: root.chosen ? VeltoColors.ink : Qt.alpha(Theme.nearBlack, 0.28)

                KitIcon {
                    anchors.centerIn: parent
                    visible: root.chosen
                    glyph: Theme.iconCheck
                    size: 16
                    tone: Theme.textOnDark
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceS
            spacing: Theme.spaceXs

            KitIcon {
                glyph: root.file.glyph ?? "description"
                size: 16
                tone: root.file.tone ?? VeltoColors.kraftDark
            }
            Label {
                Layout.fillWidth: true
                text: root.file.name ?? ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.labelLarge
                color: VeltoColors.text
            }
            RoundIconButton {
                visible: !root.selecting
                glyph: "more_vert"
                tooltip: "Opsi file"
                fill: Theme.transparent
                onClicked: root.menu()
            }
            Item {
                visible: root.selecting
                width: 12
                height: 48
            }
        }
    }
}
