pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The confirmation by the six-digit signing PIN or the account password, right before a request.
VeltoSheet {
    id: root

    property ReauthSheetState sheet: null

    function show(state: ReauthSheetState) {
        root.sheet = state;
        root.sheet.reducedMotion = Theme.motionReduced;
        password.text = "";
        root.open();
        if (!root.sheet.pinMode)
            password.forceActiveFocus();
        else
            pad.forceActiveFocus();
    }

    objectName: "reauthSheet"
    onFinished: {
        if (root.sheet)
            root.sheet.dismiss();
    }

    Connections { // qmllint disable
        target: root.sheet // qmllint disable
        function onClosed() {
            root.close();
        }
        function onShake() {
            shake.restart();
        }
    }
    ColumnLayout {
        width: parent ? parent.width - 2 * Theme.spaceXxl : 0
        x: Theme.spaceXxl
        spacing: Theme.spaceM

        Rectangle {
            Layout.alignment: Qt.AlignHCenter // qmllint disable
            Layout.preferredWidth: Theme.sizeRowIcon * 1.3
            Layout.preferredHeight: Theme.sizeRowIcon * 1.3
            radius: Theme.radiusNote
            color: VeltoColors.infoSoft
            Accessible.ignored: true

            KitIcon {
                anchors.centerIn: parent
                glyph: Theme.iconLock
                tone: VeltoColors.info
            }
        }
        Label {
            objectName: "reauthTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.sheet ? root.sheet.title : ""
            textFormat: Text.PlainText
            font: Theme.titleLarge
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.sheet ? root.sheet.subtitle : ""
            textFormat: Text.PlainText
            font: Theme.bodySmall
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        ReauthPinPad {
            id: pad

            visible: root.sheet !== null && root.sheet.pinMode
            Layout.fillWidth: true
            sheet: root.sheet
            // Back from the password, the keyboard goes to the keypad again.
            onVisibleChanged: {
                if (pad.visible && root.opened)
                    pad.forceActiveFocus();
            }

            SequentialAnimation on shift {
                id: shake

                running: false

                NumberAnimation {
                    from: 0
                    to: 1
                    duration: Theme.motionSlow
                }
                PropertyAction {
                    value: 0
                }
            }
        }
        ColumnLayout {
            visible: root.sheet !== null && !root.sheet.pinMode
            Layout.fillWidth: true
            spacing: Theme.spaceS

            KitTextField {
                id: password

                objectName: "reauthPassword"
                Layout.fillWidth: true
                label: "Kata sandi akun"
                color: VeltoColors.text
                echoMode: root.sheet && root.sheet.passwordHidden ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                enabled: root.sheet !== null && !root.sheet.busy
                onAccepted: root.sheet.submitPassword(password.text)
            }
            Label {
                visible: root.sheet !== null && root.sheet.error.length > 0
                text: root.sheet ? root.sheet.error : ""
                textFormat: Text.PlainText
                font: Theme.errorText
                color: VeltoColors.bad
            }
            TextLinkButton {
                text: root.sheet && root.sheet.passwordHidden ? "Tampilkan kata sandi" : "Sembunyikan kata sandi"
                onClicked: root.sheet.togglePasswordHidden()
            }
            AccentButton {
                objectName: "reauthConfirm"
                Layout.fillWidth: true
                text: "Konfirmasi"
                busy: root.sheet !== null && root.sheet.busy
                enabled: root.sheet !== null && !root.sheet.busy
                onClicked: root.sheet.confirmPassword(password.text)
            }
            TextLinkButton {
                visible: root.sheet !== null && root.sheet.hasPin
                Layout.alignment: Qt.AlignHCenter // qmllint disable
                text: "Gunakan PIN"
                enabled: root.sheet !== null && !root.sheet.busy
                onClicked: root.sheet.usePin()
            }
            Label {
                visible: root.sheet !== null && !root.sheet.hasPin
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Tip: buat PIN tanda tangan di Pengaturan TTE agar konfirmasi lebih cepat."
                textFormat: Text.PlainText
                font: Theme.caption
                color: VeltoColors.muted
                wrapMode: Text.Wrap
            }
        }
        Item {
            Layout.preferredHeight: Theme.spaceL
        }
    }
}
