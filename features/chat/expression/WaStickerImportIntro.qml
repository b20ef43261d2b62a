import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves no Layout attached types.
// qmllint disable

// The import screen before any folder is kept: what the folder import does in three steps, the
// buttons that pick the folder, and the import from picked files.
Flickable {
    id: root

    property string error

    signal pickFolder(string waApp)
    signal pickFiles

    clip: true
    contentHeight: column.implicitHeight + 2 * Theme.spaceL
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column

        x: (root.width - width) / 2
        y: Theme.spaceL
        width: Math.min(root.width - 2 * Theme.spaceL, 560)
        spacing: Theme.spaceM

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 72
            height: 72
            radius: 36
            color: Qt.alpha(Theme.whatsApp, 0.14)

            KitIcon {
                anchors.centerIn: parent
                glyph: "download"
                size: 34
                tone: Theme.whatsApp
            }
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Ambil stiker WhatsApp Anda"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.titleLarge
            color: VeltoColors.text
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Semua stiker yang pernah Anda terima atau simpan di WhatsApp ada di satu folder. Izinkan sekali, berikutnya cukup ketuk Sinkronkan."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
        }
        Repeater {
            model: ["Ketuk \"Buka folder WhatsApp\" di bawah.", "Folder \"WhatsApp Stickers\" langsung terbuka. Ketuk \"Gunakan folder ini\", lalu \"Izinkan\".", "Pilih stiker yang ingin diimpor (semua dipilih otomatis), lalu ketuk Impor."]

            RowLayout {
                id: step

                required property string modelData
                required property int index

                Layout.fillWidth: true
                spacing: Theme.spaceS

                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    width: 26
                    height: 26
                    radius: 13
                    color: Qt.alpha(VeltoColors.accentChat, 0.14)

                    Label {
                        anchors.centerIn: parent
                        text: String(step.index + 1)
                        textFormat: Text.PlainText
                        font: Theme.labelLarge
                        color: VeltoColors.accentChat
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: step.modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                }
            }
        }
        Label {
            Layout.fillWidth: true
            visible: root.error !== ""
            text: root.error
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.weight: Font.DemiBold
            color: VeltoColors.bad
        }
        KitButton {
            Layout.fillWidth: true
            glyph: "folder_open"
            text: "Buka folder WhatsApp"
            fill: Theme.whatsApp
            ink: Theme.textOnWhatsApp
            onClicked: root.pickFolder("whatsapp")
        }
        KitButton {
            Layout.fillWidth: true
            glyph: "storefront"
            text: "Pakai WhatsApp Business"
            onClicked: root.pickFolder("w4b")
        }
        TextLinkButton {
            Layout.alignment: Qt.AlignHCenter
            glyph: "upload"
            text: "Pilih berkas .wastickers / .webp"
            onClicked: root.pickFiles()
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Velto Duz hanya bisa membaca folder yang Anda pilih — tidak ada akses ke foto atau berkas lain. Stiker juga bisa dikirim lewat \"Bagikan\" → Stiker Velto Duz."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
    }
}
