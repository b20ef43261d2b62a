pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// "Klaim biaya perjalanan": one expense of a trip, with its reimbursement request and receipts
// when the user may claim it. finished carries the trip's new detail bundle after a save, and
// undefined when the sheet was dismissed.
VeltoSheet {
    id: root

    // The receipts went up but the trip could not be fetched again: the caller reloads it.
    property bool stale: false

    // Opens afresh for the trip (trip is the trip record).
    function ask(tripId: string, canReimburse: bool, trip: var) {
        expense.begin(tripId, canReimburse, trip);
        amountField.text = "";
        noteField.text = "";
        root.stale = false;
        root.open();
        amountField.forceActiveFocus();
    }

    objectName: "travelExpenseSheet"

    TravelExpenseSheetState {
        id: expense

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onSaved: (detail, stale) => {
            root.stale = stale;
            root.closeWith(detail);
        }
    }
    ColumnLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            text: "Klaim biaya perjalanan"
            textFormat: Text.PlainText
            font: Theme.titleMedium
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: expense.categories

                delegate: KitChip {
                    required property var modelData

                    glyph: modelData.icon
                    text: modelData.label
                    chosen: expense.category === modelData.value
                    onClicked: expense.category = modelData.value
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Nominal (Rp) *"
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.ink3
        }
        TextField {
            id: amountField

            objectName: "travelExpenseAmount"
            Layout.fillWidth: true
            leftPadding: rp.implicitWidth + Theme.spaceM
            inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
            validator: RegularExpressionValidator {
                regularExpression: /[0-9]*/
            }
            color: VeltoColors.text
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
        KitButton {
            Layout.fillWidth: true
            glyph: "calendar_today"
            text: expense.dayLabel
            onClicked: dayPicker.openOn(expense.day)
        }
        KitTextArea {
            id: noteField

            Layout.fillWidth: true
            Layout.maximumHeight: implicitHeight
            label: "Keterangan"
            hint: "mis. Makan siang tim dengan klien"
            font: Theme.bodyMedium
            wrapMode: TextEdit.Wrap
            color: VeltoColors.text
            onTextChanged: expense.description = text
        }
        KitSwitch {
            objectName: "travelExpenseReimburse"
            Layout.fillWidth: true
            visible: expense.canReimburse
            leftPadding: 0
            rightPadding: 0
            text: "Ajukan sebagai reimbursement"
            titleFont: Theme.switchTitleBold
            subtitle: "Masuk ke alur reimbursement HRIS (atasan → finance → dibayar)"
            checked: expense.reimburse
            onToggled: expense.reimburse = checked
        }
        Flow {
            Layout.fillWidth: true
            visible: expense.reimburse
            spacing: Theme.spaceS

            Repeater {
                model: expense.photos

                delegate: KitChip {
                    id: photoChip

                    required property var modelData
                    required property int index

                    width: Math.min(implicitWidth, root.width - 2 * Theme.spaceL)
                    glyph: "receipt"
                    text: photoChip.modelData.name
                    rightPadding: remove.width + Theme.spaceXs

                    IconToolButton {
                        id: remove

                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "close"
                        iconSize: Theme.sizeIconSmall
                        tooltip: "Hapus foto struk"
                        onClicked: expense.removePhoto(photoChip.index)
                    }
                }
            }
            KitChip {
                glyph: "add_a_photo"
                text: expense.photos.length === 0 ? "Foto struk" : "Tambah struk"
                onClicked: sourceSheet.open()
            }
        }
        ErrorNote {
            Layout.fillWidth: true
            visible: expense.errorText.length > 0
            error: expense.errorText
        }
        KitButton {
            objectName: "travelExpenseSave"
            Layout.fillWidth: true
            glyph: "check"
            busy: expense.saving
            enabled: !expense.saving
            text: expense.saveLabel
            fill: CenterUi.tone("accent")
            ink: Theme.textOnAccent
            onClicked: expense.save()
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
    DatePickerDialog {
        id: dayPicker

        parent: Overlay.overlay
        firstDay: expense.firstDay
        lastDay: expense.lastDay
        onPicked: day => expense.setDay(day)
    }
    ReceiptSourceSheet {
        id: sourceSheet

        parent: Overlay.overlay
        onFinished: choice => {
            if (choice !== undefined)
                expense.pickPhotos(choice === "camera");
        }
    }
}
