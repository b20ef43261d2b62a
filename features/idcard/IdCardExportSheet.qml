import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.IdCard

// qmllint disable

// What to make of the card: a PNG to share or keep, the print PDF and, for a colleague's card,
// the sealed print. Closes with "png", "gallery", "pdf" or "sealed".
VeltoSheet {
    id: root

    property string note
    property bool own: true

    objectName: "idCardExportSheet"

    ColumnLayout {
        width: root.width
        spacing: 0

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceS
            text: root.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
            font: Theme.bodySmall
        }
        // The rows' colours are read in the rows, not in the model: a model that changed with
        // the theme would make the rows anew, and a Qt 6.4 layout moved (the window resized)
        // while its Repeater replaces its items reads an item already being destroyed (a crash).
        Repeater {
            model: [{
                    "title": "Bagikan gambar (PNG)",
                    "subtitle": "Depan & belakang, 600 dpi",
                    "glyph": "image",
                    "kind": "png"
                }, {
                    "title": "Simpan ke galeri",
                    "subtitle": "PNG resolusi tinggi",
                    "glyph": "photo_library",
                    "kind": "gallery"
                }, {
                    "title": "PDF siap cetak",
                    "subtitle": "A4 + ukuran kartu CR80, bleed 2 mm & crop mark",
                    "glyph": "picture_as_pdf",
                    "kind": "pdf"
                }, {
                    "title": "PDF cetak bercap & TTD (HR)",
                    "subtitle": "Cap perusahaan & tanda tangan direksi dari Velto Center",
                    "glyph": "approval",
                    "kind": "sealed"
                }]

            MenuRow {
                required property var modelData
                required property int index

                Layout.fillWidth: true
                visible: modelData.kind !== "sealed" || !root.own
                glyph: modelData.glyph
                tone: modelData.kind === "png" ? VeltoColors.info : modelData.kind === "gallery" ? VeltoColors.ok : modelData.kind === "pdf" ? VeltoColors.bad : IdCardUi.sealTone(VeltoColors.isDark)
                title: modelData.title
                subtitle: modelData.subtitle
                tappable: true
                last: index === (root.own ? 2 : 3)
                onActivated: root.closeWith(modelData.kind)
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
}
