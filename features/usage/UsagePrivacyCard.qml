import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Usage

// The Qt 6.4 linter resolves neither Layout attached types nor Qt enums.
// qmllint disable

// The user's switch for the usage statistics and what they hold.
SoftCard {
    id: root

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    Layout.fillWidth: true
                    text: "Statistik penggunaan"
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.listTitle
                }
                Label {
                    objectName: "usagePrivacySubtitle"
                    Layout.fillWidth: true
                    text: UsageUi.enabled ? "Aktif — membantu VELTO memperbaiki menu yang sering dipakai" : "Mati — hanya data sesi esensial (stabilitas)"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
            KitSwitch {
                objectName: "usageSwitch"
                checked: UsageUi.enabled
                Accessible.name: "Statistik penggunaan"
                onToggled: UsageUi.setEnabled(checked)
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Yang dicatat: jenis layar yang dibuka (mis. \"Pesan\", bukan isi atau lawan bicara), lama layar tampil, jumlah sesi, versi aplikasi, platform & versi OS. Tidak pernah: isi pesan, berkas, kata kunci, lokasi, atau model perangkat. Admin hanya melihat angka gabungan; rincian per orang hanya super admin dan setiap aksesnya dicatat. Dasar: kepentingan yang sah (UU PDP). Data mentah disimpan 60 hari."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.faint
            font: Theme.captionRegular
        }
    }
}
