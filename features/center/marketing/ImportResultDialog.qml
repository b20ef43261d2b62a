import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The counts of a CSV import and the first row errors; "Tutup" closes it.
Dialog {
    id: root

    property var outcome: ({})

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
                text: root.outcome.headline ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.titleSmall
            }
            Repeater {
                model: root.outcome.errors ?? []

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
        KitTextButton {
            objectName: "importClose"
            text: "Tutup"
            highlighted: true
            onClicked: root.close()
        }
    }
}
