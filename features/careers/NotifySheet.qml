import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// Telling the candidate with an official template, by e-mail or through WhatsApp.
VeltoSheet {
    id: root

    function openFor(id: string, stage: string) {
        notice.applicantId = id;
        notice.stage = stage;
        notice.start();
        root.open();
    }

    parent: Overlay.overlay
    // Opens most of the way up; its heading drags it to nearly the whole window.
    openFraction: 0.8
    title: "Kirim kabar ke kandidat"

    NotifySheetState {
        id: notice

        onSent: root.close()
    }
    ColumnLayout {
        width: root.width
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: "Templat resmi Careers (bisa diubah di Pengaturan web). Variabel diisi otomatis."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.muted
        }
        ChipChoice {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            options: notice.templates.map(t => ({
                            "value": t.key,
                            "label": t.label
                        }))
            value: notice.chosen
            onSelected: value => notice.choose(value)
        }
        ErrorNote {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: notice.error !== ""
            error: notice.error
            canRetry: true
            onRetry: notice.loadPreview()
        }
        SoftCard {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            visible: notice.error === ""
            implicitHeight: preview.implicitHeight + 2 * Theme.spaceM

            ColumnLayout {
                id: preview

                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM

                SkeletonList {
                    Layout.fillWidth: true
                    visible: !notice.hasPreview
                    rowCount: 1
                    Accessible.name: "Memuat pratinjau"
                }
                Label {
                    Layout.fillWidth: true
                    visible: notice.hasPreview
                    text: notice.subject
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.titleSmall
                    color: VeltoColors.text
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.topMargin: Theme.spaceXs
                    Layout.bottomMargin: Theme.spaceXs
                    visible: notice.hasPreview
                    implicitHeight: Theme.sizeHairline
                    color: VeltoColors.lineSoft
                }
                TextEdit {
                    Layout.fillWidth: true
                    visible: notice.hasPreview
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    text: notice.body
                    textFormat: TextEdit.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.text
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL

            KitButton {
                objectName: "notifyWhatsApp"
                Layout.fillWidth: true
                enabled: notice.canWhatsApp
                text: "WhatsApp"
                glyph: "chat"
                iconTone: VeltoColors.ok
                onClicked: notice.send("whatsapp")
            }
            AccentButton {
                objectName: "notifyEmail"
                Layout.fillWidth: true
                hasAction: notice.canEmail
                busy: notice.sending
                text: "Kirim email"
                glyph: "mail"
                onClicked: notice.send("email")
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            visible: !notice.emailEnabled
            text: "Email nonaktif: SMTP Careers belum dikonfigurasi. Gunakan WhatsApp."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.warn
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceL
            text: "WhatsApp membuka aplikasi dengan pesan terisi — Anda tetap menekan Kirim sendiri."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
}
