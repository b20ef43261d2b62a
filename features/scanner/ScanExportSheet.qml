import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// "Simpan pindaian": name, type, format, quality, text layer, page size, where it goes, and
// whether an upload stays private.
VeltoSheet {
    id: root

    required property var review
    property string target
    property string pattern
    property string docType
    property string quality
    property bool asJpg: false
    property bool textLayer: true
    property bool a4: false
    property bool privateUpload: false
    readonly property var types: ["Scan", "Surat", "Kwitansi", "Faktur", "KTP", "Kontrak", "Berita Acara", "Nota Dinas", "Ijazah", "Sertifikat", "Lainnya"]
    readonly property var personalTypes: ["KTP", "Ijazah", "Sertifikat"]
    readonly property var patterns: ["Scan {tanggal} {jam}", "{jenis} {tanggal}", "{jenis} - {nomor}", "{tanggal}_{jenis}"]
    readonly property bool pdfOnly: root.target === "sign" || root.target === "tools"

    signal answered(var options)

    function show(target: string) {
        root.target = target;
        root.pattern = root.review.nameTemplate;
        root.docType = root.review.docType;
        root.quality = root.review.quality;
        root.asJpg = false;
        root.textLayer = true;
        root.a4 = false;
        root.privateUpload = root.personalTypes.indexOf(root.docType) >= 0;
        root.open();
    }
    function answer(target: string) {
        root.closeWith({
                "template": root.pattern,
                "docType": root.docType,
                "target": target,
                "quality": root.quality,
                "asJpg": root.asJpg && !root.pdfOnly,
                "textLayer": root.textLayer,
                "a4": root.a4,
                "private": root.privateUpload
            });
    }

    objectName: "scanExportSheet"
    title: "Simpan pindaian"
    onFinished: value => {
        if (value !== undefined)
            root.answered(value);
    }

    ColumnLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        Label {
            objectName: "scanExportName"
            Layout.fillWidth: true
            text: root.review.previewName(root.pattern, root.docType) + (root.asJpg && !root.pdfOnly ? ".jpg" : ".pdf")
            textFormat: Text.PlainText
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font: Theme.titleSmall
            color: VeltoColors.text
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitComboBox {
                objectName: "scanExportType"
                Layout.fillWidth: true
                Accessible.name: "Jenis dokumen"
                model: root.types
                currentIndex: Math.max(0, root.types.indexOf(root.docType))
                onActivated: index => {
                    root.docType = root.types[index] ?? "Scan";
                    root.privateUpload = root.personalTypes.indexOf(root.docType) >= 0;
                }
            }
            KitComboBox {
                objectName: "scanExportPattern"
                Layout.fillWidth: true
                Accessible.name: "Pola nama"
                model: ["Scan 19-10-2026 14.05", "Surat 19-10-2026", "Surat - 001", "2026-10-19_Surat"]
                currentIndex: Math.max(0, root.patterns.indexOf(root.pattern))
                onActivated: index => root.pattern = root.patterns[index] ?? root.pattern
            }
        }
        SegmentedControl {
            objectName: "scanExportFormat"
            Layout.fillWidth: true
            visible: !root.pdfOnly
            options: [{
                    "value": false,
                    "label": "PDF"
                }, {
                    "value": true,
                    "label": "JPG"
                }]
            value: root.asJpg
            onSelected: value => root.asJpg = value
        }
        Label {
            text: "Ukuran & kualitas"
            font: Theme.labelLarge
            color: VeltoColors.text
        }
        Flow {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            Repeater {
                model: [{
                        "value": "small",
                        "label": "Kecil · Ringan untuk chat/email"
                    }, {
                        "value": "balanced",
                        "label": "Seimbang · Disarankan"
                    }, {
                        "value": "high",
                        "label": "Tinggi · Untuk arsip & cetak"
                    }]

                delegate: KitChip {
                    required property var modelData

                    text: modelData.label
                    chosen: root.quality === modelData.value
                    onClicked: root.quality = modelData.value
                }
            }
        }
        ScanExportSwitch {
            objectName: "scanExportTextLayer"
            Layout.fillWidth: true
            visible: !root.asJpg || root.pdfOnly
            label: "PDF bisa dicari (OCR)"
            hint: "Teks Indonesia & Inggris bisa dicari dan disalin"
            checked: root.textLayer
            onToggled: on => root.textLayer = on
        }
        ScanExportSwitch {
            objectName: "scanExportA4"
            Layout.fillWidth: true
            visible: !root.asJpg || root.pdfOnly
            label: "Ukuran halaman A4"
            checked: root.a4
            onToggled: on => root.a4 = on
        }
        ScanExportSwitch {
            objectName: "scanExportPrivate"
            Layout.fillWidth: true
            visible: root.target === ""
            label: "Simpan sebagai berkas pribadi"
            hint: "Hanya Anda yang bisa melihatnya di VelDrive"
            checked: root.privateUpload
            onToggled: on => root.privateUpload = on
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: VeltoColors.line
        }
        KitButton {
            objectName: "scanExportDrive"
            Layout.fillWidth: true
            visible: root.target === ""
            fill: VeltoColors.text
            ink: VeltoColors.paper
            glyph: "cloud"
            text: "Simpan ke VelDrive"
            onClicked: root.answer("drive")
        }
        KitButton {
            objectName: "scanExportDevice"
            Layout.fillWidth: true
            visible: root.target === ""
            glyph: "share"
            text: "Simpan ke perangkat / bagikan"
            onClicked: root.answer("device")
        }
        KitButton {
            objectName: "scanExportSign"
            Layout.fillWidth: true
            visible: root.target === ""
            glyph: "draw"
            // The pen in the accent marks the way to signing.
            iconTone: Theme.accent
            text: "Tanda tangani & cap perusahaan"
            onClicked: root.answer("sign")
        }
        KitButton {
            objectName: "scanExportTools"
            Layout.fillWidth: true
            visible: root.target === ""
            text: "Lanjut ke Alat PDF (kompres, PDF/A, kunci…)"
            onClicked: root.answer("tools")
        }
        KitButton {
            objectName: "scanExportTarget"
            Layout.fillWidth: true
            visible: root.target !== ""
            fill: VeltoColors.text
            ink: VeltoColors.paper
            text: root.target === "sign" ? "Lanjut tanda tangan & cap" : root.target === "share" ? "Bagikan" : root.target === "tools" ? "Buka di Alat PDF" : "Simpan"
            onClicked: root.answer(root.target)
        }
        Item {
            Layout.preferredHeight: Theme.spaceM
        }
    }
}
