import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Keamanan": the app lock with its PIN, and the account's passkeys.
ColumnLayout {
    id: root

    required property SecurityCardsState state

    property string pendingId

    spacing: Theme.spaceM

    Component.onCompleted: root.state.loadPasskeys()

    SoftCard {
        Layout.fillWidth: true

        Column {
            width: parent.width

            MenuRow {
                width: parent.width
                glyph: Theme.iconFingerprint
                tone: VeltoColors.accentCenter
                title: "Kunci aplikasi"
                subtitle: !root.state.canUseBiometrics && !root.state.hasPin ? "Perangkat tanpa sidik jari: atur PIN aplikasi di bawah dulu." : "Sidik jari / Face ID / PIN — diminta saat membuka aplikasi atau kembali setelah 2 menit."
                trailing: Component {
                    KitSwitch {
                        objectName: "lockSwitch"
                        checked: root.state.lockEnabled
                        enabled: root.state.canUseBiometrics || root.state.hasPin
                        onThumb: Theme.accent
                        Accessible.name: "Kunci aplikasi"
                        onToggled: root.state.setLockEnabled(checked)
                    }
                }
            }
            MenuRow {
                objectName: "pinRow"
                width: parent.width
                glyph: "dialpad"
                tone: VeltoColors.accentMeet
                title: root.state.hasPin ? "Ubah PIN aplikasi" : "Atur PIN aplikasi (6 digit)"
                subtitle: root.state.hasPin ? "PIN aktif · bisa dipakai bila sidik jari gagal" : "Cadangan bila sidik jari tidak tersedia"
                tappable: true
                last: !root.state.hasPin
                onActivated: pinDialog.open()
            }
            MenuRow {
                width: parent.width
                visible: root.state.hasPin
                glyph: "delete_outline"
                tone: VeltoColors.bad
                title: "Hapus PIN aplikasi"
                tappable: true
                last: true
                onActivated: root.state.removePin()
            }
        }
    }
    SoftCard {
        Layout.fillWidth: true

        Column {
            width: parent.width

            MenuRow {
                width: parent.width
                glyph: Theme.iconKey
                tone: VeltoColors.ok
                title: root.state.passkeys.length === 0 ? "Aktifkan passkey" : "Tambah passkey di perangkat ini"
                subtitle: "Masuk berikutnya cukup sidik jari / wajah — tanpa kata sandi & OTP"
                // Busy, the row keeps the keyboard and takes no press.
                tappable: true
                last: root.state.passkeys.length === 0
                onActivated: {
                    if (!root.state.passkeyBusy)
                        root.state.registerPasskey();
                }
                trailing: root.state.passkeyBusy ? spinner : null
            }
            Repeater {
                model: root.state.passkeys

                MenuRow {
                    id: passkey

                    required property var modelData
                    required property int index

                    width: parent ? parent.width : 0
                    glyph: "phonelink_lock"
                    tone: VeltoColors.info
                    title: passkey.modelData.name
                    subtitle: passkey.modelData.subtitle
                    last: passkey.index === root.state.passkeys.length - 1
                    trailing: Component {
                        KitToolButton {
                            ToolTip.visible: hovered
                            ToolTip.text: "Hapus passkey"
                            Accessible.name: "Hapus passkey"
                            onClicked: {
                                root.pendingId = passkey.modelData.id;
                                confirmDelete.message = root.state.deleteMessage(passkey.modelData.id);
                                confirmDelete.open();
                            }
                            contentItem: KitIcon {
                                glyph: "delete_outline"
                                size: Theme.sizeIcon
                                tone: VeltoColors.bad
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: spinner

        BusyIndicator {
            implicitWidth: Theme.sizeSpinnerSmall
            implicitHeight: Theme.sizeSpinnerSmall
            padding: 0
            running: true
        }
    }
    ConfirmDialog {
        id: confirmDelete

        parent: Overlay.overlay

        title: "Hapus passkey ini?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                root.state.deletePasskey(root.pendingId);
        }
    }
    ProfilePinDialog {
        id: pinDialog

        state: root.state

        onChosen: pin => root.state.setPin(pin)
    }
}
