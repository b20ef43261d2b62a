pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core
import Velto.Widgets

// One WhatsApp challenge on screen: the steps, the code, the button and the QR code that open
// WhatsApp, the countdown, the manual way and the check button.
ColumnLayout {
    id: root

    required property WaVerifyPanelState panel
    readonly property bool waiting: root.panel.mode === WaVerifyPanelState.Waiting
    readonly property bool hasChallenge: root.waiting || root.panel.mode === WaVerifyPanelState.Ended

    objectName: "waPanel"
    spacing: Theme.spaceM

    BusyIndicator {
        objectName: "waSpinner"
        Layout.alignment: Qt.AlignHCenter // qmllint disable
        Layout.preferredWidth: Theme.sizeSpinner
        Layout.preferredHeight: Theme.sizeSpinner
        visible: root.panel.mode === WaVerifyPanelState.Starting
        running: visible
    }

    // Starting failed.
    ErrorNote {
        objectName: "waStartError"
        Layout.fillWidth: true
        visible: root.panel.mode === WaVerifyPanelState.StartFailed
        error: root.panel.error
    }
    KitButton {
        objectName: "waRetry"
        Layout.fillWidth: true
        visible: root.panel.mode === WaVerifyPanelState.StartFailed
        buttonHeight: Theme.sizeOutlinedButton
        glyph: Theme.iconRetry
        text: "Coba lagi"
        onClicked: root.panel.start()
    }

    WaStep {
        Layout.fillWidth: true
        visible: root.hasChallenge
        number: 1
        textObjectName: "waStep1"
        text: "Ketuk \"Kirim lewat WhatsApp\". WhatsApp terbuka dengan pesan berisi kode."
    }
    WaStep {
        Layout.fillWidth: true
        visible: root.hasChallenge
        number: 2
        textObjectName: "waStep2"
        text: root.panel.sendStepText
    }
    WaStep {
        Layout.fillWidth: true
        visible: root.hasChallenge
        number: 3
        textObjectName: "waStep3"
        text: "Kembali ke sini. Kami lanjutkan otomatis setelah kode diterima."
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: codeRow.implicitHeight + 2 * Theme.spaceM
        visible: root.hasChallenge
        radius: Theme.radiusCard
        color: VeltoColors.paper2
        Accessible.role: Accessible.StaticText
        Accessible.name: root.panel.codeAccessibleName

        RowLayout {
            id: codeRow

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            anchors.leftMargin: Theme.spaceXl

            Label {
                objectName: "waCode"
                Layout.fillWidth: true
                text: root.panel.code
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.codeLarge
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: Theme.sizeIconTiny
                horizontalAlignment: Text.AlignHCenter
                Accessible.ignored: true
            }
            RoundIconButton {
                objectName: "waCopyCode"
                glyph: Theme.iconCopy
                tooltip: "Salin kode"
                iconSize: Theme.sizeIconSmall
                onClicked: root.panel.copyCode()
            }
        }
    }

    KitButton {
        objectName: "waSend"
        Layout.fillWidth: true
        buttonHeight: Theme.sizeBigButton
        visible: root.waiting
        enabled: root.panel.waLink !== ""
        text: "Kirim lewat WhatsApp"
        fill: Theme.whatsApp
        ink: Theme.textOnWhatsApp
        glyph: Theme.iconChat
        onClicked: root.panel.openWhatsApp()
    }

    RowLayout {
        Layout.fillWidth: true
        visible: root.waiting
        spacing: Theme.spaceS

        Label {
            objectName: "waTarget"
            Layout.fillWidth: true
            text: "Ke WhatsApp VELTO " + root.panel.waNumberText
            textFormat: Text.PlainText
            // The number is what the user must check, so a narrow sheet wraps it instead of
            // cutting it.
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodySmall
        }
        BusyIndicator {
            implicitWidth: Theme.sizeIconTiny
            implicitHeight: Theme.sizeIconTiny
            padding: 0
            running: root.waiting
        }
        Label {
            objectName: "waWaiting"
            text: root.panel.waitingText
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.labelMedium
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceM
        visible: root.waiting && root.panel.showQr && root.panel.waLink !== ""

        Rectangle {
            implicitWidth: Theme.sizeQr + 2 * Theme.spaceS
            implicitHeight: implicitWidth
            radius: Theme.radiusSmall
            color: Theme.qrGround

            QrCode {
                objectName: "waQr"
                anchors.centerIn: parent
                width: Theme.sizeQr
                height: Theme.sizeQr
                text: root.panel.waLink
            }
        }
        Label {
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            color: VeltoColors.muted
            font: Theme.bodySmall
            text: "Di komputer? Pindai QR ini dengan kamera ponsel untuk membuka WhatsApp berisi pesan kode."
        }
    }
    TextLinkButton {
        objectName: "waShowQr"
        visible: root.waiting && !(root.panel.showQr && root.panel.waLink !== "")
        glyph: Theme.iconQr
        text: "Tampilkan QR (WhatsApp di ponsel lain)"
        onClicked: root.panel.revealQr()
    }

    WaNote {
        objectName: "waNotFound"
        Layout.fillWidth: true
        visible: root.waiting && root.panel.waNotFound
        glyph: Theme.iconPhoneOff
        tone: VeltoColors.warn
        text: "WhatsApp tidak ditemukan di perangkat ini. Pindai QR di atas dari ponsel yang memasang WhatsApp, atau kirim manual: salin nomor & kode di bawah."
    }
    WaNote {
        objectName: "waOtherNumber"
        Layout.fillWidth: true
        visible: root.waiting && root.panel.otherNumberNote !== ""
        glyph: Theme.iconWarning
        tone: VeltoColors.info
        text: root.panel.otherNumberNote
    }

    TextLinkButton {
        objectName: "waManualToggle"
        visible: root.waiting
        glyph: root.panel.manualOpen ? Theme.iconChevronUp : Theme.iconCopy
        text: "Kirim manual (salin nomor & kode)"
        onClicked: root.panel.toggleManual()
    }
    Rectangle {
        objectName: "waManual"
        Layout.fillWidth: true
        implicitHeight: manualColumn.implicitHeight + 2 * Theme.spaceM
        visible: root.waiting && root.panel.manualOpen && root.panel.hasWaNumber
        radius: Theme.radiusControl
        color: Theme.transparent
        border.width: Theme.sizeHairline
        border.color: VeltoColors.line

        ColumnLayout {
            id: manualColumn

            anchors.fill: parent
            anchors.margins: Theme.spaceM
            spacing: Theme.spaceS

            WaCopyRow {
                Layout.fillWidth: true
                label: "Kirim ke WhatsApp VELTO"
                value: root.panel.waNumberText
                valueObjectName: "waManualNumber"
                buttonObjectName: "waCopyNumber"
                onCopy: root.panel.copyNumber()
            }
            WaCopyRow {
                Layout.fillWidth: true
                label: "Isi pesan"
                value: root.panel.code
                onCopy: root.panel.copyCode()
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                color: VeltoColors.muted
                font: Theme.bodySmall
                text: "Simpan nomor VELTO di kontak, buka chat-nya di WhatsApp, lalu kirim kode persis seperti di atas."
            }
        }
    }

    KitButton {
        objectName: "waCheck"
        Layout.fillWidth: true
        buttonHeight: Theme.sizeOutlinedButton
        visible: root.waiting
        enabled: !root.panel.checking
        busy: root.panel.checking
        glyph: Theme.iconDoneAll
        text: "Saya sudah kirim"
        onClicked: root.panel.checkNow()
    }
    Label {
        Layout.fillWidth: true
        visible: root.waiting
        wrapMode: Text.WordWrap
        color: VeltoColors.muted
        font: Theme.bodySmall
        text: "Jangan kirim kode ini atas permintaan orang lain. Petugas VELTO tidak pernah meminta kode Anda."
    }

    // Expired or stopped.
    ErrorNote {
        objectName: "waError"
        Layout.fillWidth: true
        visible: root.panel.mode === WaVerifyPanelState.Ended
        error: root.panel.error
    }
    KitButton {
        objectName: "waNew"
        Layout.fillWidth: true
        fill: Theme.primary
        ink: Theme.textOnPrimary
        visible: root.panel.mode === WaVerifyPanelState.Ended
        glyph: Theme.iconRetry
        text: "Buat kode baru"
        onClicked: root.panel.start()
    }
}
