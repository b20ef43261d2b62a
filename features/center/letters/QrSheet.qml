import QtQuick
import QtQuick.Controls
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The enlarged QR code of a verification code with its address and a share button.
VeltoSheet {
    id: root

    property string code
    property string url
    property string subject

    function show(heading: string, code: string, url: string) {
        root.title = heading;
        root.code = code;
        root.url = url;
        root.open();
    }

    Column {
        width: parent ? parent.width : 0
        spacing: Theme.spaceM

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Theme.sizeQr
            height: Theme.sizeQr
            color: Theme.qrGround
            Accessible.role: Accessible.Graphic
            Accessible.name: "QR verifikasi " + root.code

            QrCode {
                anchors.fill: parent
                anchors.margins: Theme.spaceS
                text: root.url
            }
        }
        TextEdit {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.code
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            font: Theme.codeLarge
            color: VeltoColors.text
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.url
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
            wrapMode: Text.WrapAnywhere
        }
        AccentButton {
            width: parent.width
            text: "Bagikan tautan verifikasi"
            glyph: Theme.iconShare
            onClicked: LettersUi.shareVerification(root.code, root.subject, root.url)
        }
    }
}
