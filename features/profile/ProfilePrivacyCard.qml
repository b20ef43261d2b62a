import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Privasi & akun": screen time and the request to delete the account.
SoftCard {
    id: root

    required property SecurityCardsState state

    readonly property string deletionMessage: "Permintaan dikirim ke tim IT VELTO atas nama akun ini. Setelah diverifikasi, akun VELTO ID dan akses ke semua aplikasi VELTO dihapus dan tidak dapat dipulihkan. Data yang wajib disimpan menurut hukum (mis. kehadiran & penggajian) tetap disimpan sampai masa retensinya berakhir."

    Column {
        width: parent.width

        MenuRow {
            width: parent.width
            glyph: "timelapse"
            tone: VeltoColors.accentMeet
            title: "Waktu layar saya"
            subtitle: "Statistik penggunaan aktif · lihat, matikan, atau hapus"
            tappable: true
            onActivated: VeltoOneAppState.router.push("/screen-time")
        }
        MenuRow {
            objectName: "deletionRow"
            width: parent.width
            glyph: "person_remove"
            tone: VeltoColors.bad
            title: "Ajukan penghapusan akun"
            subtitle: "Minta tim IT VELTO menghapus akun & data pribadi Anda"
            tappable: !root.state.deletionBusy
            last: true
            onActivated: {
                // Set when asked: the kit's dialog measures a long text only once shown.
                confirm.message = root.deletionMessage;
                confirm.open();
            }
            trailing: root.state.deletionBusy ? spinner : null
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
