import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The new share link, shown once: the mail outcome, the address to copy and the ways to pass it
// on.
VeltoSheet {
    id: root

    required property DriveScreenState drive
    property var result: ({})

    function show(r) {
        root.result = r;
        root.open();
    }

    objectName: "driveShareResult"

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceM

        RowLayout {
            spacing: Theme.spaceS

            KitIcon {
                glyph: Theme.iconSuccess
                tone: VeltoColors.ok
            }
            Label {
                text: "Tautan dibuat"
                textFormat: Text.PlainText
                font: Theme.titleLarge
                color: VeltoColors.text
                Accessible.role: Accessible.Heading
            }
        }
        Label {
            visible: root.result.emailSent === true
            text: "Email terkirim."
            textFormat: Text.PlainText
            color: VeltoColors.ok
        }
        Label {
            Layout.fillWidth: true
            visible: (root.result.emailError ?? "") !== ""
            text: root.result.emailError ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.bad
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: urlRow.implicitHeight + 2 * Theme.spaceM
            radius: Theme.radiusControl
            color: VeltoColors.paper2

            RowLayout {
                id: urlRow

                anchors.fill: parent
                anchors.margins: Theme.spaceM

                TextEdit {
                    id: urlText

                    objectName: "shareUrl"
                    Layout.fillWidth: true
                    // A long address keeps to two lines; the whole of it is still selected
                    // and copied.
                    Layout.maximumHeight: 2 * urlLine.height
                    clip: true
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.WrapAnywhere
                    textFormat: TextEdit.PlainText
                    font: Theme.bodyMedium
                    text: (root.result.url ?? "") !== "" ? root.result.url : "Tautan siap di halaman \"Tautan dibagikan\"."
                    color: VeltoColors.text

                    FontMetrics {
                        id: urlLine

                        font: urlText.font
                    }
                }
                RoundIconButton {
                    visible: (root.result.url ?? "") !== ""
                    glyph: Theme.iconCopy
                    tooltip: "Salin tautan"
                    fill: Theme.transparent
                    onClicked: root.drive.copyText(root.result.url, "Tautan disalin")
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: "Simpan tautan ini — demi keamanan, alamatnya tidak ditampilkan lagi."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceL
            visible: (root.result.url ?? "") !== ""
            spacing: Theme.spaceS

            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: Theme.iconCopy
                label: "Salin"
                onClicked: root.drive.copyText(root.result.url, "Tautan disalin")
            }
            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "chat"
                label: "WhatsApp"
                onClicked: root.drive.openLink(root.result.whatsapp)
            }
            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "send"
                label: "Telegram"
                onClicked: root.drive.openLink(root.result.telegram)
            }
            QuickAction {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "more_horiz"
                label: "Lainnya"
                onClicked: root.drive.copyText(root.result.shareText, "Tautan disalin")
            }
        }
    }
}
