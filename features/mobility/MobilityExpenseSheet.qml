import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Mobility
import Velto.Widgets

// qmllint disable

// "Tambah biaya": one extra cost of a trip. Closes with {kind, amount, note, photo} after
// "Simpan", with nothing when dismissed.
VeltoSheet {
    id: root

    // Opens the sheet afresh, with initialPhoto attached from the start when not empty.
    function ask(initialPhoto) {
        expense.reset(initialPhoto ?? "");
        amountField.text = "";
        noteField.text = "";
        root.open();
    }

    objectName: "mobilityExpenseSheet"
    title: "Tambah biaya"

    MobilityExpenseSheetState {
        id: expense

        onToast: (text, bad) => sheetToasts.show(text, bad, "", null)
        onSaved: (kind, amount, note, photo) => root.closeWith({
                "kind": kind,
                "amount": amount,
                "note": note,
                "photo": photo
            })
    }
    Column {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        SegmentedControl {
            width: parent.width
            options: [
                {
                    "value": "tol",
                    "label": "Tol"
                },
                {
                    "value": "parkir",
                    "label": "Parkir"
                },
                {
                    "value": "lainnya",
                    "label": "Lainnya"
                }
            ]
            value: expense.kind
            onSelected: value => expense.kind = value
        }
        Label {
            width: parent.width
            text: "Nominal (Rp) *"
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        TextField {
            id: amountField

            objectName: "expenseAmount"
            width: parent.width
            leftPadding: rp.implicitWidth + Theme.spaceM
            inputMethodHints: Qt.ImhDigitsOnly
            Accessible.name: "Nominal (Rp) *"
            onTextChanged: expense.amount = text

            Label {
                id: rp

                x: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                text: "Rp "
                textFormat: Text.PlainText
                color: VeltoColors.ink3
            }
        }
        Label {
            width: parent.width
            text: expense.noteLabel
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        TextField {
            id: noteField

            objectName: "expenseNote"
            width: parent.width
            placeholderText: expense.noteHint
            Accessible.name: expense.noteLabel
            onTextChanged: expense.note = text
        }
        Row {
            width: parent.width
            spacing: Theme.spaceSM

            KitButton {
                width: (parent.width - Theme.spaceSM) / 2
                glyph: "photo_camera"
                text: "Foto struk"
                onClicked: expense.pick(true)
            }
            KitButton {
                width: (parent.width - Theme.spaceSM) / 2
                glyph: "photo_library"
                text: "Galeri"
                onClicked: expense.pick(false)
            }
        }
        Label {
            objectName: "expenseReceipt"
            width: parent.width
            visible: expense.photo.length > 0
            text: "Struk terlampir ✓"
            textFormat: Text.PlainText
            color: VeltoColors.ok
        }
        AccentButton {
            width: parent.width
            text: "Simpan"
            onClicked: expense.save()
        }
        Item {
            width: 1
            height: Theme.spaceL
        }
    }
    // Refusals show inside the sheet: the window's toast lies under it.
    ToastHost {
        id: sheetToasts

        parent: root.contentItem
    }
}
