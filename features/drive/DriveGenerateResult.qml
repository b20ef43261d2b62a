import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The written document, stored in the storage: open and edit it, send it, or start again; and
// the web sources it drew on.
SoftCard {
    id: root

    required property DriveGenerateState gen

    signal openFile(var file)

    objectName: "driveGenerateResult"
    innerPadding: 16
    implicitHeight: column.implicitHeight + 32

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            DriveThumb {
                side: 52
                glyph: root.gen.type === "pptx" ? "slideshow" : "description"
                tone: root.gen.type === "pptx" ? Theme.aiFileSlides : Theme.aiFileWord
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6

                Pill {
                    text: "Tersimpan di VelDrive"
                    tone: UiKit.Ok
                }
                Label {
                    objectName: "driveGenerateResultName"
                    Layout.fillWidth: true
                    text: root.gen.result.name ?? ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Theme.titleMedium
                    color: VeltoColors.text
                }
                Label {
                    text: root.gen.result.line ?? ""
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
        }
        KitButton {
            objectName: "driveGenerateOpen"
            Layout.fillWidth: true
            Layout.topMargin: 14
            glyph: "edit_note"
            text: "Buka & edit"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: root.openFile(root.gen.resultFile())
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 8

            KitButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "share"
                text: "Kirim"
                onClicked: root.gen.share()
            }
            KitButton {
                objectName: "driveGenerateAgain"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "add"
                text: "Buat lagi"
                onClicked: root.gen.again()
            }
        }
        Label {
            visible: root.gen.research.length > 0
            Layout.topMargin: 14
            text: "SUMBER RISET"
            textFormat: Text.PlainText
            font: Theme.labelSmall
            color: VeltoColors.muted
        }
        Repeater {
            model: root.gen.research

            MenuRow {
                required property var modelData

                Layout.fillWidth: true
                glyph: "public"
                title: modelData.title
                subtitle: modelData.url
                tappable: modelData.url !== ""
                last: true
                onActivated: root.gen.openSource(modelData.url)
            }
        }
    }
}
