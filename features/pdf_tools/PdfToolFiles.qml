import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The input files of the tool screen: a card to pick the first ones, then a row per file (moved
// up and down for tools that join files) and "Tambah berkas".
ColumnLayout {
    id: root

    required property var screen
    readonly property var toolInfo: root.screen.tool

    signal addRequested

    spacing: Theme.spaceS

    SoftCard {
        objectName: "pdfToolPick"
        Layout.fillWidth: true
        visible: root.screen.files.length === 0
        enabled: !root.screen.busy
        tappable: true
        innerPadding: Theme.spaceXl
        accessibleLabel: (root.toolInfo.pdf ? "Pilih PDF" : "Pilih berkas")
        onTapped: root.addRequested()

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: "upload_file"
                size: Theme.sizeIconLarge
                tone: VeltoColors.muted
            }
            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignHCenter
                text: root.toolInfo.pdf ? "Pilih PDF" : "Pilih berkas"
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: root.toolInfo.multi ? "Pilih " + root.toolInfo.minFiles + " berkas atau lebih" : "Bisa beberapa sekaligus — diproses satu per satu"
                font: Theme.bodySmall
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
    }
    SoftCard {
        Layout.fillWidth: true
        visible: root.screen.files.length > 0
        innerPadding: Theme.spaceS

        ColumnLayout {
            width: parent.width
            spacing: 0

            Repeater {
                model: root.screen.files

                RowLayout {
                    id: row

                    required property var modelData
                    required property int index

                    objectName: "pdfToolFile_" + row.modelData.name
                    Layout.fillWidth: true
                    spacing: Theme.spaceM

                    KitIcon {
                        glyph: row.modelData.pdf ? "picture_as_pdf" : "insert_drive_file"
                        tone: row.modelData.pdf ? VeltoColors.bad : VeltoColors.muted
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0

                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.bodyMedium
                            color: VeltoColors.text
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                        }
                        Label {
                            textFormat: Text.PlainText
                            visible: row.modelData.drive
                            text: "VelDrive"
                            font: Theme.bodySmall
                            color: VeltoColors.muted
                        }
                    }
                    IconToolButton {
                        visible: root.toolInfo.multi
                        enabled: !root.screen.busy && row.index > 0
                        glyph: "arrow_upward"
                        tooltip: "Naikkan"
                        onClicked: root.screen.moveFile(row.index, row.index - 1)
                    }
                    IconToolButton {
                        visible: root.toolInfo.multi
                        enabled: !root.screen.busy && row.index < root.screen.files.length - 1
                        glyph: "arrow_downward"
                        tooltip: "Turunkan"
                        onClicked: root.screen.moveFile(row.index, row.index + 2)
                    }
                    IconToolButton {
                        enabled: !root.screen.busy
                        glyph: Theme.iconClose
                        tooltip: "Hapus dari daftar"
                        onClicked: root.screen.removeFile(row.index)
                    }
                }
            }
            TextLinkButton {
                objectName: "pdfToolAddMore"
                visible: root.toolInfo.canAdd ?? false
                enabled: !root.screen.busy
                glyph: Theme.iconAdd
                text: "Tambah berkas"
                onClicked: root.addRequested()
            }
        }
    }
}
