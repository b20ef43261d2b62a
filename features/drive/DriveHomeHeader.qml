import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The browser's home header: the storage strip with its figures and the shortcut tiles.
Column {
    id: root

    required property DriveScreenState drive

    signal open(string key)

    spacing: Theme.spaceM

    SoftCard {
        objectName: "driveStorageStrip"
        width: parent.width
        height: strip.implicitHeight + 2 * Theme.spaceL
        tappable: true
        accessibleLabel: root.drive.statsLine + ". " + root.drive.statsDetail
        onTapped: root.open("overview")

        RowLayout {
            id: strip

            anchors.fill: parent
            anchors.margins: Theme.spaceL
            spacing: Theme.spaceM

            KitIcon {
                glyph: "cloud"
                size: Theme.sizeIconLarge
                tone: VeltoColors.accentDrive
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spaceXs

                Skeleton {
                    visible: !root.drive.statsLoaded
                    width: parent.width * 0.6
                    height: 14
                }
                Skeleton {
                    visible: !root.drive.statsLoaded
                    width: parent.width * 0.8
                    height: 10
                }
                Label {
                    visible: root.drive.statsLoaded
                    width: parent.width
                    text: root.drive.statsLine
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Label {
                    visible: root.drive.statsLoaded
                    width: parent.width
                    text: root.drive.statsDetail
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitIcon {
                glyph: "chevron_right"
                tone: VeltoColors.faint
            }
        }
    }
    RowLayout {
        width: parent.width
        spacing: Theme.spaceS

        Repeater {
            model: [["ai", "auto_awesome", "Velto AI", true], ["gallery", "photo_library", "Galeri", true], ["activity", "history", "Aktivitas", true], ["shares", "link", "Tautan", root.drive.canEdit]]

            QuickAction {
                required property var modelData

                visible: modelData[3]
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: modelData[1]
                label: modelData[2]
                tone: modelData[0] === "ai" ? VeltoColors.accentAi : VeltoColors.text
                onClicked: root.open(modelData[0])
            }
        }
    }
}
