import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The recognised text of the scan, to copy or share.
VeltoSheet {
    id: root

    property string text
    readonly property bool hasText: root.text.trim().length > 0

    signal copyRequested(string text)
    signal shareRequested(string text)

    function show(text: string) {
        root.text = text;
        root.open();
    }

    objectName: "scanTextSheet"

    ColumnLayout {
        objectName: "scanTextColumn"
        width: root.width
        height: (root.parent ? root.parent.height : 600) * 0.8 - Theme.spaceXxl
        spacing: Theme.spaceS

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL

            Column {
                Layout.fillWidth: true

                Label {
                    text: "Teks hasil OCR"
                    font: Theme.titleMedium
                    color: VeltoColors.text
                }
                Label {
                    objectName: "scanTextCount"
                    text: root.hasText ? root.text.length + " karakter · Indonesia & Inggris" : "Tidak ada teks yang dikenali"
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                }
            }
            KitButton {
                objectName: "scanTextCopy"
                enabled: root.hasText
                text: "Salin"
                onClicked: root.copyRequested(root.text)
            }
            KitButton {
                objectName: "scanTextShare"
                enabled: root.hasText
                text: "Bagikan"
                onClicked: root.shareRequested(root.text)
            }
        }
        Rectangle {
            Layout.fillWidth: true
            height: 1
            color: VeltoColors.line
        }
        FieldScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            // The text wraps at the view's width: sized by the wrapped text instead, the view and
            // the text would each wait for the other.
            contentWidth: availableWidth

            TextArea {
                objectName: "scanTextBody"
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: root.hasText ? root.text : "Coba filter \"Hitam-putih\" atau foto ulang dengan cahaya lebih terang."
                font: Theme.bodyMedium
                color: VeltoColors.text
            }
        }
    }
}
