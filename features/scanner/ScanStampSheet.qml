import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The stamp choices; the company stamp leads on to signing instead of adding a stamp.
VeltoSheet {
    id: root

    signal chosen(string kind)

    objectName: "scanStampSheet"
    onFinished: value => {
        if (value !== undefined)
            root.chosen(value);
    }

    Column {
        width: root.width

        Repeater {
            model: [{
                    "kind": "copy",
                    "glyph": "verified",
                    "title": "SALINAN SESUAI ASLI",
                    "subtitle": ""
                }, {
                    "kind": "date",
                    "glyph": "event_available",
                    "title": "Cap tanggal diterima",
                    "subtitle": ""
                }, {
                    "kind": "text",
                    "glyph": "text_fields",
                    "title": "Teks bebas (LUNAS, ARSIP…)",
                    "subtitle": ""
                }, {
                    "kind": "watermark",
                    "glyph": "water_drop",
                    "title": "Watermark diagonal",
                    "subtitle": ""
                }, {
                    "kind": "company",
                    "glyph": "approval",
                    "title": "Cap perusahaan / tanda tangan (TTE)",
                    "subtitle": "Lewat Velto Center — butuh izin pemegang cap"
                }]

            delegate: MenuRow {
                required property var modelData
                required property int index

                objectName: "scanStamp_" + modelData.kind
                width: root.width
                glyph: modelData.glyph
                title: modelData.title
                subtitle: modelData.subtitle
                tappable: true
                last: index === 4
                onActivated: root.closeWith(modelData.kind)
            }
        }
    }
}
