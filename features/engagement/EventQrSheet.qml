import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// The organiser's check-in QR of one event: the back-end's current code as a QR and as text, a
// countdown, and a new code fetched before the old one expires.
VeltoSheet {
    id: root

    property string eventId
    property string eventTitle

    title: "QR check-in"
    onAboutToShow: {
        qr.eventId = root.eventId;
        qr.open();
    }
    onClosed: qr.close()

    CheckinQrState {
        id: qr

        objectName: "checkinQr"
    }
    Flickable {
        width: parent ? parent.width : 0
        // Measured by the window: the sheet may be declared in a page taller than it.
        height: Math.min(content.implicitHeight, root.windowHeight * 0.8)
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            x: Theme.spaceXl
            width: parent.width - 2 * Theme.spaceXl
            spacing: Theme.spaceM
            bottomPadding: Theme.spaceXl

            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.eventTitle
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250 + 2 * Theme.spaceM
                height: width
                radius: Theme.radiusCard
                color: Theme.qrGround
                border.width: VeltoColors.isDark ? 1 : 0
                border.color: VeltoColors.line

                SoftShadow {
                    z: -1
                    anchors.fill: parent
                    radius: parent.radius
                    shadow: VeltoTheme.soft(0.1)
                }

                QrCode {
                    id: code

                    objectName: "checkinQrCode"
                    anchors.centerIn: parent
                    width: 250
                    height: 250
                    visible: qr.payload.length > 0
                    text: qr.payload
                    level: "L"
                    ink: Theme.qrInk
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "QR check-in acara"
                    onTextChanged: fade.restart()

                    NumberAnimation {
                        id: fade

                        target: code
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: Motion.duration(280)
                    }
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: qr.payload.length === 0 && qr.error.length === 0
                    running: visible
                }
                ErrorNote {
                    anchors.centerIn: parent
                    width: parent.width - 2 * Theme.spaceM
                    visible: qr.payload.length === 0 && qr.error.length > 0
                    error: qr.error
                    canRetry: true
                    onRetry: qr.refresh()
                }
            }
            TextEdit {
                objectName: "checkinCode"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: qr.code.length > 0
                text: qr.code
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                font: Theme.sans(22, Font.ExtraBold, 4)
                color: VeltoColors.text
            }
            Label {
                objectName: "checkinCountdown"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qr.countdown
                textFormat: Text.PlainText
                // Tabular, so the seconds tick without the line shifting.
                font: Theme.tabular(Theme.bodySmall)
                color: VeltoColors.ink3
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Peserta membuka Acara → ikon pindai, atau kamera ponsel, lalu arahkan ke QR ini."
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.ink3
                wrapMode: Text.Wrap
            }
            KitButton {
                objectName: "checkinRefresh"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Perbarui sekarang"
                glyph: "refresh"
                onClicked: qr.refresh()
            }
        }
    }
}
