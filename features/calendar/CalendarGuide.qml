pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// How each calendar takes a feed link, and how often it refreshes it.
SoftCard {
    id: root

    innerPadding: Theme.spaceL
    implicitHeight: column.implicitHeight + 2 * Theme.spaceL

    ColumnLayout {
        id: column

        width: parent.width
        spacing: Theme.spaceM

        Repeater {
            model: [
                {
                    "title": "Google Calendar",
                    "text": "Ketuk \"Tambahkan ke Google Calendar\", masuk dengan akun Google Anda, lalu pilih Tambahkan. Di HP, buka aplikasi Google Calendar → Setelan → aktifkan sinkron kalender \"VELTO · Kalender\"."
                },
                {
                    "title": "Kalender bawaan HP / iPhone",
                    "text": "Ketuk \"Buka di aplikasi kalender\" lalu Langganan. Di iPhone juga bisa lewat Pengaturan → Kalender → Akun → Tambah Akun → Lainnya → Tambah Kalender Langganan, tempel tautannya."
                },
                {
                    "title": "Outlook",
                    "text": "Tambahkan kalender → Berlangganan dari web → tempel tautan."
                }
            ]

            ColumnLayout {
                id: entry

                required property var modelData

                Layout.fillWidth: true
                spacing: Theme.spaceXxs

                Label {
                    text: entry.modelData.title
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.titleSmall
                }
                Label {
                    Layout.fillWidth: true
                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
        }
        InfoLine {
            Layout.fillWidth: true
            glyph: "schedule"
            text: "Google memperbarui kalender langganan beberapa jam sekali, jadi perubahan tidak langsung terlihat."
        }
    }
}
