import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The new passwords and the permissions of a locked PDF.
ColumnLayout {
    id: root

    required property var screen
    property bool showPassword: false

    spacing: Theme.spaceS

    PdfOptionText {
        Layout.fillWidth: true
        screen: root.screen
        key: "password"
        label: "Kata sandi untuk membuka"
        obscure: true
        reveal: root.showPassword
    }
    PdfOptionText {
        Layout.fillWidth: true
        screen: root.screen
        key: "confirm"
        label: "Ulangi kata sandi"
        obscure: true
        reveal: root.showPassword
    }
    TextLinkButton {
        objectName: "protectReveal"
        glyph: root.showPassword ? Theme.iconHidden : Theme.iconVisible
        text: root.showPassword ? "Sembunyikan" : "Tampilkan sandi"
        onClicked: root.showPassword = !root.showPassword
    }
    PdfOptionLabel {
        text: "Izin setelah dibuka"
    }
    ChipChoice {
        Layout.fillWidth: true
        value: root.screen.options.print
        options: [{
                "value": "full",
                "label": "Cetak penuh"
            }, {
                "value": "low",
                "label": "Cetak kualitas rendah"
            }, {
                "value": "none",
                "label": "Tidak boleh cetak"
            }]
        onSelected: value => root.screen.setOption("print", value)
    }
    PdfOptionSwitch {
        Layout.fillWidth: true
        screen: root.screen
        key: "allowCopy"
        title: "Boleh menyalin teks & gambar"
    }
    PdfOptionSwitch {
        Layout.fillWidth: true
        screen: root.screen
        key: "allowModify"
        title: "Boleh mengubah dokumen"
    }
    PdfOptionSwitch {
        Layout.fillWidth: true
        screen: root.screen
        key: "allowAnnotate"
        title: "Boleh menambah komentar & mengisi formulir"
    }
    PdfOptionText {
        Layout.fillWidth: true
        screen: root.screen
        key: "ownerPassword"
        label: "Kata sandi pemilik (opsional)"
        hint: "Untuk mengubah izin nanti"
        obscure: true
        reveal: root.showPassword
    }
    PdfOptionHint {
        Layout.fillWidth: true
        text: "Enkripsi AES-256. Simpan kata sandi baik-baik — VELTO tidak dapat memulihkannya."
    }
}
