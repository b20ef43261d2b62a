import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// One asset line's quantity and note: "Batal" changes nothing, "Simpan" hands both back.
Dialog {
    id: root

    property int index: -1

    signal edited(int index, string quantity, string note)

    function edit(index: int, line: var) {
        root.index = index;
        root.title = line.name;
        quantity.text = line.quantity;
        note.text = line.note;
        root.open();
    }

    objectName: "assetLineDialog"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: quantity.forceActiveFocus()
    onClosed: {
        quantity.text = "";
        note.text = "";
    }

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
        spacing: Theme.spaceM

        Label {
            text: "Jumlah"
            textFormat: Text.PlainText
            font: Theme.floatingLabel
            color: VeltoColors.muted
        }
        TextField {
            id: quantity

            objectName: "assetLineQuantity"
            Layout.fillWidth: true
            color: VeltoColors.text
            inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]*/
            }
            Accessible.name: "Jumlah"
            onAccepted: note.forceActiveFocus()
        }
        ComposeText {
            id: note

            objectName: "assetLineNote"
            Layout.fillWidth: true
            label: "Catatan"
            hint: "mis. kondisi baik, lengkap dengan charger"
        }
    }
    footer: DialogFooter {
        confirmLabel: "Simpan"
        confirmName: "assetLineSave"
        confirmCloses: false
        onConfirmClicked: {
            root.edited(root.index, quantity.text, note.text);
            root.close();
        }
    }
}
