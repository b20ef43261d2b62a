import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The project form: name, address, site coordinates, attendance radius and the two dates.
MasterSheet {
    id: root

    required property MasterTabState master
    property int index: -1
    // A project handed in whole (the team day's project) instead of an entry of the meta's list.
    property var entry: null
    property var values: ({})
    readonly property string namaError: root.checked ? root.master.required(root.values.nama ?? "") : ""
    readonly property string lokasiError: root.checked ? root.master.required(root.values.lokasi ?? "") : ""
    readonly property string longlaError: root.checked ? root.master.coordinates(root.values.longla ?? "") : ""
    readonly property string radiusError: root.checked ? root.master.radius(root.values.radius ?? "") : ""
    readonly property string mulaiError: root.checked ? root.master.required(root.values.mulai ?? "") : ""
    readonly property string berakhirError: root.checked ? root.master.required(root.values.berakhir ?? "") : ""

    // Opens the form over the project at index of the meta's list (-1: a new project).
    function edit(index: int) {
        root.entry = null;
        root.index = index;
        root.values = root.master.formValues("proyek", index);
        root.open();
    }
    // Opens the form over a project given whole.
    function editEntry(project: var) {
        root.entry = project;
        root.index = -1;
        root.values = root.master.projectFormValues(project);
        root.open();
    }
    function set(key: string, value: string) {
        const next = Object.assign({}, root.values);
        next[key] = value;
        root.values = next;
    }

    objectName: "projectSheet"
    title: root.index < 0 && root.entry === null ? "Projek baru" : "Ubah projek"
    busy: root.master.busy
    onSubmit: {
        if (root.namaError + root.lokasiError + root.longlaError + root.radiusError + root.mulaiError + root.berakhirError !== "")
            return;
        if (root.entry !== null)
            root.master.saveProject(root.entry, root.values);
        else
            root.master.save("proyek", root.index, root.values);
    }

    FormTextField {
        objectName: "projectNama"
        Layout.fillWidth: true
        label: "Nama projek *"
        text: root.values.nama ?? ""
        error: root.namaError
        onEdited: value => root.set("nama", value)
    }
    FormGap {
    }
    FormTextField {
        objectName: "projectLokasi"
        Layout.fillWidth: true
        label: "Alamat / lokasi *"
        maximumLines: 2
        text: root.values.lokasi ?? ""
        error: root.lokasiError
        onEdited: value => root.set("lokasi", value)
    }
    FormGap {
    }
    FormTextField {
        objectName: "projectLongla"
        Layout.fillWidth: true
        label: "Koordinat (lat,lng) *"
        placeholder: "-6.2000,106.8166"
        help: "Salin dari Google Maps (tekan lama titik lokasi)"
        text: root.values.longla ?? ""
        error: root.longlaError
        onEdited: value => root.set("longla", value)
    }
    FormGap {
    }
    FormTextField {
        objectName: "projectRadius"
        Layout.fillWidth: true
        label: "Radius absen (meter) *"
        help: "20 – 5000 meter"
        text: root.values.radius ?? ""
        error: root.radiusError
        hints: Qt.ImhDigitsOnly // qmllint disable
        onEdited: value => root.set("radius", value)
    }
    FormGap {
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10

        TapField {
            objectName: "projectMulai"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Mulai *"
            glyph: "calendar_today"
            value: root.master.dateLabel(root.values.mulai ?? "")
            error: root.mulaiError
            onTapped: {
                dates.field = "mulai";
                dates.openOn(root.master.pickerDay(root.values.mulai ?? ""));
            }
        }
        TapField {
            objectName: "projectBerakhir"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Berakhir *"
            glyph: "calendar_today"
            value: root.master.dateLabel(root.values.berakhir ?? "")
            error: root.berakhirError
            onTapped: {
                dates.field = "berakhir";
                dates.openOn(root.master.pickerDay(root.values.berakhir ?? ""));
            }
        }
    }
    DatePickerDialog {
        id: dates

        property string field

        parent: Overlay.overlay
        firstDay: "2015-01-01"
        lastDay: "2100-01-01"
        onPicked: day => root.set(dates.field, day)
    }
}
