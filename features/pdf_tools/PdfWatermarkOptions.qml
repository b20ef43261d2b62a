import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.PdfTools
import Velto.Widgets

// qmllint disable

// The watermark's options: text or picture, colour, position, transparency, tilt and pages.
ColumnLayout {
    id: root

    required property var screen
    readonly property bool image: root.screen.options.kind === "image"

    spacing: Theme.spaceS

    ChipChoice {
        Layout.fillWidth: true
        value: root.screen.options.kind
        options: [{
                "value": "text",
                "label": "Teks"
            }, {
                "value": "image",
                "label": "Gambar / logo"
            }]
        onSelected: value => root.screen.setOption("kind", value)
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.image
        spacing: Theme.spaceM

        KitIcon {
            glyph: "image"
            tone: VeltoColors.muted
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                objectName: "watermarkImageName"
                Layout.fillWidth: true
                text: root.screen.watermarkImageName.length > 0 ? root.screen.watermarkImageName : "Belum ada gambar"
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
                elide: Text.ElideMiddle
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: "PNG transparan paling bagus"
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
        TextLinkButton {
            text: "Pilih"
            onClicked: root.screen.pickWatermarkImage()
        }
    }
    PdfOptionText {
        Layout.fillWidth: true
        visible: !root.image
        screen: root.screen
        key: "text"
        label: "Teks watermark"
        hint: "RAHASIA, DRAFT, SALINAN…"
    }
    PdfOptionLabel {
        visible: !root.image
        text: "Warna"
    }
    Flow {
        Layout.fillWidth: true
        visible: !root.image
        spacing: Theme.spaceS

        Repeater {
            model: PdfToolsUi.watermarkColors()

            KitChip {
                id: swatch

                required property var modelData

                text: swatch.modelData.label
                chosen: root.screen.options.color === swatch.modelData.value
                leftPadding: Theme.spaceXl + Theme.spaceS
                onClicked: root.screen.setOption("color", swatch.modelData.value)

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    x: Theme.spaceM
                    width: Theme.sizeDot * 2
                    height: width
                    radius: width / 2
                    color: swatch.modelData.color
                }
            }
        }
    }
    PdfOptionLabel {
        text: "Posisi"
    }
    ChipChoice {
        Layout.fillWidth: true
        value: root.screen.options.position
        options: [{
                "value": "center",
                "label": "Tengah"
            }, {
                "value": "tile",
                "label": "Berulang"
            }, {
                "value": "top",
                "label": "Atas"
            }, {
                "value": "bottom",
                "label": "Bawah"
            }]
        onSelected: value => root.screen.setOption("position", value)
    }
    PdfOptionSlider {
        Layout.fillWidth: true
        screen: root.screen
        key: "opacity"
        caption: "Transparansi " + Math.round(100 - Number(root.screen.options.opacity) * 100) + "%"
        from: 0.05
        to: 0.8
        decimals: 2
    }
    PdfOptionSlider {
        Layout.fillWidth: true
        screen: root.screen
        key: "rotation"
        caption: "Kemiringan " + Math.round(Number(root.screen.options.rotation)) + "°"
        from: -90
        to: 90
        step: 15
    }
    PdfOptionText {
        Layout.fillWidth: true
        screen: root.screen
        key: "pages"
        label: "Halaman (kosong = semua)"
        hint: "1-3, 5"
    }
}
