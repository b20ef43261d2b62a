import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// How anyone checks a card.
SoftCard {
    id: root

    innerPadding: Theme.spaceL

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceS

        RowLayout {
            spacing: Theme.spaceS

            KitIcon {
                glyph: "verified_user"
                tone: VeltoColors.ok
            }
            Label {
                text: "Cara verifikasi"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleSmall
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Siapa pun bisa memindai QR dengan kamera ponsel untuk melihat status \"Terverifikasi — Karyawan VELTO aktif\" beserta nama, foto, jabatan, dan unit/projek. Data pribadi lain tidak ditampilkan. QR di aplikasi berganti tiap beberapa menit; kartu cetak memakai kode tersendiri yang bisa dicabut."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
    }
}
