pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Corrects one employee's balance of the shown year: quota, carry-over, adjustment and a note.
// A figure that is not a number stays in the dialog with its message; nothing is sent for it.
Dialog {
    id: root

    required property LeaveBalancesState balances
    property string employeeId
    property var errors: ({})

    // Opens the editor on a row of the balances list.
    function edit(row) {
        root.employeeId = row.id;
        root.title = root.balances.editTitle(row.id);
        entitlement.text = row.fields.entitlement;
        carried.text = row.fields.carried_over;
        adjustment.text = row.fields.adjustment;
        note.text = row.fields.note;
        root.errors = {};
        root.open();
    }
    function save() {
        const outcome = root.balances.save(root.employeeId, entitlement.text, carried.text, adjustment.text, note.text);
        root.errors = outcome;
        if (Object.keys(outcome).length === 0)
            root.close();
    }

    objectName: "balanceEditor"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    component NumberField: ColumnLayout {
        id: numberField

        property string key
        property string label
        property string error
        property alias text: input.text

        Layout.fillWidth: true
        spacing: Theme.spaceXxs

        Label {
            text: numberField.label
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.floatingLabel
        }
        TextField {
            id: input

            objectName: "field_" + numberField.key
            Layout.fillWidth: true
            color: VeltoColors.text
            selectByMouse: true
            Accessible.name: numberField.label
        }
        Label {
            objectName: "error_" + numberField.key
            visible: text.length > 0
            Layout.fillWidth: true
            text: numberField.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.bad
            font: Theme.errorText
        }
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
    contentItem: ScrollView {
        clip: true
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceXsS

            NumberField {
                id: entitlement

                key: "entitlement"
                error: root.errors["entitlement"] ?? ""
                label: "Kuota tahunan (hari)"
            }
            NumberField {
                id: carried

                key: "carried_over"
                error: root.errors["carried_over"] ?? ""
                label: "Carry-over (hari)"
            }
            NumberField {
                id: adjustment

                key: "adjustment"
                error: root.errors["adjustment"] ?? ""
                label: "Penyesuaian (+/− hari)"
            }
            Label {
                text: "Catatan"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.floatingLabel
            }
            TextField {
                id: note

                objectName: "field_note"
                Layout.fillWidth: true
                color: VeltoColors.text
                selectByMouse: true
                Accessible.name: "Catatan"
            }
            Label {
                visible: text.length > 0
                Layout.fillWidth: true
                text: root.errors["form"] ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.bad
                font: Theme.errorText
            }
        }
    }
    // The kit's buttons: the style's own would shout them in capitals in its accent colour.
    footer: DialogFooter {
        cancelName: "balanceCancel"
        confirmName: "balanceSave"
        confirmLabel: "Simpan"
        // Saving checks the figures first and closes the dialog itself.
        confirmCloses: false
        onConfirmClicked: root.save()
    }
}
