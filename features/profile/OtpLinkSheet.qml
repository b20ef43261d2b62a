import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// The sheet that proves a new e-mail address or WhatsApp number: open while the card holds one;
// closing it any way but a verification changes nothing.
Popup {
    id: root

    required property ChannelsCardState card
    readonly property OtpLinkSheetState sheet: root.card.sheet
    readonly property bool email: root.sheet !== null && root.sheet.kind === "email"
    readonly property bool waMode: root.sheet !== null && root.sheet.waPanel !== null

    objectName: "otpLinkSheet"
    parent: Overlay.overlay
    visible: root.sheet !== null
    modal: true
    x: (parent ? parent.width - root.width : 0) / 2
    y: parent ? parent.height - root.height : 0
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : Theme.sizeSheetWidth
    height: parent ? Math.min(parent.height, sheetContent.implicitHeight + topPadding + bottomPadding) : implicitHeight
    leftPadding: Theme.spaceL
    rightPadding: Theme.spaceL
    topPadding: Theme.spaceM
    bottomPadding: Theme.spaceXxl
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.card.closeSheet()

    Overlay.modal: Rectangle {
        color: VeltoColors.scrim
    }

    background: Rectangle {
        color: VeltoColors.surface2
        radius: Theme.radiusSheet

        // Square bottom corners: the sheet stands on the window's edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Theme.radiusSheet
            color: parent.color
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: sheetContent.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: sheetContent

            width: parent.width
            spacing: Theme.spaceM

            SheetHandle {
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                objectName: "otpSheetTitle"
                Layout.fillWidth: true
                text: root.sheet ? root.sheet.title : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            Label {
                objectName: "otpSheetExplanation"
                Layout.fillWidth: true
                text: root.sheet ? root.sheet.explanation : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }

            // WhatsApp mode: the panel runs the challenge.
            Loader {
                Layout.fillWidth: true
                active: root.waMode
                visible: active

                sourceComponent: Component {
                    WaVerifyPanel {
                        panel: root.sheet.waPanel
                    }
                }
            }
            TextLinkButton {
                objectName: "otpChangeNumber"
                Layout.alignment: Qt.AlignHCenter
                visible: root.waMode
                text: "Ubah nomor"
                onClicked: root.sheet.changeNumber()
            }

            // Form mode.
            KitTextField {
                id: destinationField

                objectName: "otpDestination"
                Layout.fillWidth: true
                visible: !root.waMode
                readOnly: root.sheet !== null && root.sheet.hasChallenge
                label: root.email ? "Email" : "Nomor WhatsApp"
                hint: root.email ? "nama@velto.id" : "08… atau 628…"
                inputMethodHints: root.email ? Qt.ImhEmailCharactersOnly : Qt.ImhDialableCharactersOnly
                text: root.sheet ? root.sheet.destination : ""
                onTextEdited: root.sheet.destination = text
            }
            KitTextField {
                id: codeField

                objectName: "otpCode"
                Layout.fillWidth: true
                visible: !root.waMode && root.sheet !== null && root.sheet.hasChallenge
                maximumLength: 6
                validator: RegularExpressionValidator {
                    regularExpression: /[0-9]*/
                }
                inputMethodHints: Qt.ImhDigitsOnly
                text: root.sheet ? root.sheet.code : ""
                onTextEdited: root.sheet.code = text
                onVisibleChanged: if (visible)
                    forceActiveFocus()
                label: "Kode verifikasi"
            }
            Label {
                Layout.fillWidth: true
                visible: codeField.visible
                text: "Dikirim lewat " + (root.email ? "email" : "WhatsApp") + " · berlaku 10 menit"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.captionRegular
            }
            Label {
                objectName: "otpError"
                Layout.fillWidth: true
                visible: !root.waMode && root.sheet !== null && root.sheet.error.length > 0
                text: root.sheet ? root.sheet.error : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.bad
                font: Theme.errorText
            }
            KitButton {
                objectName: "otpSubmit"
                Layout.fillWidth: true
                fill: Theme.primary
                ink: Theme.textOnPrimary
                visible: !root.waMode && root.sheet !== null && (root.email || root.sheet.hasChallenge)
                text: root.sheet !== null && root.sheet.hasChallenge ? "Verifikasi" : "Kirim kode"
                busy: root.sheet !== null && root.sheet.busy
                enabled: root.sheet !== null && !root.sheet.busy
                onClicked: root.sheet.hasChallenge ? root.sheet.verify() : root.sheet.request()
            }
            KitButton {
                objectName: "otpStartWa"
                Layout.fillWidth: true
                visible: !root.waMode && !root.email && root.sheet !== null && !root.sheet.hasChallenge
                buttonHeight: Theme.sizeWaButton
                text: "Verifikasi lewat WhatsApp"
                fill: Theme.whatsApp
                ink: Theme.textOnWhatsApp
                glyph: Theme.iconChat
                enabled: root.sheet !== null && !root.sheet.busy
                onClicked: root.sheet.startWa()
            }
            // A text button; while the request runs its spinner stands in its place.
            Item {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: sendCodeInstead.implicitWidth
                implicitHeight: sendCodeInstead.implicitHeight
                visible: !root.waMode && !root.email && root.sheet !== null && !root.sheet.hasChallenge

                TextLinkButton {
                    id: sendCodeInstead

                    objectName: "otpSendCodeInstead"
                    anchors.fill: parent
                    opacity: root.sheet !== null && root.sheet.busy ? 0 : 1
                    text: "Kirimi saya kode OTP saja"
                    enabled: root.sheet !== null && !root.sheet.busy
                    onClicked: root.sheet.request()
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: Theme.sizeSpinnerSmall
                    height: width
                    padding: 0
                    visible: root.sheet !== null && root.sheet.busy
                    running: visible
                }
            }
            TextLinkButton {
                objectName: "otpChangeDestination"
                Layout.alignment: Qt.AlignHCenter
                visible: !root.waMode && root.sheet !== null && root.sheet.hasChallenge
                enabled: root.sheet !== null && !root.sheet.busy
                text: "Ubah tujuan / kirim ulang"
                onClicked: root.sheet.changeDestination()
            }
        }
    }
}
