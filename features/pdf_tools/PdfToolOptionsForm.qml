import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The options of one tool: chips, switches, fields and sliders that write into the screen's
// options at once; nothing is checked here (the screen validates when the run starts).
// Per-tool blocks are components that the loader below creates, so they reach the screen by id.
// qmllint disable unqualified
ColumnLayout {
    id: root

    required property var screen
    readonly property string toolId: root.screen.tool.id ?? ""

    spacing: Theme.spaceS

    Loader {
        Layout.fillWidth: true
        sourceComponent: {
            switch (root.toolId) {
            case "merge":
            case "images_to_pdf":
                return nameBlock;
            case "compress":
                return compressBlock;
            case "ocr":
                return ocrBlock;
            case "pdfa":
                return pdfaBlock;
            case "to_docx":
                return docxBlock;
            case "to_xlsx":
                return xlsxBlock;
            case "to_pptx":
                return hintBlock;
            case "to_jpg":
                return jpgBlock;
            case "to_txt":
                return hintBlock;
            case "from_office":
                return officeBlock;
            case "watermark":
                return watermarkBlock;
            case "page_numbers":
                return numbersBlock;
            case "header_footer":
                return headerBlock;
            case "protect":
                return protectBlock;
            case "unlock":
                return unlockBlock;
            case "repair":
                return hintBlock;
            }
            return null;
        }
    }
    Component {
        id: hintBlock

        PdfOptionHint {
            text: {
                switch (root.toolId) {
                case "to_pptx":
                    return "Tiap halaman menjadi gambar satu slide (tampilan sama persis, teks tidak bisa diedit).";
                case "to_txt":
                    return "Teks diambil dari lapisan teks PDF. PDF pindaian tanpa teks → jalankan OCR PDF dulu.";
                }
                return "Membangun ulang struktur PDF (tabel xref, objek rusak). Bila tetap gagal, halaman yang masih terbaca dipertahankan.";
            }
        }
    }
    Component {
        id: nameBlock

        PdfOptionText {
            screen: root.screen
            key: "name"
            label: "Nama berkas hasil"
        }
    }
    Component {
        id: compressBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionLabel {
                text: "Tingkat kompresi"
            }
            Repeater {
                model: [{
                        "value": "rendah",
                        "title": "Rendah — kualitas cetak",
                        "line": "Gambar ±220 dpi, ukuran sedikit berkurang"
                    }, {
                        "value": "sedang",
                        "title": "Sedang (disarankan)",
                        "line": "Gambar ±150 dpi, tetap jelas di layar & cetak biasa"
                    }, {
                        "value": "tinggi",
                        "title": "Tinggi — ukuran terkecil",
                        "line": "Gambar ±96 dpi, cocok untuk dikirim lewat chat/email"
                    }]

                KitRadioButton {
                    id: level

                    required property var modelData

                    objectName: "level_" + level.modelData.value
                    Layout.fillWidth: true
                    checked: root.screen.options.level === level.modelData.value
                    text: level.modelData.title + "\n" + level.modelData.line
                    Accessible.name: level.modelData.title
                    onClicked: root.screen.setOption("level", level.modelData.value)
                }
            }
            PdfOptionSwitch {
                Layout.fillWidth: true
                screen: root.screen
                key: "grayscale"
                title: "Ubah ke hitam-putih (grayscale)"
                subtitle: "Menghemat ukuran untuk dokumen tanpa warna penting"
            }
        }
    }
    Component {
        id: ocrBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionLabel {
                text: "Bahasa dokumen"
            }
            ChipChoice {
                Layout.fillWidth: true
                value: root.screen.options.lang
                options: [{
                        "value": "ind+eng",
                        "label": "Indonesia + Inggris"
                    }, {
                        "value": "ind",
                        "label": "Indonesia"
                    }, {
                        "value": "eng",
                        "label": "Inggris"
                    }]
                onSelected: value => root.screen.setOption("lang", value)
            }
            PdfOptionSwitch {
                Layout.fillWidth: true
                visible: root.screen.options.device !== true
                screen: root.screen
                key: "pdfa"
                title: "Simpan sebagai PDF/A-2b (arsip)"
            }
            PdfOptionHint {
                Layout.fillWidth: true
                text: "Halaman dijadikan gambar beresolusi tinggi + lapisan teks tak terlihat, sehingga bisa dicari & disalin."
            }
        }
    }
    Component {
        id: pdfaBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionLabel {
                text: "Tingkat kesesuaian"
            }
            ChipChoice {
                Layout.fillWidth: true
                value: root.screen.options.level
                options: [{
                        "value": 1,
                        "label": "PDF/A-1b"
                    }, {
                        "value": 2,
                        "label": "PDF/A-2b (disarankan)"
                    }, {
                        "value": 3,
                        "label": "PDF/A-3b"
                    }]
                onSelected: value => root.screen.setOption("level", value)
            }
            PdfOptionHint {
                Layout.fillWidth: true
                text: "PDF/A menyematkan font & profil warna sRGB agar dokumen terbaca sama puluhan tahun lagi (standar arsip ISO 19005). Fitur yang dilarang PDF/A (JavaScript, enkripsi, transparansi di PDF/A-1) dihapus/diratakan. Untuk arsip resmi, validasi hasil dengan veraPDF bila diwajibkan."
            }
        }
    }
    Component {
        id: docxBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionLabel {
                text: "Bantuan AI"
            }
            ChipChoice {
                Layout.fillWidth: true
                value: root.screen.options.ai
                options: [{
                        "value": "auto",
                        "label": "Otomatis"
                    }, {
                        "value": "on",
                        "label": "Selalu"
                    }, {
                        "value": "off",
                        "label": "Mati"
                    }]
                onSelected: value => root.screen.setOption("ai", value)
            }
            PdfOptionHint {
                Layout.fillWidth: true
                text: root.screen.options.ai === "on" ? "AI memeriksa setiap halaman (judul, tabel, daftar, urutan kolom). Lebih lama." : root.screen.options.ai === "off" ? "Tanpa AI — tercepat." : "AI hanya dipakai bila hasil konversi kurang mirip dengan PDF aslinya."
            }
            PdfOptionHint {
                Layout.fillWidth: true
                text: "Tata letak, tabel, gambar, kop surat, dan header/footer dipertahankan. PDF pindaian dikenali teksnya otomatis (OCR Indonesia + Inggris). AI hanya merapikan struktur — teks asli tidak pernah diubah."
            }
        }
    }
    Component {
        id: xlsxBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionSwitch {
                Layout.fillWidth: true
                screen: root.screen
                key: "singleSheet"
                title: "Gabung semua halaman dalam satu sheet"
            }
            PdfOptionHint {
                Layout.fillWidth: true
                text: "Teks disusun ke baris & kolom menurut posisinya. Cocok untuk tabel sederhana; periksa kembali hasilnya."
            }
        }
    }
    Component {
        id: jpgBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionLabel {
                text: "Resolusi"
            }
            ChipChoice {
                Layout.fillWidth: true
                value: root.screen.options.dpi
                options: [{
                        "value": 72,
                        "label": "Layar (72 dpi)"
                    }, {
                        "value": 150,
                        "label": "Standar (150 dpi)"
                    }, {
                        "value": 300,
                        "label": "Tinggi (300 dpi)"
                    }]
                onSelected: value => root.screen.setOption("dpi", value)
            }
            PdfOptionText {
                Layout.fillWidth: true
                screen: root.screen
                key: "pages"
                label: "Halaman (kosong = semua)"
                hint: "1-3, 5"
            }
        }
    }
    Component {
        id: officeBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionSwitch {
                Layout.fillWidth: true
                screen: root.screen
                key: "pdfa"
                title: "Simpan sebagai PDF/A-2b (arsip)"
            }
            PdfOptionHint {
                Layout.fillWidth: true
                text: "Format: .doc, .docx, .odt, .rtf, .txt, .html, .htm, .xls, .xlsx, .ods, .csv, .ppt, .pptx, .odp. Dikonversi di server dokumen VELTO (ONLYOFFICE)."
            }
        }
    }
    Component {
        id: watermarkBlock

        PdfWatermarkOptions {
            screen: root.screen
        }
    }
    Component {
        id: numbersBlock

        PdfPageNumberOptions {
            screen: root.screen
        }
    }
    Component {
        id: headerBlock

        PdfHeaderFooterOptions {
            screen: root.screen
        }
    }
    Component {
        id: protectBlock

        PdfProtectOptions {
            screen: root.screen
        }
    }
    Component {
        id: unlockBlock

        ColumnLayout {
            spacing: Theme.spaceS

            PdfOptionText {
                Layout.fillWidth: true
                screen: root.screen
                key: "password"
                label: "Kata sandi PDF"
                obscure: true
            }
            PdfOptionHint {
                Layout.fillWidth: true
                text: "Hanya untuk PDF milik Anda/VELTO yang sandinya Anda ketahui. Hasil tanpa sandi & tanpa batasan izin."
            }
        }
    }
}
