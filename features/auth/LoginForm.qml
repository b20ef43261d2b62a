pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Auth
import Velto.Core
import Velto.Widgets

// The form card of the login screen: the mode switch, the fields, the error, the primary button
// and the other ways in.
Pane {
    id: root

    required property LoginScreenState screenState
    readonly property bool othersEnabled: !root.screenState.busy && !root.screenState.browserWait

    objectName: "loginForm"
    padding: Theme.spaceXl

    background: Rectangle {
        color: VeltoColors.surface
        radius: Theme.radiusPanel
        border.width: VeltoColors.isDark ? Theme.sizeHairline : 0
        border.color: VeltoColors.line

        // The soft shadow under the card.
        Rectangle {
            z: -1
            anchors.fill: parent
            anchors.topMargin: Theme.spaceXs
            anchors.bottomMargin: -Theme.spaceXs
            radius: parent.radius
            color: Theme.shadowSoft
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        LoginModeSwitch {
            Layout.fillWidth: true
            screenState: root.screenState
        }

        LoginField {
            id: identifierField

            Layout.fillWidth: true
            fieldName: "loginIdentifier"
            label: root.screenState.identifierLabel
            icon: Theme.iconPerson
            text: root.screenState.identifier
            fieldEnabled: root.screenState.identifierEnabled
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText // qmllint disable
            onTextEdited: root.screenState.identifier = identifierField.text
            onAccepted: {
                if (root.screenState.mode === LoginScreenState.Password)
                    passwordField.focusField();
                else
                    root.screenState.identifierSubmitted();
            }
        }

        LoginField {
            id: passwordField

            Layout.fillWidth: true
            visible: root.screenState.mode === LoginScreenState.Password
            fieldName: "loginPassword"
            label: "Kata sandi"
            icon: Theme.iconLock
            text: root.screenState.password
            echoMode: root.screenState.obscure ? TextInput.Password : TextInput.Normal
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData // qmllint disable
            onTextEdited: root.screenState.password = passwordField.text
            onAccepted: root.screenState.primary()

            IconToolButton {
                objectName: "loginObscure"
                glyph: root.screenState.obscure ? Theme.iconVisible : Theme.iconHidden
                iconSize: Theme.sizeIconSmall
                tone: VeltoColors.muted
                tooltip: root.screenState.obscure ? "Tampilkan kata sandi" : "Sembunyikan kata sandi"
                onClicked: root.screenState.toggleObscure()
            }
        }

        TextLinkButton {
            objectName: "loginForgot"
            Layout.alignment: Qt.AlignRight // qmllint disable
            visible: root.screenState.mode === LoginScreenState.Password
            text: "Lupa kata sandi?"
            enabled: !root.screenState.busy
            onClicked: root.screenState.forgot()
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: root.screenState.mode === LoginScreenState.Code && root.screenState.hasChallenge
            spacing: Theme.spaceS

            Label {
                objectName: "loginCodeSent"
                Layout.fillWidth: true
                text: root.screenState.codeSentText
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: VeltoColors.muted
                font: Theme.bodySmall
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            LoginField {
                id: codeField

                Layout.fillWidth: true
                fieldName: "loginCode"
                label: "Kode verifikasi 6 digit"
                hint: "••••••"
                fieldAlignment: Text.AlignHCenter
                fieldFont: Theme.code
                text: root.screenState.code
                inputMethodHints: Qt.ImhDigitsOnly // qmllint disable
                onTextEdited: {
                    root.screenState.code = codeField.text;
                    codeField.text = root.screenState.code;
                }
                onAccepted: root.screenState.primary()
                onVisibleChanged: {
                    if (codeField.visible)
                        codeField.focusField();
                }
                // A wrong code gives the field the focus back.
                Component.onCompleted: root.screenState.codeFocusWanted.connect(codeField.focusField)
                Component.onDestruction: {
                    if (root.screenState)
                        root.screenState.codeFocusWanted.disconnect(codeField.focusField);
                }
            }

            RowLayout {
                Layout.fillWidth: true

                TextLinkButton {
                    objectName: "loginChange"
                    text: "Ganti email/nomor"
                    enabled: !root.screenState.busy
                    onClicked: root.screenState.changeIdentifier()
                }
                Item {
                    Layout.fillWidth: true
                }
                TextLinkButton {
                    objectName: "loginResend"
                    text: root.screenState.resendText
                    enabled: root.screenState.resendEnabled
                    onClicked: root.screenState.resend()
                }
            }
        }

        ErrorNote {
            objectName: "loginError"
            Layout.fillWidth: true
            visible: root.screenState.shownError !== ""
            error: root.screenState.shownError
        }

        AccentButton {
            objectName: "loginPrimary"
            text: root.screenState.primaryText
            glyph: root.screenState.mode === LoginScreenState.Password ? Theme.iconLogin : root.screenState.hasChallenge ? Theme.iconVerified : Theme.iconSend
            busy: root.screenState.busy
            onClicked: root.screenState.primary()
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM
            Accessible.ignored: true

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.sizeHairline
                color: VeltoColors.line
            }
            Label {
                text: "atau"
                color: VeltoColors.faint
                font: Theme.labelMedium
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.sizeHairline
                color: VeltoColors.line
            }
        }

        KitButton {
            objectName: "loginWhatsApp"
            Layout.fillWidth: true
            text: "Masuk lewat WhatsApp"
            fill: Theme.whatsApp
            ink: Theme.textOnWhatsApp
            glyph: Theme.iconChat
            enabled: root.othersEnabled
            onClicked: root.screenState.waLogin()
        }

        KitButton {
            objectName: "loginGoogle"
            Layout.fillWidth: true
            text: "Lanjutkan dengan Google"
            mark: "G"
            busy: root.screenState.browserWait
            enabled: root.othersEnabled
            onClicked: root.screenState.signInWithGoogle()
        }

        TextLinkButton {
            objectName: "loginCancelBrowser"
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            visible: root.screenState.browserWait
            text: "Batalkan"
            onClicked: root.screenState.cancelBrowserSignIn()
        }

        KitButton {
            objectName: "loginPasskey"
            Layout.fillWidth: true
            text: "Masuk lewat VELTO ID (passkey)"
            glyph: Theme.iconFingerprint
            enabled: root.othersEnabled
            onClicked: root.screenState.signInWithPasskey()
        }
    }
}
