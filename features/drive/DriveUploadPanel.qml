pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The upload queue above the listing: a headline of the counts and a row per file (failed
// first), with progress, index notes, and "Ulangi" / "Tutup" for failed files.
SoftCard {
    id: root

    required property DriveUploadQueue queue

    objectName: "driveUploads"
    implicitHeight: column.implicitHeight + 2 * Theme.spaceM

    ColumnLayout {
        id: column

        anchors.fill: parent
        anchors.margins: Theme.spaceM
        spacing: Theme.spaceS

        Label {
            objectName: "driveUploadHeadline"
            Layout.fillWidth: true
            text: root.queue.headline
            textFormat: Text.PlainText
            font: Theme.titleSmall
            color: VeltoColors.text
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        ListView {
            id: rows

            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, 150)
            clip: true
            model: root.queue.rows
            spacing: Theme.spaceXs

            delegate: RowLayout {
                id: row

                required property var modelData

                width: rows.width
                spacing: Theme.spaceS

                KitIcon {
                    glyph: row.modelData.state === "failed" ? "error" : (row.modelData.state === "done" ? Theme.iconCheck : "upload")
                    tone: row.modelData.state === "failed" ? VeltoColors.bad : (row.modelData.state === "done" ? VeltoColors.ok : VeltoColors.muted)
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.name + row.modelData.note
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                        font: Theme.bodySmall
                    }
                    ProgressBar {
                        Layout.fillWidth: true
                        visible: row.modelData.state === "running" || row.modelData.state === "waiting"
                        indeterminate: row.modelData.progress <= 0
                        value: row.modelData.progress
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: row.modelData.state === "failed"
                        text: row.modelData.error
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        color: VeltoColors.bad
                        font: Theme.bodySmall
                    }
                }
                KitTextButton {
                    visible: row.modelData.state === "failed"
                    flat: true
                    text: "Ulangi"
                    onClicked: root.queue.retry(row.modelData.key)
                }
                RoundIconButton {
                    visible: row.modelData.state === "failed"
                    glyph: Theme.iconClose
                    tooltip: "Tutup"
                    fill: Theme.transparent
                    onClicked: root.queue.dismiss(row.modelData.key)
                }
            }
        }
    }
}
