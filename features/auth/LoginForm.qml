pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core

// The form card of the login screen: the mode switch, the fields, the error, the primary button
// and the other ways in.
Pane {
    id: root

    required property LoginScreenState screenState
    readonly property bool othersEnabled: !root.screenState.busy && !root.screenState.browserWait

    objectName: "loginForm"
    padding: 20

    background: Rectangle {
        color: VeltoColors.surface
        radius: 20
        border.width: VeltoColors.isDark ? 1 : 0
        border.color: VeltoColors.line
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            Button {
                objectName: "loginMode0"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumHeight: 44
                text: "Kode OTP"
                font.bold: true
                flat: root.screenState.mode !== 0
                highlighted: root.screenState.mode === 0
                Accessible.name: "Masuk dengan Kode OTP"
                Accessible.checked: root.screenState.mode === 0
                onClicked: root.screenState.setMode(0)
            }
            Button {
                objectName: "loginMode1"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumHeight: 44
                text: "Kata sandi"
                font.bold: true
                flat: root.screenState.mode !== 1
                highlighted: root.screenState.mode === 1
                Accessible.name: "Masuk dengan Kata sandi"
                Accessible.checked: root.screenState.mode === 1
                onClicked: root.screenState.setMode(1)
            }
        }

        TextField {
            id: identifierField

            objectName: "loginIdentifier"
            Layout.fillWidth: true
            placeholderText: root.screenState.identifierLabel
            text: root.screenState.identifier
            enabled: root.screenState.identifierEnabled
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText // qmllint disable
            onTextEdited: root.screenState.identifier = identifierField.text
            onAccepted: {
                if (root.screenState.mode === 1)
                    passwordField.forceActiveFocus();
                else
                    root.screenState.identifierSubmitted();
            }
        }

        RowLayout {
            Layout.fillWidth: true
            visible: root.screenState.mode === 1

            TextField {
                id: passwordField

                objectName: "loginPassword"
                Layout.fillWidth: true
                placeholderText: "Kata sandi"
                text: root.screenState.password
                echoMode: root.screenState.obscure ? TextInput.Password : TextInput.Normal
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData // qmllint disable
                onTextEdited: root.screenState.password = passwordField.text
                onAccepted: root.screenState.primary()
            }
            ToolButton {
                objectName: "loginObscure"
                text: root.screenState.obscure ? "👁" : "🙈"
                ToolTip.visible: hovered
                ToolTip.text: root.screenState.obscure ? "Tampilkan kata sandi" : "Sembunyikan kata sandi"
                onClicked: root.screenState.toggleObscure()
            }
        }

        Button {
            objectName: "loginForgot"
            Layout.alignment: Qt.AlignRight // qmllint disable
            visible: root.screenState.mode === 1
            flat: true
            text: "Lupa kata sandi?"
            enabled: !root.screenState.busy
            onClicked: root.screenState.forgot()
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.screenState.mode === 0 && root.screenState.hasChallenge
            spacing: 8

            Label {
                objectName: "loginCodeSent"
                Layout.fillWidth: true
                text: root.screenState.codeSentText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: VeltoColors.text
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            TextField {
                id: codeField

                objectName: "loginCode"
                Layout.fillWidth: true
                placeholderText: "Kode verifikasi 6 digit"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 22
                font.bold: true
                font.letterSpacing: 6
                text: root.screenState.code
                inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
                onTextEdited: {
                    root.screenState.code = codeField.text;
                    codeField.text = root.screenState.code;
                }
                onAccepted: root.screenState.primary()
                onVisibleChanged: {
                    if (codeField.visible)
                        codeField.forceActiveFocus();
                }

                function takeFocus() {
                    codeField.forceActiveFocus();
                }

                Component.onCompleted: root.screenState.codeFocusWanted.connect(codeField.takeFocus)
                Component.onDestruction: {
                    if (root.screenState)
                        root.screenState.codeFocusWanted.disconnect(codeField.takeFocus);
                }
            }

            RowLayout {
                Layout.fillWidth: true

                Button {
                    objectName: "loginChange"
                    flat: true
                    text: "Ganti email/nomor"
                    enabled: !root.screenState.busy
                    onClicked: root.screenState.changeIdentifier()
                }
                Item {
                    Layout.fillWidth: true
                }
                Button {
                    objectName: "loginResend"
                    flat: true
                    text: root.screenState.resendText
                    enabled: root.screenState.resendEnabled
                    onClicked: root.screenState.resend()
                }
            }
        }

        Label {
            objectName: "loginError"
            Layout.fillWidth: true
            visible: root.screenState.shownError !== ""
            text: root.screenState.shownError
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: VeltoColors.bad
        }

        Button {
            objectName: "loginPrimary"
            Layout.fillWidth: true
            highlighted: true
            text: root.screenState.primaryText
            enabled: !root.screenState.busy
            onClicked: root.screenState.primary()

            BusyIndicator {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                running: root.screenState.busy
                visible: running
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Accessible.ignored: true

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: VeltoColors.line
            }
            Label {
                text: "atau"
                color: VeltoColors.muted
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: VeltoColors.line
            }
        }

        Button {
            objectName: "loginWhatsApp"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            text: "Masuk lewat WhatsApp"
            enabled: root.othersEnabled
            palette.button: "#1F8F4E"
            palette.buttonText: "white"
            onClicked: root.screenState.waLogin()
        }

        Button {
            objectName: "loginGoogle"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            text: "Lanjutkan dengan Google"
            flat: true
            enabled: root.othersEnabled
            onClicked: root.screenState.signInWithGoogle()

            Label {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.screenState.browserWait
                text: "G"
                color: "#4285F4"
                font.bold: true
                Accessible.ignored: true
            }
            BusyIndicator {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                running: root.screenState.browserWait
                visible: running
            }
        }

        Button {
            objectName: "loginCancelBrowser"
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            visible: root.screenState.browserWait
            flat: true
            text: "Batalkan"
            onClicked: root.screenState.cancelBrowserSignIn()
        }

        Button {
            objectName: "loginPasskey"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            text: "Masuk lewat VELTO ID (passkey)"
            flat: true
            enabled: root.othersEnabled
            onClicked: root.screenState.signInWithPasskey()
        }
    }
}
