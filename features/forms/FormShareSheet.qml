import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// "Bagikan formulir": who can fill it, the link as a QR code and as text, copy and share.
VeltoSheet {
    id: root

    property bool isPublic: false
    property string formTitle
    property string link

    function show(isPublic: bool, title: string, link: string) {
        root.isPublic = isPublic;
        root.formTitle = title;
        root.link = link;
        root.open();
    }

    objectName: "formShareSheet"

    FormShareState {
        id: share

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
    }
    ColumnLayout {
        width: root.width
        spacing: Theme.spaceM

        Label {
            Layout.leftMargin: Theme.spaceL
            text: "Bagikan formulir"
            font: Theme.titleLarge
            color: VeltoColors.text
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: share.note(root.isPublic)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: FormsLook.shareQrSize + 2 * Theme.spaceM
            implicitHeight: FormsLook.shareQrSize + 2 * Theme.spaceM
            radius: Theme.radiusControl
            color: FormsLook.white
            border.width: 1
            border.color: VeltoColors.line

            QrCode {
                objectName: "shareQr"
                anchors.centerIn: parent
                width: FormsLook.shareQrSize
                height: FormsLook.shareQrSize
                text: root.link
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL

            TextEdit {
                objectName: "shareLink"
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                text: root.link
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.WrapAnywhere
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
            IconToolButton {
                objectName: "shareCopy"
                glyph: Theme.iconCopy
                tooltip: "Salin tautan"
                onClicked: share.copy(root.link)
            }
        }
        KitButton {
            Layout.fillWidth: true
            Layout.margins: Theme.spaceL
            text: "Bagikan…"
            glyph: Theme.iconShare
            onClicked: share.share(root.formTitle, root.link)
        }
    }
}
