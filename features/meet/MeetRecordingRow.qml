import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One recording of a meeting; a finished one plays from VelDrive.
KitItemDelegate {
    id: root

    required property var row

    signal play

    objectName: "recordingRow"
    enabled: root.row.fileId.length > 0
    onClicked: root.play()

    contentItem: RowLayout {
        spacing: Theme.spaceM

        KitIcon {
            glyph: root.row.audio ? "graphic_eq" : "videocam"
            tone: VeltoColors.text
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                text: root.row.title
                textFormat: Text.PlainText
                font: Theme.titleMedium
                color: VeltoColors.text
            }
            RowLayout {
                spacing: Theme.spaceXs

                Rectangle {
                    implicitWidth: Theme.sizeDot
                    implicitHeight: Theme.sizeDot
                    radius: Theme.sizeDot / 2
                    color: root.row.tone === "ok" ? VeltoColors.ok : root.row.tone === "bad" ? VeltoColors.bad : VeltoColors.warn
                }
                Label {
                    objectName: "recordingLine"
                    Layout.fillWidth: true
                    text: root.row.line
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
        KitIcon {
            visible: root.row.fileId.length > 0
            glyph: "play_circle"
            tone: VeltoColors.text
            Accessible.name: "Putar rekaman"
        }
    }
}
