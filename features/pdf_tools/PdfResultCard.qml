import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// One result: its name, what the run made of it and its actions; a failure in the error colour.
SoftCard {
    id: root

    // {label, name, ok, error, summary, preview, saved, canOpen, canChain}
    property var output: ({})

    signal openRequested
    signal shareRequested
    signal saveRequested
    signal chainRequested

    objectName: "pdfResult_" + (root.output.name ?? "")
    tone: root.output.ok ? VeltoColors.surface : VeltoColors.badSoft
    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            KitIcon {
                glyph: root.output.ok ? Theme.iconSuccess : Theme.iconWarning
                tone: root.output.ok ? VeltoColors.ok : VeltoColors.bad
            }
            Label {
                Layout.fillWidth: true
                text: root.output.ok ? root.output.name : root.output.label
                textFormat: Text.PlainText
                font: Theme.listTitle
                color: VeltoColors.text
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: root.output.ok ? 2 : 1
            }
        }
        Label {
            objectName: "pdfResultLine"
            Layout.fillWidth: true
            text: root.output.ok ? (root.output.summary ?? "") : (root.output.error ?? "")
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: root.output.ok ? VeltoColors.muted : VeltoColors.bad
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            visible: (root.output.preview ?? "").length > 0
            text: root.output.preview ?? ""
            textFormat: Text.PlainText
            font.italic: true
            font.pixelSize: Theme.bodySmall.pixelSize
            color: VeltoColors.muted
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 4
        }
        Flow {
            Layout.fillWidth: true
            visible: root.output.ok === true
            spacing: Theme.spaceS

            KitButton {
                visible: root.output.canOpen === true
                glyph: Theme.iconOpenExternal
                text: "Buka"
                onClicked: root.openRequested()
            }
            KitButton {
                glyph: Theme.iconShare
                text: "Bagikan"
                onClicked: root.shareRequested()
            }
            KitButton {
                objectName: "pdfResultSave"
                enabled: root.output.saved !== true
                glyph: root.output.saved ? Theme.iconDoneAll : "cloud_upload"
                text: root.output.saved ? "Tersimpan" : "VelDrive"
                Accessible.name: root.output.saved ? "Tersimpan" : "Simpan ke VelDrive"
                onClicked: root.saveRequested()
            }
            KitButton {
                visible: root.output.canChain === true
                glyph: "east"
                text: "Proses lagi"
                onClicked: root.chainRequested()
            }
        }
    }
}
