pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core

// One WhatsApp challenge on screen: the steps, the code, the button and the QR code that open
// WhatsApp, the countdown, the manual way and the check button.
ColumnLayout {
    id: root

    required property WaVerifyPanelState panel
    readonly property bool waiting: root.panel.hasChallenge && root.panel.error === ""

    objectName: "waPanel"
    spacing: 12

    BusyIndicator {
        objectName: "waSpinner"
        Layout.alignment: Qt.AlignHCenter // qmllint disable
        visible: !root.panel.hasChallenge && root.panel.error === ""
        running: visible
    }

    // Starting failed.
    Label {
        objectName: "waStartError"
        Layout.fillWidth: true
        visible: !root.panel.hasChallenge && root.panel.error !== ""
        text: root.panel.error
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: VeltoColors.bad
    }
    Button {
        objectName: "waRetry"
        visible: !root.panel.hasChallenge && root.panel.error !== "" && !root.panel.starting
        text: "Coba lagi"
        onClicked: root.panel.start()
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.panel.hasChallenge
        spacing: 10

        Label {
            text: "1"
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            background: Rectangle {
                radius: 12
                color: VeltoColors.okSoft
            }
        }
        Label {
            objectName: "waStep1"
            Layout.fillWidth: true
            text: "Ketuk \"Kirim lewat WhatsApp\". WhatsApp terbuka dengan pesan berisi kode."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.panel.hasChallenge
        spacing: 10

        Label {
            text: "2"
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            background: Rectangle {
                radius: 12
                color: VeltoColors.okSoft
            }
        }
        Label {
            objectName: "waStep2"
            Layout.fillWidth: true
            text: root.panel.sendStepText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
    }
    RowLayout {
        Layout.fillWidth: true
        visible: root.panel.hasChallenge
        spacing: 10

        Label {
            text: "3"
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            background: Rectangle {
                radius: 12
                color: VeltoColors.okSoft
            }
        }
        Label {
            objectName: "waStep3"
            Layout.fillWidth: true
            text: "Kembali ke sini. Kami lanjutkan otomatis setelah kode diterima."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
        }
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.panel.hasChallenge
        Accessible.name: root.panel.codeAccessibleName

        Label {
            objectName: "waCode"
            Layout.fillWidth: true
            text: root.panel.code
            textFormat: Text.PlainText
            font.pixelSize: 32
            font.bold: true
            font.letterSpacing: 4
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
            horizontalAlignment: Text.AlignHCenter
        }
        ToolButton {
            objectName: "waCopyCode"
            text: "⧉"
            ToolTip.visible: hovered
            ToolTip.text: "Salin kode"
            onClicked: root.panel.copyCode()
        }
    }

    Button {
        objectName: "waSend"
        Layout.fillWidth: true
        Layout.preferredHeight: 54
        visible: root.waiting
        enabled: root.panel.waLink !== ""
        text: "Kirim lewat WhatsApp"
        palette.button: "#1F8F4E"
        palette.buttonText: "white"
        onClicked: root.panel.openWhatsApp()
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.waiting

        Label {
            objectName: "waTarget"
            Layout.fillWidth: true
            text: "Ke WhatsApp VELTO " + root.panel.waNumberText
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
        BusyIndicator {
            implicitWidth: 16
            implicitHeight: 16
            running: root.waiting
        }
        Label {
            objectName: "waWaiting"
            text: root.panel.waitingText
            color: VeltoColors.muted
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        visible: root.waiting && root.panel.showQr && root.panel.waLink !== ""

        QrCode {
            objectName: "waQr"
            implicitWidth: 128
            implicitHeight: 128
            text: root.panel.waLink
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: "Di komputer? Pindai QR ini dengan kamera ponsel untuk membuka WhatsApp berisi pesan kode."
        }
    }
    Button {
        objectName: "waShowQr"
        flat: true
        visible: root.waiting && !(root.panel.showQr && root.panel.waLink !== "")
        text: "Tampilkan QR (WhatsApp di ponsel lain)"
        onClicked: root.panel.revealQr()
    }

    Label {
        objectName: "waNotFound"
        Layout.fillWidth: true
        visible: root.waiting && root.panel.waNotFound
        text: "WhatsApp tidak ditemukan di perangkat ini. Pindai QR di atas dari ponsel yang memasang WhatsApp, atau kirim manual: salin nomor & kode di bawah."
        wrapMode: Text.WordWrap
        padding: 10
        Accessible.role: Accessible.AlertMessage
        background: Rectangle {
            radius: 10
            color: VeltoColors.warnSoft
        }
    }
    Label {
        objectName: "waOtherNumber"
        Layout.fillWidth: true
        visible: root.waiting && root.panel.otherNumberNote !== ""
        text: root.panel.otherNumberNote
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        padding: 10
        background: Rectangle {
            radius: 10
            color: VeltoColors.infoSoft
        }
    }

    Button {
        objectName: "waManualToggle"
        flat: true
        visible: root.waiting
        text: "Kirim manual (salin nomor & kode)"
        icon.name: root.panel.manualOpen ? "go-up" : "edit-copy"
        onClicked: root.panel.toggleManual()
    }
    Pane {
        objectName: "waManual"
        Layout.fillWidth: true
        visible: root.waiting && root.panel.manualOpen && root.panel.hasWaNumber

        background: Rectangle {
            radius: 12
            color: "transparent"
            border.color: VeltoColors.line
        }

        ColumnLayout {
            width: parent.width

            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true

                    Label {
                        text: "Kirim ke WhatsApp VELTO"
                        color: VeltoColors.muted
                    }
                    TextEdit {
                        objectName: "waManualNumber"
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        text: root.panel.waNumberText
                        color: VeltoColors.text
                    }
                }
                ToolButton {
                    objectName: "waCopyNumber"
                    text: "⧉"
                    ToolTip.visible: hovered
                    ToolTip.text: "Salin"
                    onClicked: root.panel.copyNumber()
                }
            }
            RowLayout {
                Layout.fillWidth: true

                ColumnLayout {
                    Layout.fillWidth: true

                    Label {
                        text: "Isi pesan"
                        color: VeltoColors.muted
                    }
                    TextEdit {
                        readOnly: true
                        selectByMouse: true
                        textFormat: TextEdit.PlainText
                        text: root.panel.code
                        color: VeltoColors.text
                    }
                }
                ToolButton {
                    text: "⧉"
                    ToolTip.visible: hovered
                    ToolTip.text: "Salin"
                    onClicked: root.panel.copyCode()
                }
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: VeltoColors.muted
                text: "Simpan nomor VELTO di kontak, buka chat-nya di WhatsApp, lalu kirim kode persis seperti di atas."
            }
        }
    }

    Button {
        objectName: "waCheck"
        Layout.fillWidth: true
        Layout.preferredHeight: 48
        visible: root.waiting
        enabled: !root.panel.checking
        text: "Saya sudah kirim"
        onClicked: root.panel.checkNow()
    }
    Label {
        Layout.fillWidth: true
        visible: root.waiting
        wrapMode: Text.WordWrap
        color: VeltoColors.muted
        text: "Jangan kirim kode ini atas permintaan orang lain. Petugas VELTO tidak pernah meminta kode Anda."
    }

    // Expired or stopped.
    Label {
        objectName: "waError"
        Layout.fillWidth: true
        visible: root.panel.hasChallenge && root.panel.error !== ""
        text: root.panel.error
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: VeltoColors.bad
    }
    Button {
        objectName: "waNew"
        visible: root.panel.hasChallenge && root.panel.error !== ""
        highlighted: true
        text: "Buat kode baru"
        onClicked: root.panel.start()
    }
}
