import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// "Verifikasi keaslian": the public verification code of a finalised letter with its QR code.
CardSection {
    id: root

    required property var verification
    required property string subject

    signal qrRequested
    signal copied

    objectName: "verificationCard"
    title: "Verifikasi keaslian"

    RowLayout {
        width: parent.width
        spacing: Theme.spaceM

        // A button, so that the keyboard reaches it too (Tab, then Space or Enter).
        AbstractButton {
            id: qrTile

            objectName: "verificationQr"
            Layout.alignment: Qt.AlignTop // qmllint disable
            // 96 px across.
            Layout.preferredWidth: Theme.sizeQr * 0.75
            Layout.preferredHeight: Theme.sizeQr * 0.75
            padding: Theme.spaceXs
            hoverEnabled: true
            Accessible.name: "QR verifikasi, ketuk untuk memperbesar"
            Keys.onReturnPressed: event => UiKit.pressFromKeys(qrTile, event)
            Keys.onEnterPressed: event => UiKit.pressFromKeys(qrTile, event)
            onClicked: root.qrRequested()

            background: Rectangle {
                color: Theme.qrGround
                border.width: 1
                border.color: VeltoColors.line
            }
            contentItem: QrCode {
                text: root.verification.url
            }

            HoverHandler {
                cursorShape: Qt.PointingHandCursor // qmllint disable
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceXxs

            Label {
                text: "Kode dokumen"
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
            }
            AbstractButton {
                id: code

                objectName: "verificationCodeButton"
                Layout.fillWidth: true
                hoverEnabled: true
                Accessible.name: root.verification.code
                Accessible.description: "Ketuk untuk menyalin"
                Keys.onReturnPressed: event => UiKit.pressFromKeys(code, event)
                Keys.onEnterPressed: event => UiKit.pressFromKeys(code, event)
                onClicked: {
                    LettersUi.copyText(root.verification.code);
                    root.copied();
                }

                contentItem: Label {
                    objectName: "verificationCode"
                    text: root.verification.code
                    textFormat: Text.PlainText
                    font: Theme.tabular(Theme.codeLarge)
                    wrapMode: Text.WrapAnywhere
                    color: VeltoColors.text
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor // qmllint disable
                }
            }
            Label {
                Layout.fillWidth: true
                text: "Siapa pun dapat memindai QR ini atau membuka tautan untuk memastikan dokumen asli dan tidak diubah."
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
    }
    // Clear of the larger QR tile above it.
    Item {
        width: parent.width
        height: Theme.spaceM
    }
    RowLayout {
        width: parent.width
        spacing: Theme.spaceS

        KitButton {
            Layout.fillWidth: true
            text: "Bagikan tautan verifikasi"
            glyph: Theme.iconShare
            fill: VeltoColors.paper2
            onClicked: LettersUi.shareVerification(root.verification.code, root.subject, root.verification.url)
        }
        RoundIconButton {
            glyph: Theme.iconOpenExternal
            tooltip: "Buka halaman verifikasi"
            Accessible.name: "Buka halaman verifikasi"
            onClicked: LettersUi.openExternal(root.verification.url)
        }
    }
}
