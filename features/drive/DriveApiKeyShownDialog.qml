import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// A new API key, shown this once: a tap outside does not close it; "Salin" copies the key and
// leaves it open, "Selesai" closes it and the list loads again.
KitDialog {
    id: shown

    required property DriveApiKeysState keys
    property string key

    objectName: "driveApiKeyShown"
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceL : 400, Theme.sizeSheetWidth)
    modal: true
    closePolicy: Popup.NoAutoClose
    title: "Simpan key ini sekarang"
    onClosed: {
        shown.key = "";
        shown.keys.load();
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        Label {
            text: "Key hanya ditampilkan sekali."
            textFormat: Text.PlainText
            font: Theme.listTitle
            color: VeltoColors.warn
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: keyText.implicitHeight + 2 * Theme.spaceM
            radius: 10
            color: VeltoColors.paper2

            TextEdit {
                id: keyText

                objectName: "driveApiKeyText"
                x: Theme.spaceM
                y: Theme.spaceM
                width: parent.width - 2 * Theme.spaceM
                text: shown.key
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: Text.WrapAnywhere
                font: Theme.listTitle
                color: VeltoColors.text
                selectionColor: VeltoColors.infoSoft
                selectedTextColor: VeltoColors.text
            }
        }
    }
    // The kit footer's box: the style's own draws a square ground over the dialog's rounded
    // corners and sets the buttons against its bottom edge.
    footer: DialogButtonBox {
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        bottomPadding: Theme.spaceL
        background: null

        TextLinkButton {
            text: "Salin"
            onClicked: shown.keys.copyKey(shown.key)
        }
        KitButton {
            text: "Selesai"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: shown.close()
        }
    }
}
