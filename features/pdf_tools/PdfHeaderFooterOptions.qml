import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The header and footer texts (left, centre, right of each), the rule and the size.
ColumnLayout {
    id: root

    required property var screen

    spacing: Theme.spaceS

    Repeater {
        model: [{
                "part": "header",
                "title": "Header (atas)"
            }, {
                "part": "footer",
                "title": "Footer (bawah)"
            }]

        ColumnLayout {
            id: block

            required property var modelData

            Layout.fillWidth: true
            spacing: Theme.spaceS

            PdfOptionLabel {
                text: block.modelData.title
            }
            Repeater {
                model: [{
                        "key": "left",
                        "label": "Kiri"
                    }, {
                        "key": "center",
                        "label": "Tengah"
                    }, {
                        "key": "right",
                        "label": "Kanan"
                    }]

                PdfOptionText {
                    required property var modelData

                    Layout.fillWidth: true
                    screen: root.screen
                    part: block.modelData.part
                    key: modelData.key
                    label: modelData.label
                }
            }
        }
    }
    PdfOptionHint {
        Layout.fillWidth: true
        text: "Kode: {n} nomor halaman, {total} jumlah halaman, {date} tanggal hari ini, {file} nama berkas."
    }
    PdfOptionSwitch {
        Layout.fillWidth: true
        screen: root.screen
        key: "line"
        title: "Garis pemisah"
    }
    PdfOptionSlider {
        Layout.fillWidth: true
        screen: root.screen
        key: "size"
        caption: "Ukuran huruf: " + Math.round(Number(root.screen.options.size))
        from: 7
        to: 16
        step: 1
    }
}
