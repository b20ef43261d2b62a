import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Wa
import Velto.Core
import Velto.Widgets

// The quick send tab: a number typed or taken from the employee directory, a message, and
// "Kirim sekarang", which puts it in the company session's send queue.
Item {
    id: root

    signal toast(string message, bool bad)

    WaSendTabState {
        id: send

        objectName: "waSendState"
        onToast: (message, bad) => root.toast(message, bad)
    }
    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight + 2 * Theme.spaceXl
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: body

            x: Math.max(Theme.spaceL, (parent.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceXl
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceM

            Label {
                text: "Nomor tujuan"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.floatingLabel
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                KitTextField {
                    id: phone

                    objectName: "waSendPhone"
                    Layout.fillWidth: true
                    color: VeltoColors.text
                    // The caption above stays as the field's name, so the empty field shows the
                    // number's expected form rather than its name a second time.
                    hint: "6281234567890"
                    Accessible.name: "Nomor tujuan"
                    Accessible.description: "6281234567890"
                    inputMethodHints: Qt.ImhDialableCharactersOnly // qmllint disable
                    selectByMouse: true
                    text: send.phone
                    onTextEdited: send.phone = phone.text
                    onAccepted: message.forceActiveFocus()
                }
                IconToolButton {
                    objectName: "waSendDirectory"
                    glyph: "contacts"
                    tooltip: "Dari direktori karyawan"
                    onClicked: {
                        directory.picker = send.directory();
                        directory.open();
                    }
                }
            }
            Label {
                text: "Pesan"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.floatingLabel
            }
            TextArea {
                id: message

                objectName: "waSendMessage"
                Layout.fillWidth: true
                Layout.minimumHeight: 6 * message.font.pixelSize * 1.6
                Layout.maximumHeight: 14 * message.font.pixelSize * 1.6
                color: VeltoColors.text
                placeholderTextColor: VeltoColors.faint
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                inputMethodHints: Qt.ImhMultiLine // qmllint disable
                Accessible.name: "Pesan"
                onTextChanged: send.message = message.text

                // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
                // qmllint disable
                Connections {
                    // The state empties the message after a send.
                    function onChanged() {
                        if (send.message !== message.text)
                            message.text = send.message;
                    }

                    target: send
                }
                // qmllint enable
            }
            Label {
                Layout.fillWidth: true
                text: "Pesan dikirim lewat sesi WhatsApp perusahaan dengan jeda acak sesuai konfigurasi untuk menghindari pemblokiran."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
            AccentButton {
                objectName: "waSendButton"
                Layout.fillWidth: true
                Layout.topMargin: Theme.spaceS
                glyph: "send"
                text: send.busy ? "" : "Kirim sekarang"
                busy: send.busy
                enabled: !send.busy
                Accessible.name: "Kirim sekarang"
                onClicked: send.send()
            }
        }
    }
    SearchPickerSheet {
        id: directory

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                send.choose(value);
        }
    }
}
