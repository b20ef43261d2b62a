import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Mobility

// The Qt 6.4 linter does not resolve the feature types' members and the layouts' attached
// properties here.
// qmllint disable

// A vehicle for mileage trips: plate, kind, fuel, engine, efficiency, ownership and colour; for a
// saved vehicle also its registration (STNK) photo, shown only on request, and its fill-up log.
Rectangle {
    id: root

    property string vehicleId
    property string presetOwnership

    // A field's caption, which stays when the field is filled.
    component Caption: Label {
        Layout.fillWidth: true
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font: Theme.captionRegular
        color: VeltoColors.muted
    }

    objectName: "vehicleFormScreen"
    color: VeltoColors.paper
    Component.onCompleted: form.open(root.presetOwnership)

    VehicleFormState {
        id: form

        objectName: "vehicleFormState"
        vehicleId: root.vehicleId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onCreated: id => {
            VeltoOneAppState.router.pop();
            VeltoOneAppState.router.push("/mobility/vehicles/" + encodeURIComponent(id));
        }
        onRemoved: VeltoOneAppState.router.pop()
        onPickedStnk: stnkData.open()
    }
    // Made when asked for: laid out before the window has its size, the dialog's wrapped message
    // loops over its height.
    Loader {
        id: confirmDelete

        active: false
        sourceComponent: ConfirmDialog {
            parent: Overlay.overlay
            title: "Hapus kendaraan?"
            message: "Riwayat perjalanan tetap menyimpan data kendaraan; foto STNK dihapus."
            confirmLabel: "Hapus"
            destructive: true
            Component.onCompleted: open()
            onAnswered: ok => {
                if (ok)
                    form.remove();
                confirmDelete.active = false;
            }
        }
    }
    VeltoSheet {
        id: stnkSource

        onFinished: value => {
            if (value)
                form.pickStnk(value === "camera");
        }

        Column {
            width: stnkSource.width

            MenuRow {
                width: parent.width
                glyph: "photo_camera"
                title: "Foto STNK"
                tappable: true
                onActivated: stnkSource.closeWith("camera")
            }
            MenuRow {
                width: parent.width
                glyph: "photo_library"
                title: "Dari galeri"
                tappable: true
                last: true
                onActivated: stnkSource.closeWith("gallery")
            }
        }
    }
    KitDialog {
        id: stnkData

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 2 * Theme.spaceXl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
        modal: true
        title: "Data STNK (opsional)"
        onAboutToShow: {
            stnkNumber.text = "";
            stnkExpiry.text = "";
        }
        onAccepted: form.uploadStnk(stnkNumber.text, stnkExpiry.text)
        footer: DialogFooter {
            confirmLabel: "Unggah"
            confirmName: "stnkUpload"
        }

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitTextField {
                id: stnkNumber

                Layout.fillWidth: true
                label: "Nomor STNK / registrasi"
                color: VeltoColors.text
            }
            Label {
                Layout.fillWidth: true
                text: "Disimpan terenkripsi; tampil 4 digit terakhir"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            KitTextField {
                id: stnkExpiry

                Layout.fillWidth: true
                label: "Berlaku s.d. (YYYY-MM-DD)"
                color: VeltoColors.text
            }
        }
    }
    KitDialog {
        id: fillDialog

        property string refusal

        objectName: "fillupDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent ? parent.width - 2 * Theme.spaceXl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
        modal: true
        title: "Catat isi BBM"
        onAboutToShow: {
            fillDialog.refusal = "";
            odometer.text = "";
            quantity.text = "";
            amount.text = "";
            fullTank.checked = true;
            odometer.forceActiveFocus();
        }
        footer: DialogFooter {
            confirmLabel: "Simpan"
            confirmName: "fillupSave"
            confirmCloses: false
            onConfirmClicked: {
                fillDialog.refusal = form.addFillup(odometer.text, quantity.text, amount.text, fullTank.checked);
                if (fillDialog.refusal.length === 0)
                    fillDialog.close();
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceS

            KitTextField {
                id: odometer

                objectName: "fillupOdometer"
                Layout.fillWidth: true
                label: "Odometer (km) *"
                color: VeltoColors.text
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            KitTextField {
                id: quantity

                objectName: "fillupQuantity"
                Layout.fillWidth: true
                label: form.texts.quantityLabel
                color: VeltoColors.text
                inputMethodHints: Qt.ImhFormattedNumbersOnly
            }
            RowLayout {
                Layout.fillWidth: true

                Label {
                    text: "Rp "
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                }
                KitTextField {
                    id: amount

                    Layout.fillWidth: true
                    label: "Nominal (Rp)"
                    color: VeltoColors.text
                    inputMethodHints: Qt.ImhDigitsOnly
                }
            }
            KitCheckRow {
                id: fullTank

                Layout.fillWidth: true
                text: "Isi penuh (full tank)"
                subtitle: "Efisiensi dihitung antar dua isi penuh"
            }
            Label {
                objectName: "fillupRefusal"
                Layout.fillWidth: true
                visible: fillDialog.refusal.length > 0
                text: fillDialog.refusal
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.bad
            }
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: form.texts.title
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()

        IconToolButton {
            visible: form.texts.canDelete
            glyph: "delete"
            tooltip: "Hapus kendaraan"
            onClicked: confirmDelete.active = true
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: form.loading
        visible: form.loading
    }
    Flickable {
        id: scroller

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight + 2 * Theme.spaceL
        clip: true
        visible: !form.loading

        ColumnLayout {
            id: column

            x: Math.max(Theme.spaceL, (scroller.width - width) / 2)
            y: Theme.spaceL
            width: Math.min(scroller.width - 2 * Theme.spaceL, 720)
            spacing: Theme.spaceM

            KitTextField {
                id: plate

                objectName: "plateField"
                Layout.fillWidth: true
                text: form.fields.plate
                label: "Nomor pelat *"
                hint: "B 1234 XYZ"
                color: VeltoColors.text
                inputMethodHints: Qt.ImhUppercaseOnly
                onTextEdited: {
                    const upper = plate.text.toUpperCase();
                    if (upper !== plate.text) {
                        const at = plate.cursorPosition;
                        plate.text = upper;
                        plate.cursorPosition = at;
                    }
                    form.setField("plate", plate.text);
                }
            }
            Label {
                objectName: "plateNote"
                Layout.fillWidth: true
                visible: text.length > 0
                text: (form.texts.plateError ?? "").length > 0 ? form.texts.plateError : (form.texts.plateNote ?? "")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: (form.texts.plateError ?? "").length > 0 ? VeltoColors.bad : VeltoColors.muted
            }
            SegmentedControl {
                Layout.fillWidth: true
                value: form.type
                options: [{
                        "value": "motor",
                        "label": "Motor",
                        "glyph": "two_wheeler"
                    }, {
                        "value": "mobil",
                        "label": "Mobil",
                        "glyph": "directions_car"
                    }]
                onSelected: value => form.type = value
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                KitTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: form.fields.brand
                    label: "Merek"
                    hint: "Honda"
                    color: VeltoColors.text
                    onTextEdited: form.setField("brand", text)
                }
                KitTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: form.fields.model
                    label: "Model"
                    hint: "Vario 125"
                    color: VeltoColors.text
                    onTextEdited: form.setField("model", text)
                }
            }
            Caption {
                text: "Bahan bakar *"
            }
            KitComboBox {
                objectName: "fuelChoice"
                Layout.fillWidth: true
                model: form.fuels.map(f => f.label)
                currentIndex: form.fuels.findIndex(f => f.value === form.fuel)
                Accessible.name: "Bahan bakar *"
                onActivated: index => form.fuel = form.fuels[index].value
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceM

                KitTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    visible: form.texts.showCc
                    text: form.fields.cc
                    label: "Isi silinder (cc)"
                    color: VeltoColors.text
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: form.setField("cc", text)
                }
                KitTextField {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: form.fields.year
                    label: "Tahun"
                    color: VeltoColors.text
                    inputMethodHints: Qt.ImhDigitsOnly
                    onTextEdited: form.setField("year", text)
                }
            }
            KitTextField {
                Layout.fillWidth: true
                text: form.fields.efficiency
                label: form.texts.efficiencyLabel
                color: VeltoColors.text
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onTextEdited: form.setField("efficiency", text)
            }
            Label {
                objectName: "efficiencyHint"
                Layout.fillWidth: true
                text: form.texts.efficiencyHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            SegmentedControl {
                objectName: "ownershipChoice"
                Layout.fillWidth: true
                value: form.ownership
                options: [{
                        "value": "pribadi",
                        "label": "Pribadi"
                    }, {
                        "value": "kantor",
                        "label": "Kantor"
                    }]
                onSelected: value => form.ownership = value
            }
            Label {
                Layout.fillWidth: true
                text: form.texts.ownershipNote
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            KitTextField {
                Layout.fillWidth: true
                text: form.fields.color
                label: "Warna"
                color: VeltoColors.text
                onTextEdited: form.setField("color", text)
            }
            AccentButton {
                objectName: "vehicleSave"
                Layout.fillWidth: true
                text: form.texts.saveLabel
                enabled: !form.saving
                busy: form.saving
                onClicked: form.save()
            }
            VehicleStnkCard {
                Layout.fillWidth: true
                visible: form.stnk.shown
                card: form.stnk
                onReveal: form.revealStnk()
                onUpload: stnkSource.open()
                onRemove: form.deleteStnk()
            }
            VehicleFillupLog {
                Layout.fillWidth: true
                visible: root.vehicleId.length > 0
                rows: form.fillups
                onRecord: fillDialog.open()
                onRemove: id => form.deleteFillup(id)
            }
        }
    }
}
