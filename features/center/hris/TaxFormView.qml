pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The tax record form: type, period, DPP × rate or a typed amount, counterparty, NPWP, document,
// due date, project and description. closed carries the saved record, or nothing.
Rectangle {
    id: root

    property var existing: ({})
    // The colour of the chosen type, which tints its chosen rate chip.
    readonly property color typeTone: {
        const options = form.typeOptions;
        for (let i = 0; i < options.length; ++i) {
            if (options[i].value === form.type)
                return CenterUi.tone(options[i].tone);
        }
        return VeltoColors.text;
    }

    signal closed(var saved)

    color: VeltoColors.paper

    TaxFormState {
        id: form

        objectName: "taxFormState"
        existing: root.existing ?? {}
        onSaved: record => root.closed(record)
        // The note stands at the end of the form, often below what shows: the form turns to it,
        // or the press of the save button seemed to do nothing.
        onRefused: reveal.request()
    }
    NoteReveal {
        id: reveal

        flickable: body
        note: formError
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: form.editing ? "Ubah catatan pajak" : "Catatan pajak baru"
        canGoBack: true
        onBack: root.closed(undefined)
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottom.top
        contentHeight: column.implicitHeight + Theme.spaceXxl
        clip: true

        // A click beside the fields ends the typing, as it does on the rest of the desktop.
        TapHandler {
            onTapped: body.forceActiveFocus()
        }

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceS
            width: Math.min(body.width - 2 * Theme.spaceL, Theme.sizeSheetWidth + Theme.sizeColumnWidth / 2)
            spacing: Theme.spaceM

            Label {
                text: "JENIS PAJAK"
                textFormat: Text.PlainText
                font: Theme.eyebrow
                color: VeltoColors.muted
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: form.typeOptions

                    delegate: KitChip {
                        id: typeChip

                        required property var modelData

                        text: modelData.label
                        glyph: modelData.icon
                        chosen: form.type === modelData.value
                        iconTone: typeChip.chosen ? typeChip.chosenInk : CenterUi.tone(typeChip.modelData.tone)
                        onClicked: form.setType(modelData.value)
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                FormTapBox {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Masa (bulan) *"
                    value: form.monthName.length > 0 ? form.monthName : "Pilih"
                    glyph: "expand_more"
                    onTapped: root.ask("month", "Masa pajak")
                }
                FormTapBox {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    label: "Tahun *"
                    value: String(form.year)
                    glyph: "expand_more"
                    onTapped: root.ask("year", "Tahun pajak")
                }
            }
            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        text: "DPP (dasar pengenaan pajak)"
                        textFormat: Text.PlainText
                        font: Theme.floatingLabel
                        color: VeltoColors.muted
                    }
                    MoneyField {
                        id: baseField

                        objectName: "taxBaseField"
                        Layout.fillWidth: true
                        initial: form.baseText
                        accessibleName: "DPP (dasar pengenaan pajak)"
                        edit: text => form.editBase(text)
                        onAccepted: baseField.nextItemInFocusChain().forceActiveFocus()
                    }
                    Label {
                        text: "Tarif"
                        textFormat: Text.PlainText
                        font: Theme.floatingLabel
                        color: VeltoColors.muted
                    }
                    TextField {
                        id: rate

                        objectName: "taxRateField"
                        Layout.fillWidth: true
                        color: VeltoColors.text
                        placeholderText: "0"
                        placeholderTextColor: VeltoColors.faint
                        rightPadding: percent.implicitWidth + Theme.spaceXl
                        inputMethodHints: Qt.ImhFormattedNumbersOnly // qmllint disable
                        Accessible.name: "Tarif"
                        Component.onCompleted: rate.text = form.rateText
                        onTextEdited: {
                            const kept = form.editRate(rate.text);
                            if (kept !== rate.text)
                                rate.text = kept;
                        }

                        Connections { // qmllint disable
                            function onChanged() {
                                if (!rate.activeFocus && rate.text !== form.rateText)
                                    rate.text = form.rateText;
                            }

                            target: form // qmllint disable
                        }
                        Label {
                            id: percent

                            anchors.right: parent.right
                            anchors.rightMargin: Theme.spaceML
                            anchors.verticalCenter: parent.verticalCenter
                            text: "%"
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                        }
                    }
                    Flow {
                        visible: form.presets.length > 0
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Repeater {
                            model: form.presets

                            delegate: KitChip {
                                required property var modelData

                                text: modelData.label
                                chosen: modelData.selected
                                chosenFill: root.typeTone
                                onClicked: {
                                    form.pickPreset(modelData.value);
                                    rate.text = form.rateText;
                                }
                            }
                        }
                    }
                    KitSwitch {
                        Layout.fillWidth: true
                        text: "Hitung otomatis"
                        checked: form.autoAmount
                        onToggled: form.autoAmount = checked
                    }
                    Label {
                        text: "Nominal = DPP × tarif"
                        textFormat: Text.PlainText
                        font: Theme.helper
                        color: VeltoColors.muted
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        height: 1
                        color: VeltoColors.lineSoft
                    }
                    Label {
                        text: "PAJAK TERUTANG"
                        textFormat: Text.PlainText
                        font: Theme.eyebrow
                        color: VeltoColors.muted
                    }
                    // Each new amount cross-fades over the one before it.
                    Item {
                        visible: form.autoAmount
                        Layout.fillWidth: true
                        implicitHeight: computed.implicitHeight

                        Label {
                            id: previousAmount

                            opacity: 0
                            textFormat: Text.PlainText
                            font: computed.font
                            color: computed.color
                        }
                        Label {
                            id: computed

                            property string shown: form.computedText
                            // The amount shown before the latest change.
                            property string last

                            objectName: "taxComputed"
                            text: computed.shown
                            textFormat: Text.PlainText
                            font: Theme.sans(30, Font.ExtraBold, -1)
                            color: form.computedZero ? VeltoColors.muted : VeltoColors.text
                            Component.onCompleted: computed.last = computed.shown
                            onShownChanged: {
                                const before = computed.last;
                                computed.last = computed.shown;
                                if (Motion.reduced || !computed.visible)
                                    return;
                                fade.stop();
                                previousAmount.text = before;
                                fade.start();
                            }
                        }
                        ParallelAnimation {
                            id: fade

                            NumberAnimation {
                                target: previousAmount
                                property: "opacity"
                                from: 1
                                to: 0
                                duration: 140
                            }
                            NumberAnimation {
                                target: computed
                                property: "opacity"
                                from: 0
                                to: 1
                                duration: 140
                            }
                        }
                    }
                    MoneyField {
                        visible: !form.autoAmount
                        Layout.fillWidth: true
                        font: Theme.sans(30, Font.ExtraBold, -1)
                        initial: form.amountText
                        accessibleName: "Pajak terutang"
                        edit: text => form.editAmount(text)
                    }
                    Label {
                        visible: form.formula.length > 0
                        Layout.fillWidth: true
                        text: form.formula
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.captionRegular
                        color: form.formulaWarns ? VeltoColors.warn : VeltoColors.muted
                    }
                }
            }
            TaxTextField {
                Layout.fillWidth: true
                label: form.type === "pph21" ? "Penerima penghasilan" : "Lawan transaksi"
                hint: form.type === "pph21" ? "Nama karyawan / tenaga ahli" : "Nama vendor / klien"
                initial: form.counterparty
                edit: text => {
                    form.counterparty = text;
                    return text;
                }
            }
            TaxTextField {
                Layout.fillWidth: true
                label: "NPWP / NIK"
                hint: "16 digit"
                initial: form.npwp
                edit: text => form.editNpwp(text)
            }
            TaxTextField {
                Layout.fillWidth: true
                label: "No. dokumen"
                hint: "No. bukti potong / faktur"
                initial: form.documentNumber
                edit: text => {
                    form.documentNumber = text;
                    return text;
                }
            }
            FormTapBox {
                Layout.fillWidth: true
                label: "Jatuh tempo"
                value: form.dueText.length > 0 ? form.dueText : "Pilih"
                muted: form.dueText.length === 0
                glyph: "calendar_today"
                clearable: form.dueText.length > 0
                onCleared: form.clearDue()
                onTapped: {
                    duePicker.startDay = form.dueDay.length > 0 ? form.dueDay : Qt.formatDate(new Date(), "yyyy-MM-dd");
                    duePicker.open();
                }
            }
            FormTapBox {
                Layout.fillWidth: true
                label: "Proyek"
                value: form.projectName.length > 0 ? form.projectName : "Pilih"
                muted: form.projectName.length === 0
                glyph: "work"
                clearable: form.projectName.length > 0
                onCleared: form.clearProject()
                onTapped: {
                    projectSheet.picker = form.projectPicker();
                    projectSheet.open();
                }
            }
            Label {
                text: "Keterangan"
                textFormat: Text.PlainText
                font: Theme.floatingLabel
                color: VeltoColors.muted
            }
            TextArea {
                Layout.fillWidth: true
                Layout.minimumHeight: 2 * font.pixelSize * 1.6 + Theme.spaceXxl
                Layout.maximumHeight: 6 * font.pixelSize * 1.6 + Theme.spaceXxl
                color: VeltoColors.text
                wrapMode: TextEdit.Wrap
                Accessible.name: "Keterangan"
                Component.onCompleted: text = form.description
                onTextChanged: form.description = text
            }
            ErrorNote {
                id: formError

                objectName: "taxFormError"
                visible: form.errorText.length > 0
                Layout.fillWidth: true
                error: form.errorText
            }
        }
    }
    BottomActionBar {
        id: bottom

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AccentButton {
            objectName: "taxSave"
            width: parent.width
            text: form.submitLabel
            glyph: "check"
            busy: form.saving
            onClicked: {
                body.forceActiveFocus();
                form.submit();
            }
        }
    }

    function ask(key: string, title: string) {
        choiceSheet.key = key;
        choiceSheet.title = title;
        choiceSheet.rows = form.choices(key);
        choiceSheet.open();
    }

    ActionSheet {
        id: choiceSheet

        property string key

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                form.choose(choiceSheet.key, value);
        }
    }
    DatePickerDialog {
        id: duePicker

        parent: Overlay.overlay
        firstDay: "2000-01-01"
        lastDay: "2100-01-01"
        onPicked: day => form.setDue(day)
    }
    SearchPickerSheet {
        id: projectSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                form.pickProject(value);
        }
    }
}
