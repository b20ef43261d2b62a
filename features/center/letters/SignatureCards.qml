import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The cards "Tanda tangan default" and "PIN tanda tangan" over one signature profile.
ColumnLayout {
    id: root

    required property SignatureProfileState profile
    property string redrawLabel: "Gambar ulang"
    property string pinText: "PIN 6 digit untuk konfirmasi tanda tangan. Tanpa PIN, konfirmasi memakai kata sandi akun."
    // A small line under the PIN button (empty: none).
    property string pinFootnote
    property bool showHash: false
    property real frameHeight: Theme.sizeThumb * 0.75

    signal drawRequested
    signal pinRequested

    spacing: Theme.spaceM

    CardSection {
        Layout.fillWidth: true
        title: "Tanda tangan default"

        Item {
            width: parent.width
            height: Theme.spaceXs
        }
        SignatureFrame {
            width: parent.width
            path: root.profile.imagePath
            imageHeight: root.frameHeight
        }
        Item {
            width: parent.width
            height: Theme.spaceM
        }
        KitButton {
            objectName: "signatureDraw"
            width: parent.width
            buttonHeight: Theme.sizeOutlinedButton
            fill: VeltoColors.infoSoft
            ink: VeltoColors.info
            glyph: "gesture"
            text: root.profile.hasSignature ? root.redrawLabel : "Buat tanda tangan"
            enabled: !root.profile.busy
            onClicked: root.drawRequested()
        }
        Label {
            objectName: "signatureHash"
            visible: root.showHash && root.profile.hashLine.length > 0
            width: parent.width
            topPadding: Theme.spaceS
            text: root.profile.hashLine
            textFormat: Text.PlainText
            font: Theme.tabular(Theme.captionRegular)
            color: VeltoColors.muted
            elide: Text.ElideMiddle
        }
    }
    CardSection {
        Layout.fillWidth: true
        title: "PIN tanda tangan"

        Label {
            width: parent.width
            topPadding: Theme.spaceXs
            text: root.pinText
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.text
        }
        Item {
            width: parent.width
            height: Theme.spaceM
        }
        KitButton {
            objectName: "signaturePin"
            width: parent.width
            buttonHeight: Theme.sizeOutlinedButton
            glyph: "pin"
            text: root.profile.hasPin ? "Ganti PIN" : "Buat PIN"
            enabled: !root.profile.busy
            onClicked: root.pinRequested()
        }
        Label {
            visible: root.pinFootnote.length > 0
            width: parent.width
            topPadding: Theme.spaceS
            text: root.pinFootnote
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.captionRegular
            color: VeltoColors.muted
        }
    }
}
