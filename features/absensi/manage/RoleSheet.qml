import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The role form: its name; a core role keeps its place and can only be renamed.
MasterSheet {
    id: root

    required property MasterTabState master
    property int index: -1
    property var values: ({})
    readonly property bool core: root.values.core ?? false
    readonly property string namaError: root.checked ? root.master.required(nama.text) : ""

    // Opens the form over the role at index (-1: a new one).
    function edit(index: int) {
        root.values = root.master.formValues("role", index);
        root.index = index;
        nama.text = root.values.nama;
        root.open();
    }

    objectName: "roleSheet"
    title: root.index < 0 ? "Role baru" : "Ubah role"
    busy: root.master.busy
    deleteLabel: root.index < 0 || root.core ? "" : "Hapus role"
    onSubmit: {
        if (root.namaError === "")
            root.master.save("role", root.index, {
                    "nama": nama.text
                });
    }

    FormTextField {
        id: nama

        objectName: "roleNama"
        Layout.fillWidth: true
        label: "Nama role *"
        error: root.namaError
        onEdited: value => nama.text = value
    }
    Label {
        visible: root.core
        Layout.fillWidth: true
        Layout.topMargin: Theme.spaceS
        text: "Role inti dipakai aturan akses aplikasi; hanya namanya yang bisa diubah."
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
}
