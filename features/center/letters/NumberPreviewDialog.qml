import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The next number of a letter type, large and selectable, with its period and sequence.
Dialog {
    id: root

    property string number
    property string line

    objectName: "numberPreview"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: Theme.spaceS
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    contentItem: ColumnLayout { // qmllint disable
        spacing: Theme.spaceS

        TextEdit {
            objectName: "previewNumber"
            Layout.fillWidth: true
            text: root.number
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: Theme.stat
            color: VeltoColors.text
            Accessible.name: root.number
        }
        Label {
            Layout.fillWidth: true
            text: root.line
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
    footer: DialogFooter {
        cancelLabel: "Tutup"
        confirmShown: false
    }
}
