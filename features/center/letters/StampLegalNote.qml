import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// What a company stamp means in law, and that every use is recorded.
Rectangle {
    id: root

    implicitHeight: row.implicitHeight + 2 * Theme.spaceM
    radius: Theme.radiusControl
    color: VeltoColors.warnSoft

    Row {
        id: row

        x: Theme.spaceM
        y: Theme.spaceM
        width: parent.width - 2 * Theme.spaceM
        spacing: Theme.spaceS

        KitIcon {
            glyph: "gavel"
            size: Theme.sizeIconSmall
            tone: VeltoColors.warn
        }
        Label {
            width: parent.width - Theme.sizeIconSmall - Theme.spaceS
            text: "Cap perusahaan memiliki kekuatan hukum yang sama dengan cap basah. Setiap pembubuhan dicatat (surat, pengguna, waktu, versi cap)."
            textFormat: Text.PlainText
            font: Theme.helper
            lineHeight: 1.35
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
    }
}
