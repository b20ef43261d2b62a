import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Kata sandi": change the password, or create one for an account that has none.
SoftCard {
    id: root

    required property PasswordCardState card

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        Label {
            Layout.fillWidth: true
            visible: !root.card.hasPassword
            wrapMode: Text.Wrap
            text: "Akun Anda belum memakai kata sandi (masuk lewat OTP/Google/Telegram). Buat kata sandi untuk login dengan username/email."
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.captionRegular
        }
        PasswordField {
            objectName: "currentPassword"
            visible: root.card.hasPassword
            card: root.card
            label: "Kata sandi lama"
            text: root.card.currentPassword
            onTextEdited: root.card.currentPassword = text
        }
        PasswordField {
            objectName: "newPassword"
            card: root.card
            label: root.card.hasPassword ? "Kata sandi baru" : "Kata sandi"
            note: "Minimal 10 karakter"
            text: root.card.newPassword
            onTextEdited: root.card.newPassword = text
        }
        PasswordField {
            objectName: "repeatPassword"
            card: root.card
            label: "Ulangi kata sandi baru"
            text: root.card.repeatPassword
            onTextEdited: root.card.repeatPassword = text
        }
        RowLayout {
            Layout.fillWidth: true

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: "Keluarkan perangkat lain"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.listTitle
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: "Sesi web VELTO ID lain selalu dicabut."
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.captionRegular
                }
            }
            KitSwitch {
                objectName: "logoutOthers"
                checked: root.card.logoutOthers
                onThumb: Theme.accent
                Accessible.name: "Keluarkan perangkat lain"
                onToggled: root.card.logoutOthers = checked
            }
        }
        KitButton {
            objectName: "submitPassword"
            Layout.fillWidth: true
            glyph: Theme.iconLockReset
            busy: root.card.busy
            enabled: !root.card.busy
            text: root.card.hasPassword ? "Ganti kata sandi" : "Buat kata sandi"
            fill: Theme.primary
            ink: Theme.textOnPrimary
            onClicked: root.card.submit()
        }
    }
}
