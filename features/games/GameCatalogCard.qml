import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// A catalogue module not yet installed: its icon, name, description and pills, and its install
// button (or its progress, or the app version it needs).
SoftCard {
    id: root

    required property var row

    signal installAsked
    signal updateAppAsked

    innerPadding: Theme.spaceL
    accessibleLabel: root.row.name

    Column {
        width: parent.width
        spacing: Theme.spaceM

        Row {
            width: parent.width
            spacing: Theme.spaceM

            GameIcon {
                size: 56
                source: root.row.icon
            }
            Column {
                width: parent.width - 56 - Theme.spaceM
                spacing: Theme.spaceXs

                Label {
                    width: parent.width
                    text: root.row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.titleMedium
                }
                Label {
                    width: parent.width
                    text: root.row.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                    font: Theme.bodyMedium
                }
                Flow {
                    width: parent.width
                    spacing: Theme.spaceXs

                    Repeater {
                        model: root.row.pills

                        Pill {
                            required property var modelData

                            text: modelData
                        }
                    }
                }
            }
        }
        GameProgress {
            width: parent.width
            visible: root.row.busy
            value: root.row.progress
            caption: root.row.progressText
            percent: root.row.percentText
        }
        AccentButton {
            objectName: "gameInstall-" + root.row.id
            width: parent.width
            visible: !root.row.busy && root.row.compatible
            text: "Pasang"
            glyph: "download"
            onClicked: root.installAsked()
        }
        KitButton {
            width: parent.width
            visible: !root.row.busy && !root.row.compatible
            text: root.row.needLabel
            glyph: "system_update"
            onClicked: root.updateAppAsked()
        }
    }
}
