pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Reminders

// The sheet in which one reminder or bill is made or changed, completed or deleted.
Item {
    id: root

    // The toast after the sheet has done its work.
    signal done(string toast)

    // Opens on the stored reminder with the id, or on a new one of kind.
    function edit(id: string, kind: string) {
        editor.open(id, kind);
        sheet.open();
        if (!editor.editing)
            titleField.forceActiveFocus();
    }

    ReminderEditorState {
        id: editor

        objectName: "reminderEditorState"
        onClosed: toast => {
            sheet.close();
            root.done(toast);
        }
    }
    VeltoSheet {
        id: sheet

        objectName: "reminderEditor"
        parent: Overlay.overlay

        ColumnLayout {
            x: Theme.spaceXl
            width: sheet.width - 2 * Theme.spaceXl
            spacing: Theme.spaceS

            RowLayout {
                Layout.fillWidth: true

                Label {
                    Layout.fillWidth: true
                    text: editor.header
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleLarge
                    Accessible.role: Accessible.Heading
                }
                IconToolButton {
                    visible: editor.editing
                    glyph: "delete"
                    tone: VeltoColors.bad
                    tooltip: editor.deleteTooltip
                    onClicked: {
                        confirmDelete.title = editor.deleteTitle;
                        confirmDelete.message = editor.deleteMessage;
                        confirmDelete.open();
                    }
                }
            }
            SegmentedControl {
                objectName: "reminderKind"
                Layout.fillWidth: true
                options: [
                    {
                        "value": "reminder",
                        "label": "Pengingat",
                        "glyph": "alarm"
                    },
                    {
                        "value": "bill",
                        "label": "Tagihan",
                        "glyph": "receipt_long"
                    }
                ]
                value: editor.kind
                onSelected: value => editor.kind = value
            }
            Label {
                Layout.topMargin: Theme.spaceS
                text: editor.titleLabel
                textFormat: Text.PlainText
                font: Theme.floatingLabel
                color: VeltoColors.muted
                Accessible.ignored: true
            }
            KitTextField {
                id: titleField

                objectName: "reminderTitle"
                Layout.fillWidth: true
                hint: editor.titleHint
                Accessible.name: editor.titleLabel
                text: editor.title
                onTextEdited: editor.title = text
                onAccepted: editor.kind === "bill" ? amountField.forceActiveFocus() : editor.save()
            }
            Label {
                objectName: "reminderError"
                visible: editor.errorText !== ""
                text: editor.errorText
                textFormat: Text.PlainText
                color: VeltoColors.bad
                font: Theme.bodySmall
            }
            Label {
                visible: editor.kind === "bill"
                Layout.topMargin: Theme.spaceS
                text: "Nominal"
                textFormat: Text.PlainText
                font: Theme.floatingLabel
                color: VeltoColors.muted
                Accessible.ignored: true
            }
            KitTextField {
                id: amountField

                objectName: "reminderAmount"
                visible: editor.kind === "bill"
                Layout.fillWidth: true
                // The currency stands inside the box, before the figures.
                leftPadding: Theme.spaceL + currency.implicitWidth
                font: Theme.tabular(Theme.bodyLarge)
                Accessible.name: "Nominal"
                inputMethodHints: Qt.ImhDigitsOnly
                text: editor.amountText
                onTextEdited: {
                    editor.setAmountText(text);
                    cursorPosition = length;
                }

                Label {
                    id: currency

                    x: Theme.spaceL
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Rp "
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: amountField.font
                    Accessible.ignored: true
                }
            }
            ReminderLabel {
                Layout.topMargin: Theme.spaceM
                text: "Waktu"
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                ReminderPickerTile {
                    objectName: "reminderDate"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 3
                    glyph: "calendar_today"
                    label: "Tanggal"
                    value: editor.dueDateText
                    onClicked: {
                        dayPicker.firstDay = editor.firstDay;
                        dayPicker.lastDay = editor.lastDay;
                        dayPicker.openOn(editor.pickerDay);
                    }
                }
                ReminderPickerTile {
                    objectName: "reminderTime"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    glyph: "schedule"
                    label: "Jam"
                    value: editor.dueTimeText
                    onClicked: timePicker.openAt(editor.pickerTime)
                }
            }
            ReminderLabel {
                Layout.topMargin: Theme.spaceM
                text: "Ulangi"
            }
            ReminderChips {
                Layout.fillWidth: true
                namePrefix: "reminderRepeat_"
                options: editor.repeatOptions
                selected: editor.repeat
                onPicked: key => editor.repeat = key
            }
            ReminderLabel {
                Layout.topMargin: Theme.spaceM
                text: "Ingatkan"
            }
            ReminderChips {
                Layout.fillWidth: true
                options: editor.beforeOptions
                selected: editor.before
                onPicked: key => editor.setBefore(key)
            }
            ReminderLabel {
                Layout.topMargin: Theme.spaceM
                text: "Kategori"
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: editor.categories

                    KitChip {
                        required property var modelData

                        text: modelData.label
                        glyph: modelData.glyph
                        chosen: modelData.key === editor.category
                        // Chosen, the chip takes a tint of its category's colour.
                        chosenFill: VeltoColors.tint(modelData.tone, 0.16)
                        chosenInk: VeltoColors.text
                        iconTone: chosen ? modelData.tone : ink
                        onClicked: editor.pickCategory(modelData.key)
                    }
                }
            }
            Label {
                Layout.topMargin: Theme.spaceM
                text: "Catatan (opsional)"
                textFormat: Text.PlainText
                font: Theme.floatingLabel
                color: VeltoColors.muted
                Accessible.ignored: true
            }
            KitScrollingTextArea {
                objectName: "reminderNote"
                Layout.fillWidth: true
                lines: 1
                maxLines: 3
                hint: "No. pelanggan, tautan, detail…"
                accessibleName: "Catatan (opsional)"
                text: editor.note
                onTextChanged: editor.note = text
            }
            ReminderLabel {
                visible: editor.history.length > 0
                Layout.topMargin: Theme.spaceM
                text: editor.historyTitle
            }
            Repeater {
                model: editor.history

                RowLayout {
                    id: entry

                    required property var modelData

                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: "check_circle"
                        size: 18
                        tone: VeltoColors.ok
                    }
                    Label {
                        Layout.fillWidth: true
                        text: entry.modelData.period + (entry.modelData.amount !== "" ? " · " + entry.modelData.amount : "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.text
                        font: Theme.bodyMedium
                    }
                    Label {
                        text: entry.modelData.when
                        textFormat: Text.PlainText
                        color: VeltoColors.muted
                        font: Theme.bodySmall
                    }
                }
            }
        }

        // The buttons stay under the form while it scrolls.
        footer: Item {
            width: sheet.width
            implicitHeight: buttons.implicitHeight + Theme.spaceL + Theme.spaceXl

            RowLayout {
                id: buttons

                x: Theme.spaceXl
                y: Theme.spaceL
                width: sheet.width - 2 * Theme.spaceXl
                spacing: Theme.spaceS

                KitButton {
                    objectName: "reminderMarkDone"
                    visible: editor.doneLabel !== ""
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    glyph: "check"
                    text: editor.doneLabel
                    onClicked: editor.markDone()
                }
                AccentButton {
                    objectName: "reminderSave"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 2
                    text: editor.saveLabel
                    onClicked: editor.save()
                }
            }
        }
    }
    DatePickerDialog {
        id: dayPicker

        objectName: "reminderDayPicker"

        parent: Overlay.overlay
        onPicked: day => editor.setDueDay(day)
    }
    TimePickerDialog {
        id: timePicker

        objectName: "reminderTimePicker"

        parent: Overlay.overlay
        onPicked: (hour, minute) => editor.setDueTime(hour, minute)
    }
    ConfirmDialog {
        id: confirmDelete

        parent: Overlay.overlay
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: yes => {
            if (yes && sheet.opened)
                editor.remove();
        }
    }
}
