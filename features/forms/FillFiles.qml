import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The answer of a file question: the chosen files with their remove buttons, the running
// uploads and the pick button.
ColumnLayout {
    id: root

    // The question field this control answers for: its question, answer, files and fill state.
    required property Item field

    spacing: Theme.spaceS

    Repeater {
        model: root.field.files

        Rectangle {
            id: fileRow

            required property var modelData

            Layout.fillWidth: true
            implicitHeight: Theme.sizeTap
            radius: Theme.radiusControl
            color: Theme.transparent
            border.width: 1
            border.color: VeltoColors.line

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: Theme.spaceM
                spacing: Theme.spaceS

                KitIcon {
                    glyph: "attach_file"
                    tone: VeltoColors.muted
                }
                Label {
                    Layout.fillWidth: true
                    text: fileRow.modelData.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                IconToolButton {
                    glyph: Theme.iconClose
                    tooltip: "Hapus " + fileRow.modelData.name
                    // Later: the row goes with the file, and not inside its own click.
                    onClicked: Qt.callLater(root.field.fill.removeFile, root.field.q.id, fileRow.modelData.id)
                }
            }
        }
    }
    Repeater {
        model: root.field.uploads

        ProgressBar {
            required property var modelData

            Layout.fillWidth: true
            // The bar runs in the form's own colour.
            Material.accent: root.field.accent
            value: Number(modelData)
            indeterminate: Number(modelData) <= 0
        }
    }
    KitButton {
        objectName: "pickFiles_" + root.field.q.id
        Layout.fillWidth: true
        visible: root.field.files.length < root.field.q.maxFiles
        enabled: root.field.uploads.length === 0
        text: root.field.q.fileButton
        glyph: "upload"
        onClicked: root.field.fill.pickFiles(root.field.q.id)
    }
}
