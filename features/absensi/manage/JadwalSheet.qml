pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The schedule form: its name, the three times of the day and whether clocking must happen
// within the project's radius.
MasterSheet {
    id: root

    required property MasterTabState master
    property int index: -1
    property var values: ({})
    readonly property string namaError: root.checked ? root.master.required(root.values.nama ?? "") : ""

    // Opens the form over the schedule at index (-1: a new one).
    function edit(index: int) {
        root.index = index;
        root.values = root.master.formValues("jadwal", index);
        root.open();
    }
    function set(key: string, value: var) {
        const next = Object.assign({}, root.values);
        next[key] = value;
        root.values = next;
    }

    objectName: "jadwalSheet"
    title: root.index < 0 ? "Jadwal baru" : "Ubah jadwal"
    busy: root.master.busy
    deleteLabel: root.index < 0 ? "" : "Hapus jadwal"
    onSubmit: {
        if (root.namaError === "")
            root.master.save("jadwal", root.index, root.values);
    }

    FormTextField {
        objectName: "jadwalNama"
        Layout.fillWidth: true
        label: "Nama jadwal *"
        placeholder: "mis. Shift Pagi"
        text: root.values.nama ?? ""
        error: root.namaError
        onEdited: value => root.set("nama", value)
    }
    FormGap {
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Repeater {
            model: [{
                    "key": "masuk",
                    "label": "Jam masuk"
                }, {
                    "key": "batas",
                    "label": "Batas masuk"
                }, {
                    "key": "pulang",
                    "label": "Jam pulang"
                }]

            delegate: TapField {
                id: timeField

                required property var modelData

                objectName: "time_" + timeField.modelData.key
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                label: timeField.modelData.label
                glyph: Theme.iconClock
                valueFont: Theme.titleMediumBold
                value: root.values[timeField.modelData.key] ?? ""
                onTapped: {
                    const time = root.values[timeField.modelData.key] ?? "";
                    clock.field = timeField.modelData.key;
                    clock.openAt(root.master.timeText(root.master.pickerHour(time), root.master.pickerMinute(time)));
                }
            }
        }
    }
    Label {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceS
        text: "Absen masuk setelah batas masuk tercatat terlambat. Absen pulang dibuka mulai jam pulang."
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    KitSwitch {
        objectName: "jadwalMaps"
        Layout.fillWidth: true
        text: "Wajib lokasi (radius projek)"
        checked: root.values.maps ?? true
        onToggled: root.set("maps", checked)
    }
    TimePickerDialog {
        id: clock

        property string field

        parent: Overlay.overlay
        onPicked: (hour, minute) => root.set(clock.field, root.master.timeText(hour, minute))
    }
}
