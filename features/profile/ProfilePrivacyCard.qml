import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Privasi & akun": screen time, hiding the birthday from colleagues, the privacy policy and the
// request to delete the account.
SoftCard {
    id: root

    required property SecurityCardsState state

    readonly property string deletionMessage: "Permintaan dikirim ke tim IT VELTO atas nama akun ini. Setelah diverifikasi, akun VELTO ID dan akses ke semua aplikasi VELTO dihapus dan tidak dapat dipulihkan. Data yang wajib disimpan menurut hukum (mis. kehadiran & penggajian) tetap disimpan sampai masa retensinya berakhir."

    Component.onCompleted: root.state.loadBirthday()
    // Back from the screen-time screen, the switch may have moved.
    onVisibleChanged: {
        if (visible)
            root.state.refreshUsage();
    }

    Column {
        width: parent.width

        MenuRow {
            objectName: "screenTimeRow"
            width: parent.width
            glyph: "timelapse"
            tone: VeltoColors.accentMeet
            title: "Waktu layar saya"
            subtitle: root.state.usageEnabled ? "Statistik penggunaan aktif · lihat, matikan, atau hapus" : "Statistik penggunaan dimatikan"
            tappable: true
            onActivated: VeltoOneAppState.router.push("/screen-time")
        }
        MenuRow {
            objectName: "birthdayRow"
            width: parent.width
            glyph: "cake"
            tone: VeltoColors.accentChat
            title: "Sembunyikan ulang tahun saya"
            subtitle: "Dari Kalender & Hari Spesial rekan (juga ulang tahun kerja). Tahun lahir tidak pernah ditampilkan."
            // Busy, the row stays where the keyboard is and takes no press: a row that gave up
            // its focus meanwhile would leave the keyboard nowhere.
            tappable: root.state.birthdayLoaded
            onActivated: {
                if (!root.state.birthdayBusy)
                    root.state.setBirthdayHidden(!root.state.birthdayHidden);
            }
            trailing: root.state.birthdayLoaded ? birthdaySwitch : spinner
        }
        MenuRow {
            objectName: "privacyPolicyRow"
            width: parent.width
            glyph: "privacy_tip"
            tone: VeltoColors.info
            title: "Kebijakan privasi"
            subtitle: "Data apa yang diproses Velto Duz dan hak Anda"
            tappable: true
            onActivated: root.state.openPrivacyPolicy()
            trailing: Component {
                KitIcon {
                    glyph: "open_in_new"
                    size: 20
                    tone: VeltoColors.faint
                }
            }
        }
        MenuRow {
            objectName: "deletionRow"
            width: parent.width
            glyph: "person_remove"
            tone: VeltoColors.bad
            title: "Ajukan penghapusan akun"
            subtitle: "Minta tim IT VELTO menghapus akun & data pribadi Anda"
            tappable: true
            last: true
            onActivated: {
                if (root.state.deletionBusy)
                    return;
                // Set when asked: the kit's dialog measures a long text only once shown.
                confirm.message = root.deletionMessage;
                confirm.open();
            }
            trailing: root.state.deletionBusy ? spinner : null
        }
    }

    Component {
        id: birthdaySwitch

        KitSwitch {
            objectName: "birthdaySwitch"
            checked: root.state.birthdayHidden
            enabled: !root.state.birthdayBusy
            onThumb: Theme.accent
            Accessible.name: "Sembunyikan ulang tahun saya"
            onToggled: root.state.setBirthdayHidden(checked)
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
        id: confirm

        parent: Overlay.overlay

        title: "Ajukan penghapusan akun?"
        confirmLabel: "Kirim permintaan"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                root.state.requestDeletion();
        }
    }
}
