pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// "Ubah profil": name, contact and personal data and a new photo, sent back as a whole.
Rectangle {
    id: root

    required property ProfileEditState editor

    signal closed

    color: VeltoColors.paper

    // The Qt 6.4 linter does not resolve this QtQml type here.

    // qmllint disable
    Connections {
        target: root.editor

        function onToast(message: string, bad: bool) {
            toasts.show(message, bad, "", null);
        }
        function onSaved() {
            root.closed();
        }
    }
    // qmllint enable
    BigAppBar {
        id: bar

        objectName: "editBar"
        width: parent.width
        title: "Ubah profil"
        canGoBack: true
        onBack: root.closed()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: saveBar.top
        contentHeight: form.implicitHeight + Theme.spaceXxxl
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            height: form.implicitHeight
            maximumWidth: 640

            ColumnLayout {
                id: form

                width: parent.width
                spacing: Theme.spaceM

                AbstractButton {
                    id: photoButton

                    objectName: "photoButton"
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    implicitWidth: 96
                    implicitHeight: 96
                    Accessible.name: "Ganti foto profil"
                    onClicked: photoSheet.open()
                    Keys.onReturnPressed: event => UiKit.pressFromKeys(photoButton, event)
                    Keys.onEnterPressed: event => UiKit.pressFromKeys(photoButton, event)

                    AvatarCircle {
                        anchors.fill: parent
                        size: 96
                        source: root.editor.newPhoto.length > 0 ? root.editor.newPhoto : root.editor.currentPhoto
                        initials: root.editor.initials
                    }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 30
                        height: 30
                        radius: 15
                        color: VeltoColors.accentAbsensi

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "photo_camera"
                            size: 16
                            tone: Theme.textOnDark
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: "Ketuk untuk mengganti foto (JPG/PNG, maks. 2 MB)"
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    horizontalAlignment: Text.AlignHCenter
                }
                SectionHeader {
                    Layout.fillWidth: true
                    title: "Identitas"
                }
                ProfileField {
                    Layout.fillWidth: true
                    label: "Kode pegawai"
                    text: root.editor.code
                    enabled: false
                }
                ProfileField {
                    objectName: "fieldNama"
                    Layout.fillWidth: true
                    label: "Nama lengkap *"
                    text: root.editor.nama
                    error: root.editor.namaError
                    onEdited: value => root.editor.nama = value
                }
                ProfileField {
                    objectName: "fieldEmail"
                    Layout.fillWidth: true
                    label: "Email"
                    placeholder: "nama@contoh.com"
                    text: root.editor.email
                    error: root.editor.emailError
                    hints: Qt.ImhEmailCharactersOnly // qmllint disable
                    onEdited: value => root.editor.email = value
                }
                ProfileField {
                    objectName: "fieldHp"
                    Layout.fillWidth: true
                    label: "Nomor HP"
                    placeholder: "08xxxxxxxxxx"
                    text: root.editor.hp
                    error: root.editor.hpError
                    hints: Qt.ImhDialableCharactersOnly // qmllint disable
                    onEdited: value => root.editor.hp = value
                }
                SectionHeader {
                    Layout.fillWidth: true
                    title: "Data diri"
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceSM

                    ProfileField {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop // qmllint disable
                        label: "Tempat lahir"
                        text: root.editor.tmp
                        onEdited: value => root.editor.tmp = value
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.alignment: Qt.AlignTop // qmllint disable
                        spacing: Theme.spaceXs

                        Label {
                            text: "Tanggal lahir"
                            textFormat: Text.PlainText
                            font: Theme.labelMedium
                            color: VeltoColors.muted
                        }
                        KitButton {
                            objectName: "fieldTanggal"
                            Layout.fillWidth: true
                            glyph: "calendar_today"
                            text: root.editor.tglLabel
                            Accessible.name: "Tanggal lahir " + root.editor.tglLabel
                            onClicked: birthPicker.openOn(root.editor.pickerStart)
                        }
                    }
                }
                Label {
                    text: "Jenis kelamin"
                    textFormat: Text.PlainText
                    font: Theme.labelMedium
                    color: VeltoColors.muted
                }
                SegmentedControl {
                    objectName: "genderChoice"
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXsS - Theme.spaceM
                    // None is chosen while the gender is unknown; tapping the chosen one clears it.
                    value: root.editor.jk
                    options: [
                        {
                            "value": "1",
                            "label": "Laki-laki",
                            "glyph": "male"
                        },
                        {
                            "value": "2",
                            "label": "Perempuan",
                            "glyph": "female"
                        }
                    ]
                    onSelected: code => root.editor.toggleGender(code)
                }
                ProfileChoice {
                    Layout.fillWidth: true
                    label: "Agama"
                    options: root.editor.agamaOptions
                    value: root.editor.agama
                    onChosen: value => root.editor.agama = value
                }
                ProfileChoice {
                    Layout.fillWidth: true
                    label: "Pendidikan terakhir"
                    options: root.editor.pendidikanOptions
                    value: root.editor.pendidikan
                    onChosen: value => root.editor.pendidikan = value
                }
                ProfileField {
                    Layout.fillWidth: true
                    label: "Alamat"
                    text: root.editor.alamat
                    multiline: true
                    onEdited: value => root.editor.alamat = value
                }
                Label {
                    Layout.fillWidth: true
                    text: "Perubahan profil dikirim ke email Anda sebagai notifikasi."
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    Rectangle {
        id: saveBar

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: save.implicitHeight + 2 * Theme.spaceM
        color: VeltoColors.surface

        AccentButton {
            id: save

            objectName: "saveProfile"
            x: Theme.spaceL
            y: Theme.spaceM
            width: parent.width - 2 * Theme.spaceL
            text: "Simpan perubahan"
            busy: root.editor.saving
            onClicked: root.editor.save()
        }
    }
    DatePickerDialog {
        id: birthPicker

        firstDay: "1940-01-01"
        lastDay: Qt.formatDate(new Date(), "yyyy-MM-dd")
        onPicked: day => root.editor.setBirthDate(day)
    }
    VeltoSheet {
        id: photoSheet

        objectName: "photoSheet"
        parent: Overlay.overlay

        Column {
            width: photoSheet.width

            MenuRow {
                width: parent.width
                glyph: "photo_library"
                title: "Pilih dari galeri"
                tappable: true
                last: true
                onActivated: {
                    photoSheet.close();
                    root.editor.pickPhoto();
                }
            }
        }
    }
    ToastHost {
        id: toasts

        objectName: "editToasts"
    }
}
