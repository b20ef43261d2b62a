import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The counts of a CSV import and the first row errors; "Tutup" closes it.
Dialog {
    id: root

    property var result: ({})

    objectName: "importResult"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    height: Math.min(implicitHeight, parent ? parent.height - 2 * Theme.spaceXxl : implicitHeight)
    closePolicy: Popup.CloseOnEscape

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: "Hasil impor"
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ScrollView {
        clip: true
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceXs

            Label {
                objectName: "importHeadline"
                Layout.fillWidth: true
                text: root.result.headline ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Repeater {
                model: root.result.errors ?? []

                Label {
                    required property string modelData

                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.bad
                    font: Theme.captionRegular
                }
            }
        }
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignRight
        padding: Theme.spaceL

        background: Item {
        }

        KitButton {
            objectName: "importClose"
            text: "Tutup"
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            onClicked: root.close()
        }
    }
}
