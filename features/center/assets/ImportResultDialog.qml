pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// "Hasil impor": the counts in bold, then the first rows the server refused, in the error colour.
Dialog {
    id: root

    property string summary
    property var errors: []

    objectName: "importResult"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    modal: true
    title: "Hasil impor"

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }

    Flickable {
        anchors.fill: parent
        implicitHeight: Math.min(column.implicitHeight, Theme.sizeColumnWidth)
        contentHeight: column.implicitHeight
        clip: true

        Column {
            id: column

            width: parent.width
            spacing: Theme.spaceS

            Label {
                width: parent.width
                text: root.summary
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.listTitle
                color: VeltoColors.text
            }
            Repeater {
                model: root.errors

                Label {
                    id: errorLine

                    required property string modelData

                    width: column.width
                    text: errorLine.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.bodySmall
                    color: VeltoColors.bad
                }
            }
        }
    }
    footer: DialogButtonBox {
        background: null

        KitTextButton {
            objectName: "importClose"
            flat: true
            text: "Tutup"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole // qmllint disable
        }
    }
}
