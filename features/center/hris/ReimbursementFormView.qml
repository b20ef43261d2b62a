pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Velto.Center
import Velto.Center.Hris
import Velto.Core
import Velto.Widgets

// The claim form: amount, receipts, on whose behalf, title, category, day and explanation.
// closed carries true once the claim was saved; leaving with unsent input asks first.
Rectangle {
    id: root

    property var existing: ({})
    property var files: []

    signal closed(bool result)

    function leave() {
        guard.tryLeave(() => {
            form.leaving();
            root.closed(false);
        });
    }

    function send() {
        if (form.asksNoReceipts()) {
            noReceipts.open();
            return;
        }
        form.submit();
    }

    color: VeltoColors.paper

    // Every way out asks while the claim holds something: the back arrow, Escape, the sidebar.
    LeaveGuard {
        id: guard

        active: form.dirty
        question: discard
        onAsked: discard.open()
    }
    ReimbursementFormState {
        id: form

        objectName: "reimbursementFormState"
        existing: root.existing ?? {}
        files: root.files ?? []
        onToast: (message, bad) => toasts.show(message, bad, "", null)
        onCloseRequested: result => root.closed(result)
        // The note stands at the end of the form, often below what shows: the form turns to it,
        // or the press of the submit button seemed to do nothing.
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
        title: form.editing ? "Ubah reimbursement" : "Ajukan reimbursement"
        canGoBack: true
        onBack: root.leave()
    }
    Flickable {
        id: body

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: bottom.top
        contentHeight: column.implicitHeight + Theme.spaceXxl
        clip: true

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceS
            width: Math.min(body.width - 2 * Theme.spaceL, Theme.sizeSheetWidth)
            spacing: Theme.spaceM

            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width

                    Label {
                        text: "NOMINAL"
                        textFormat: Text.PlainText
                        font: Theme.eyebrow
                        color: VeltoColors.muted
                    }
                    TextField {
                        id: amount

                        objectName: "claimAmountField"
                        Layout.fillWidth: true
                        font: Theme.heading
                        color: VeltoColors.text
                        placeholderText: "0"
                        placeholderTextColor: VeltoColors.faint
                        leftPadding: rp.implicitWidth + Theme.spaceS
                        inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
                        Accessible.name: "Nominal"
                        Component.onCompleted: amount.text = form.amountText
                        onTextEdited: {
                            const kept = form.editAmount(amount.text);
                            if (kept !== amount.text) {
                                amount.text = kept;
                                amount.cursorPosition = kept.length;
                            }
                        }

                        Label {
                            id: rp

                            // On the digits' baseline, whatever the field's padding.
                            anchors.baseline: parent.baseline
                            text: "Rp "
                            textFormat: Text.PlainText
                            font: Theme.heading
                            color: VeltoColors.muted
                        }
                    }
                }
            }
            Label {
                text: "BUKTI / STRUK"
                textFormat: Text.PlainText
                font: Theme.eyebrow
                color: VeltoColors.muted
            }
            Flickable {
                Layout.fillWidth: true
                Layout.preferredHeight: 104
                contentWidth: strip.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true

                Row {
                    id: strip

                    spacing: Theme.spaceS

                    // A button, so that Tab reaches it and Space or Enter opens the choice.
                    T.AbstractButton {
                        id: addReceipt

                        objectName: "addReceipt"
                        width: 96
                        height: 104
                        padding: 0
                        Accessible.role: Accessible.Button
                        Accessible.name: "Tambah"
                        Keys.onReturnPressed: addReceipt.clicked()
                        Keys.onEnterPressed: addReceipt.clicked()
                        onClicked: addSheet.open()

                        background: Rectangle {
                            radius: Theme.radiusControl
                            color: VeltoColors.tabSoft
                            border.width: 1
                            border.color: VeltoColors.tint(CenterUi.tone("accent"), 0.4)
                        }
                        contentItem: Item {
                            Column {
                                anchors.centerIn: parent
                                spacing: Theme.spaceXs

                                KitIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    glyph: "add_a_photo"
                                    tone: CenterUi.tone("accent")
                                }
                                Label {
                                    text: "Tambah"
                                    textFormat: Text.PlainText
                                    font: Theme.caption
                                    color: VeltoColors.text
                                }
                            }
                        }
                    }
                    Repeater {
                        model: form.tiles

                        delegate: ReceiptTile {
                            required property var modelData

                            width: 96
                            height: 104
                            path: modelData.path
                            name: modelData.name
                            image: modelData.image
                            stored: modelData.kind === "kept"
                            removable: true
                            onRemoved: form.removeTile(modelData.kind, modelData.index)
                        }
                    }
                }
            }
            FormTapBox {
                visible: form.showEmployee
                Layout.fillWidth: true
                label: "Karyawan"
                value: form.employeeName.length > 0 ? form.employeeName : "Pilih karyawan"
                muted: form.employeeName.length === 0
                glyph: "person_search"
                onTapped: {
                    employeeSheet.picker = form.employeePicker();
                    employeeSheet.open();
                }
            }
            KitTextField {
                objectName: "claimTitleField"
                Layout.fillWidth: true
                label: "Judul *"
                hint: "mis. Taksi ke site klien"
                Accessible.name: "Judul"
                Component.onCompleted: text = form.claimTitle
                onTextEdited: form.claimTitle = text
            }
            KitTextField {
                id: category

                objectName: "claimCategoryField"
                Layout.fillWidth: true
                label: "Kategori *"
                Accessible.name: "Kategori"
                Component.onCompleted: text = form.category
                onTextEdited: form.category = text
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: form.categoryChips

                    delegate: KitChip {
                        required property var modelData

                        text: modelData.label
                        chosen: modelData.selected
                        onClicked: {
                            category.text = modelData.label;
                            form.category = modelData.label;
                        }
                    }
                }
            }
            FormTapBox {
                Layout.fillWidth: true
                label: "Tanggal transaksi *"
                value: form.dayText
                glyph: "calendar_today"
                onTapped: {
                    dayPicker.startDay = form.day;
                    dayPicker.open();
                }
            }
            KitTextArea {
                Layout.fillWidth: true
                Layout.maximumHeight: 6 * font.pixelSize * 1.6 + topPadding + bottomPadding
                lines: 3
                label: "Keterangan"
                Accessible.name: "Keterangan"
                Component.onCompleted: text = form.description
                onTextChanged: form.description = text
            }
            ErrorNote {
                id: formError

                objectName: "claimError"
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

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            ProgressBar {
                visible: form.busy && form.files.length > 0
                Layout.fillWidth: true
                indeterminate: form.progress <= 0
                value: form.progress
            }
            AccentButton {
                objectName: "claimSubmit"
                Layout.fillWidth: true
                text: form.editing ? "Simpan perubahan" : "Ajukan reimbursement"
                glyph: "send"
                busy: form.busy
                onClicked: root.send()
            }
        }
    }
    ActionSheet {
        id: addSheet

        parent: Overlay.overlay
        title: "Tambah bukti"
        rows: [{
                "id": "camera",
                "label": "Foto struk",
                "icon": "photo_camera"
            }, {
                "id": "gallery",
                "label": "Dari galeri (bisa banyak)",
                "icon": "photo_library"
            }, {
                "id": "file",
                "label": "Berkas PDF / gambar",
                "icon": "attach_file"
            }]
        onFinished: value => {
            if (value !== undefined)
                form.addFiles(value);
        }
    }
    SearchPickerSheet {
        id: employeeSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                form.pickEmployee(value);
        }
    }
    DatePickerDialog {
        id: dayPicker

        parent: Overlay.overlay
        firstDay: "2020-01-01"
        lastDay: Qt.formatDate(new Date(), "yyyy-MM-dd")
        onPicked: day => form.setDay(day)
    }
    ConfirmDialog {
        id: noReceipts

        parent: Overlay.overlay
        title: "Tanpa bukti?"
        message: "Pengajuan tanpa foto struk biasanya ditolak. Tetap kirim?"
        confirmLabel: "Kirim saja"
        onAnswered: confirmed => {
            if (confirmed)
                form.submit();
        }
    }
    ConfirmDialog {
        id: discard

        parent: Overlay.overlay
        title: "Buang pengajuan?"
        message: "Nominal, keterangan, dan foto struk yang belum dikirim akan hilang."
        confirmLabel: "Buang"
        destructive: true
        onAnswered: confirmed => {
            if (!confirmed) {
                guard.cancel();
                return;
            }
            form.leaving();
            guard.proceed();
        }
    }
    ToastHost {
        id: toasts
    }
}
