import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The employee form: identity, login access and placement of a new or an existing employee.
// finished carries the employee's code after a save, "" when the user left without one.
Rectangle {
    id: root

    property EmployeeFormState form
    readonly property var errors: root.form.errors

    signal finished(string code)

    // A save the checks refused: the form scrolls to the first field that says why, when it is
    // out of sight.
    function showFirstRefusal() {
        for (let i = 0; i < fields.children.length; ++i) {
            const field = fields.children[i];
            if (!field.visible || typeof field.error !== "string" || field.error.length === 0) // qmllint disable
                continue;
            const top = field.mapToItem(flick.contentItem, 0, 0).y - Theme.spaceL;
            const bottom = top + field.height + 2 * Theme.spaceL;
            if (top < flick.contentY)
                flick.contentY = Math.max(0, top);
            else if (bottom > flick.contentY + flick.height)
                flick.contentY = Math.min(Math.max(0, flick.contentHeight - flick.height), bottom - flick.height);
            return;
        }
    }
    // Leaves the form without a result, as its back arrow does.
    function leave() {
        root.finished("");
    }

    color: VeltoColors.paper
    Keys.onEscapePressed: root.leave()

    // The Qt 6.4 linter does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: root.form

        function onToast(message: string, bad: bool) {
            toasts.show(message, bad, "", null);
        }
        function onSaved(code: string) {
            root.finished(code);
        }
    }
    // qmllint enable
    BigAppBar {
        id: bar

        objectName: "formBar"
        width: parent.width
        title: root.form.addMode ? "Tambah pegawai" : "Ubah pegawai"
        canGoBack: true
        onBack: root.leave()
    }
    Flickable {
        id: flick

        objectName: "formFlick"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: fields.implicitHeight + Theme.spaceXxxl
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            height: fields.implicitHeight
            maximumWidth: 640

            ColumnLayout {
                id: fields

                width: parent.width
                spacing: 0

                SectionHeader {
                    Layout.fillWidth: true
                    title: "Identitas"
                }
                FormTextField {
                    objectName: "fieldKode"
                    Layout.fillWidth: true
                    label: "Kode pegawai *"
                    enabled: root.form.addMode
                    text: root.form.kode
                    help: root.form.addMode ? "Maks. 15 karakter; dipakai untuk menautkan akun VELTO ID" : "Kode pegawai tidak dapat diubah dari aplikasi"
                    error: root.errors.kode ?? ""
                    onEdited: value => root.form.kode = value
                }
                FormGap {
                }
                FormTextField {
                    objectName: "fieldNama"
                    Layout.fillWidth: true
                    label: "Nama pegawai *"
                    text: root.form.nama
                    error: root.errors.nama ?? ""
                    hints: Qt.ImhNoPredictiveText // qmllint disable
                    onEdited: value => root.form.nama = value
                }
                SectionHeader {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceL
                    title: "Akses login"
                }
                Label {
                    Layout.fillWidth: true
                    Layout.bottomMargin: Theme.spaceS
                    text: "Isi email atau nomor HP (minimal salah satu)."
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
                FormTextField {
                    objectName: "fieldEmail"
                    Layout.fillWidth: true
                    label: "Email"
                    text: root.form.email
                    error: root.errors.email ?? ""
                    hints: Qt.ImhEmailCharactersOnly // qmllint disable
                    onEdited: value => root.form.email = value
                }
                FormGap {
                }
                FormTextField {
                    objectName: "fieldHp"
                    Layout.fillWidth: true
                    label: "Nomor HP"
                    placeholder: "08xxxxxxxxxx"
                    text: root.form.hp
                    hints: Qt.ImhDialableCharactersOnly // qmllint disable
                    onEdited: value => root.form.hp = value
                }
                FormGap {
                }
                FormTextField {
                    objectName: "fieldPassword"
                    Layout.fillWidth: true
                    label: root.form.addMode ? "Kata sandi *" : "Kata sandi baru (opsional)"
                    help: "Minimal 8 karakter"
                    password: true
                    text: root.form.password
                    error: root.errors.password ?? ""
                    onEdited: value => root.form.password = value
                }
                SectionHeader {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceL
                    title: "Penempatan"
                }
                FormChoice {
                    objectName: "fieldRole"
                    Layout.fillWidth: true
                    label: "Role *"
                    options: root.form.roleOptions
                    value: root.form.role
                    error: root.errors.role ?? ""
                    onChosen: value => root.form.role = value
                }
                FormGap {
                }
                FormChoice {
                    objectName: "fieldJabatan"
                    Layout.fillWidth: true
                    label: "Jabatan *"
                    options: root.form.jabatanOptions
                    value: root.form.jabatan
                    error: root.errors.jabatan ?? ""
                    onChosen: value => root.form.jabatan = value
                }
                FormGap {
                }
                TapField {
                    objectName: "fieldProyek"
                    Layout.fillWidth: true
                    label: "Projek *"
                    value: root.form.projectLabel
                    error: root.errors.proyek ?? ""
                    onTapped: picker.pick(root.form.projects, false)
                }
                FormGap {
                }
                FormChoice {
                    objectName: "fieldJadwal"
                    Layout.fillWidth: true
                    label: "Jadwal kerja *"
                    options: root.form.jadwalOptions
                    value: root.form.jadwal
                    error: root.errors.jadwal ?? ""
                    onChosen: value => root.form.jadwal = value
                }
                FormGap {
                }
                TapField {
                    objectName: "fieldTanggal"
                    Layout.fillWidth: true
                    label: "Tanggal masuk"
                    glyph: "calendar_today"
                    value: root.form.dateLabel
                    onTapped: {
                        datePicker.firstDay = root.form.pickerFirst;
                        datePicker.lastDay = root.form.pickerLast;
                        datePicker.openOn(root.form.pickerStart);
                    }
                }
                Label {
                    visible: !root.form.addMode
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceM
                    text: "Perubahan projek/jabatan otomatis tercatat di riwayat projek pegawai."
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    BottomActionBar {
        id: saveBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        AccentButton {
            objectName: "saveEmployee"
            width: parent.width
            text: root.form.addMode ? "Tambah pegawai" : "Simpan perubahan"
            busy: root.form.saving
            onClicked: {
                root.form.save();
                root.showFirstRefusal();
            }
        }
    }
    ProjectPicker {
        id: picker

        onPicked: id => root.form.setProject(id)
    }
    DatePickerDialog {
        id: datePicker

        parent: Overlay.overlay
        onPicked: day => root.form.setEntryDate(day)
    }
    ToastHost {
        id: toasts

        objectName: "formToasts"
    }
}
