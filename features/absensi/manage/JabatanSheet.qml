import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The position form: its code and name.
MasterSheet {
    id: root

    required property MasterTabState master
    property int index: -1
    property var values: ({})
    readonly property bool inUse: root.values.inUse ?? false
    readonly property string kodeError: root.checked ? root.master.required(kode.text) : ""
    readonly property string namaError: root.checked ? root.master.required(nama.text) : ""

    // Opens the form over the position at index (-1: a new one).
    function edit(index: int) {
        root.values = root.master.formValues("jabatan", index);
        root.index = index;
        kode.text = root.values.kode;
        nama.text = root.values.nama;
        root.open();
    }

    objectName: "jabatanSheet"
    title: root.index < 0 ? "Jabatan baru" : "Ubah jabatan"
    busy: root.master.busy
    deleteLabel: root.index < 0 ? "" : "Hapus jabatan"
    onSubmit: {
        if (root.kodeError + root.namaError === "")
            root.master.save("jabatan", root.index, {
                    "kode": kode.text,
                    "nama": nama.text
                });
    }

    FormTextField {
        id: kode

        objectName: "jabatanKode"
        Layout.fillWidth: true
        label: "Kode jabatan *"
        maximumLength: 15
        help: (root.index >= 0 && root.inUse ? "Kode yang sudah dipakai pegawai tidak bisa diganti · " : "") + kode.text.length + "/15"
        error: root.kodeError
        onEdited: value => kode.text = value
    }
    FormGap {
    }
    FormTextField {
        id: nama

        objectName: "jabatanNama"
        Layout.fillWidth: true
        label: "Nama jabatan *"
        error: root.namaError
        onEdited: value => nama.text = value
    }
}
