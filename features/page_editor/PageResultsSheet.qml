import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// The files of a build that made several: each with its number, name and pages and "Buka";
// "Bagikan semua" and "Simpan semua ke VelDrive".
VeltoSheet {
    id: root

    required property var editor
    readonly property bool allSaved: root.editor.outputs.every(o => o.saved)

    objectName: "pageResultsSheet"
    title: root.editor.outputs.length + " berkas PDF"
    maxHeight: root.windowHeight * 0.8
    onClosed: root.editor.stopSaving()

    Repeater {
        model: root.editor.outputs

        delegate: KitItemDelegate {
            id: row

            required property var modelData
            required property int index

            objectName: "pageResult_" + row.index
            width: root.width
            Accessible.name: row.modelData.name

            contentItem: RowLayout {
                spacing: Theme.spaceM

                Rectangle {
                    width: 32
                    height: 32
                    radius: 16
                    color: root.editor.groupColor(row.index)

                    Label {
                        anchors.centerIn: parent
                        text: String(row.index + 1)
                        textFormat: Text.PlainText
                        font: Theme.badgeLabel
                        color: Theme.textOnPrimary
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.name
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: VeltoColors.text
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        maximumLineCount: 2
                    }
                    Label {
                        Layout.fillWidth: true
                        text: row.modelData.pages + " halaman" + (row.modelData.saved ? " · tersimpan di VelDrive" : "")
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                }
                IconToolButton {
                    glyph: Theme.iconOpenExternal
                    tooltip: "Buka"
                    onClicked: root.editor.openOutput(row.index)
                }
            }
        }
    }
    // The buttons stay under the list of files, in sight however many a build made.
    footer: Item {
        width: root.width
        implicitHeight: buttons.implicitHeight + Theme.spaceS + Theme.spaceL

        RowLayout {
            id: buttons

            x: Theme.spaceXl
            y: Theme.spaceS
            width: root.width - 2 * Theme.spaceXl
            spacing: Theme.spaceS

            KitButton {
                objectName: "pageShareAll"
                Layout.fillWidth: true
                glyph: Theme.iconShare
                text: "Bagikan semua"
                onClicked: root.editor.shareAll()
            }
            KitButton {
                objectName: "pageSaveAll"
                Layout.fillWidth: true
                fill: VeltoColors.text
                ink: VeltoColors.paper
                enabled: !root.editor.saving && !root.allSaved
                busy: root.editor.saving
                glyph: root.allSaved ? Theme.iconDoneAll : "cloud_upload"
                text: root.allSaved ? "Tersimpan" : "Simpan semua ke VelDrive"
                onClicked: root.editor.saveAll()
            }
        }
    }
}
