import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the loaded page's members.
// qmllint disable

// Connecting a mailbox: e-mail, mailbox password, label and, folded away, the server names; one
// button tests the IMAP and SMTP logins on the server and connects in the same step.
VeltoSheet {
    id: sheet

    // A mailbox was connected: "Selesai" pressed, or the sheet closed another way after the test
    // connected it (the server holds it already, so the list must show it).
    signal connected

    function openWith(defaults: var) {
        body.active = false;
        body.active = true;
        body.item.connect.defaults = defaults;
        sheet.open();
    }

    objectName: "mailConnectSheet"
    onFinished: value => {
        if (value === true || (body.item?.done ?? false))
            sheet.connected();
        // The typed password goes with the page.
        body.active = false;
    }

    Loader {
        id: body

        width: parent.width
        active: false

        sourceComponent: ColumnLayout {
            id: page

            readonly property MailConnectState connect: connectState
            readonly property bool testing: connectState.testState === "testing"
            readonly property bool done: connectState.testState === "ok"

            spacing: Theme.spaceM

            MailConnectState {
                id: connectState

                objectName: "mailConnectState"
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: "Hubungkan email VELTO"
                textFormat: Text.PlainText
                color: VeltoColors.text
                font: Theme.titleLarge
                Accessible.role: Accessible.Heading
            }
            Label {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                text: connectState.hint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            MailPrivacyNote {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
            }
            ColumnLayout {
                visible: !page.done
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                spacing: Theme.spaceS

                KitTextField {
                    id: emailField

                    objectName: "connectEmail"
                    Layout.fillWidth: true
                    enabled: !page.testing
                    label: "Alamat email"
                    glyph: "alternate_email"
                    hint: "nama@perusahaan.co.id"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
                    text: connectState.email
                    onTextEdited: connectState.email = text
                    onAccepted: passwordField.forceActiveFocus()
                }
                KitTextField {
                    id: passwordField

                    property bool obscure: true

                    objectName: "connectPassword"
                    Layout.fillWidth: true
                    enabled: !page.testing
                    label: "Kata sandi email"
                    glyph: "key"
                    actionGlyph: passwordField.obscure ? "visibility" : "visibility_off"
                    actionTip: passwordField.obscure ? "Tampilkan kata sandi" : "Sembunyikan kata sandi"
                    echoMode: obscure ? TextInput.Password : TextInput.Normal
                    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
                    text: connectState.password
                    onTextEdited: connectState.password = text
                    onAccepted: labelField.forceActiveFocus()
                    onActionClicked: passwordField.obscure = !passwordField.obscure
                }
                KitTextField {
                    id: labelField

                    objectName: "connectLabel"
                    Layout.fillWidth: true
                    enabled: !page.testing
                    label: "Label (opsional)"
                    glyph: "label"
                    hint: "mis. Email kantor"
                    text: connectState.label
                    onTextEdited: connectState.label = text
                    onAccepted: connectState.submit()
                }
                TextLinkButton {
                    objectName: "connectAdvanced"
                    enabled: !page.testing
                    text: "Pengaturan server (lanjutan)"
                    glyph: connectState.advanced ? "expand_less" : "expand_more"
                    onClicked: connectState.advanced = !connectState.advanced
                }
                KitTextField {
                    visible: connectState.advanced
                    Layout.fillWidth: true
                    enabled: !page.testing
                    label: "Server IMAP (port 993, TLS)"
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
                    text: connectState.imapHost
                    onTextEdited: connectState.imapHost = text
                }
                KitTextField {
                    visible: connectState.advanced
                    Layout.fillWidth: true
                    enabled: !page.testing
                    label: "Server SMTP (port 465, TLS)"
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoPredictiveText
                    text: connectState.smtpHost
                    onTextEdited: connectState.smtpHost = text
                    onAccepted: connectState.submit()
                }
                Label {
                    visible: page.testing
                    Layout.fillWidth: true
                    text: "Menguji login IMAP & SMTP… biasanya beberapa detik."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.muted
                    font: Theme.caption
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
            }
            // The result of the test, failure under the form or success in its place.
            Rectangle {
                objectName: "connectResult"
                visible: page.done || (connectState.testState === "failed" && connectState.errorText.length > 0)
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                implicitHeight: result.implicitHeight + Theme.spaceM * 2
                radius: Theme.radiusControl
                color: page.done ? VeltoColors.okSoft : VeltoColors.badSoft
                Accessible.role: Accessible.AlertMessage
                Accessible.name: resultTitle.text

                // A positioner, not a layout: on Qt 6.4 a layout whose repeated items change as
                // it first lays out (the box shows and its lines change in one step) can keep an
                // item it already destroyed and crash on its next arrangement.
                Column {
                    id: result

                    x: Theme.spaceM
                    y: Theme.spaceM
                    width: parent.width - Theme.spaceM * 2
                    spacing: Theme.spaceXs

                    Row {
                        spacing: Theme.spaceS

                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: page.done ? "check_circle" : "error"
                            size: 20
                            tone: page.done ? VeltoColors.ok : VeltoColors.bad
                        }
                        Label {
                            id: resultTitle

                            objectName: "connectResultTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: page.done ? "Berhasil terhubung" : "Belum bisa terhubung"
                            textFormat: Text.PlainText
                            color: page.done ? VeltoColors.ok : VeltoColors.bad
                            font: Theme.titleSmall
                        }
                    }
                    // A failure has one line: the error in its friendly form.
                    Label {
                        objectName: "connectResultLine"
                        visible: !page.done
                        width: result.width
                        text: UiKit.friendlyError(connectState.errorText)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                        font: Theme.caption
                    }
                    Repeater {
                        model: page.done ? connectState.okLines : []

                        delegate: Row {
                            id: line

                            required property string modelData
                            required property int index

                            spacing: Theme.spaceXs

                            KitIcon {
                                visible: line.index > 0
                                anchors.verticalCenter: parent.verticalCenter
                                glyph: "check"
                                size: 14
                                tone: VeltoColors.ok
                            }
                            Label {
                                objectName: "connectOkLine_" + line.index
                                width: result.width - Theme.spaceL
                                text: line.modelData
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: VeltoColors.text
                                font: Theme.caption
                            }
                        }
                    }
                }
            }
            KitButton {
                objectName: "connectSubmit"
                Layout.fillWidth: true
                Layout.leftMargin: Theme.spaceXl
                Layout.rightMargin: Theme.spaceXl
                Layout.bottomMargin: Theme.spaceXl
                text: page.done ? "Selesai" : (page.testing ? "Menguji…" : "Uji & hubungkan")
                glyph: page.done || page.testing ? "" : "verified"
                busy: page.testing
                enabled: !page.testing
                fill: Theme.primary
                ink: Theme.textOnPrimary
                onClicked: {
                    if (page.done)
                        sheet.closeWith(true);
                    else
                        connectState.submit();
                }
            }
        }
    }
}
