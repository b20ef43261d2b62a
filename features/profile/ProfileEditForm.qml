pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// The body of "Ubah profil" once a document is loaded.
ColumnLayout {
    id: root

    required property ProfileEditScreenState editor

    // Starts the photo change (source choice, picker, crop, upload).
    signal photoRequested

    spacing: Theme.spaceM

    ProfileEditAvatar {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.spaceXl
        editor: root.editor
        onPhotoRequested: root.photoRequested()
    }
    TextLinkButton {
        objectName: "changePhoto"
        Layout.alignment: Qt.AlignHCenter
        enabled: !root.editor.photoBusy
        text: "Ganti foto"
        onClicked: root.photoRequested()
    }
    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: "Dipakai di VeChat, Meet, Diradiv, dan aplikasi VELTO lain."
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.captionRegular
    }
    SectionHeader {
        Layout.fillWidth: true
        padLeft: Theme.spaceL
        title: "Data diri"
    }
    SoftCard {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        innerPadding: Theme.spaceL

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitTextField {
                objectName: "fieldUsername"
                Layout.fillWidth: true
                label: "Username"
                hint: "nama.pengguna"
                text: root.editor.username
                validator: RegularExpressionValidator {
                    regularExpression: /[a-zA-Z0-9._-]*/
                }
                onTextEdited: root.editor.username = text
            }
            KitTextField {
                objectName: "fieldPostalCode"
                Layout.fillWidth: true
                label: "Kode pos"
                inputMethodHints: Qt.ImhDigitsOnly
                text: root.editor.postalCode
                onTextEdited: root.editor.postalCode = text
            }
            KitScrollingTextArea {
                objectName: "fieldBio"
                Layout.fillWidth: true
                label: "Bio"
                lines: 3
                text: root.editor.bio
                onTextChanged: if (activeFocus)
                    root.editor.bio = text
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        padLeft: Theme.spaceL
        title: "Data pribadi (sesuai KTP)"
    }
    ProfileLockedCard {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        rows: root.editor.identityRows
    }
    ProfileNote {
        text: "Dikelola di Data Pribadi Saya: setiap perubahan berversi & diverifikasi HR, lalu tersinkron ke VELTO ID."
    }
    KitButton {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        buttonHeight: Theme.sizeOutlinedButton
        glyph: "contact_page"
        text: "Ubah di Data Pribadi Saya"
        onClicked: VeltoOneAppState.router.push("/personal-data")
    }
    ProfileLockedCard {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        Layout.topMargin: Theme.spaceM
        rows: root.editor.jobRows
    }
    ProfileNote {
        text: "Posisi & departemen dikelola admin (tersinkron dari Diradiv)."
    }
    AccentButton {
        objectName: "saveProfile"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        glyph: "save"
        text: "Simpan profil"
        busy: root.editor.saving
        enabled: !root.editor.saving
        onClicked: root.editor.save()
    }
    SectionHeader {
        Layout.fillWidth: true
        padLeft: Theme.spaceL
        title: "Akun tertaut"
    }
    ChannelsCard {
        objectName: "channelsCard"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        card: root.editor.channels
    }
    ProfileNote {
        text: "Cara masuk ke VELTO ID. Semua diatur di sini, tanpa membuka situs VELTO ID."
    }
    SectionHeader {
        Layout.fillWidth: true
        padLeft: Theme.spaceL
        title: "Kata sandi"
    }
    PasswordCard {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        Layout.bottomMargin: Theme.spaceXxl
        card: root.editor.password
    }
}
