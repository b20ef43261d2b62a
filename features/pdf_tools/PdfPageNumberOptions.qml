import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The page numbers' options: format, position, first number, cover page and size.
ColumnLayout {
    id: root

    required property var screen

    spacing: Theme.spaceS

    PdfOptionLabel {
        text: "Format"
    }
    ChipChoice {
        Layout.fillWidth: true
        value: root.screen.options.format
        options: [{
                "value": "{n}",
                "label": "1"
            }, {
                "value": "Halaman {n}",
                "label": "Halaman 1"
            }, {
                "value": "{n} / {total}",
                "label": "1 / 9"
            }, {
                "value": "Halaman {n} dari {total}",
                "label": "Halaman 1 dari 9"
            }, {
                "value": "- {n} -",
                "label": "- 1 -"
            }]
        onSelected: value => root.screen.setOption("format", value)
    }
    PdfOptionLabel {
        text: "Posisi"
    }
    ChipChoice {
        Layout.fillWidth: true
        value: root.screen.options.position
        options: [{
                "value": "tl",
                "label": "Kiri atas"
            }, {
                "value": "tc",
                "label": "Tengah atas"
            }, {
                "value": "tr",
                "label": "Kanan atas"
            }, {
                "value": "bl",
                "label": "Kiri bawah"
            }, {
                "value": "bc",
                "label": "Tengah bawah"
            }, {
                "value": "br",
                "label": "Kanan bawah"
            }]
        onSelected: value => root.screen.setOption("position", value)
    }
    PdfOptionText {
        Layout.fillWidth: true
        screen: root.screen
        key: "start"
        label: "Mulai dari nomor"
        numeric: true
    }
    PdfOptionSwitch {
        Layout.fillWidth: true
        screen: root.screen
        key: "skipFirst"
        title: "Lewati halaman pertama (sampul)"
    }
    PdfOptionSlider {
        Layout.fillWidth: true
        screen: root.screen
        key: "size"
        caption: "Ukuran huruf: " + Math.round(Number(root.screen.options.size))
        from: 7
        to: 20
        step: 1
    }
}
