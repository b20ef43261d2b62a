import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The catalogue could not be reached: installed games still play against bots.
Rectangle {
    id: root

    objectName: "gamesOfflineNote"
    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusCard
    color: VeltoColors.warnSoft
    Accessible.role: Accessible.AlertMessage
    Accessible.name: note.text

    Row {
        id: row

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - 2 * Theme.spaceM
        spacing: Theme.spaceS

        KitIcon {
            glyph: "wifi_off"
            tone: VeltoColors.warn
        }
        Label {
            id: note

            width: row.width - Theme.sizeIcon - row.spacing
            text: "Tidak ada koneksi. Permainan terpasang tetap bisa dimainkan melawan bot."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.warn
            font: Theme.bodyMedium
        }
    }
}
