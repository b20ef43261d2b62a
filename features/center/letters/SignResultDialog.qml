import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The outcome of a signature: "Berhasil ditandatangani" with "Selesai", or "Belum berhasil"
// with the reason, "Tutup" and, for a changed document, "Muat ulang dokumen".
Dialog {
    id: root

    property bool good: true
    property string message
    property bool offerReload: false

    signal reloadRequested
    signal dismissed

    parent: Overlay.overlay
    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    closePolicy: Popup.CloseOnEscape
    // The title is drawn once, under the icon, not again in the dialog's own header.
    header: null
    onClosed: root.dismissed()

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    contentItem: Column {
        spacing: Theme.spaceM

        KitIcon {
            objectName: root.objectName + "Icon"
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: root.good ? "verified" : "error"
            size: root.good ? Theme.sizeIconLarge * 1.2 : Theme.sizeIconLarge
            tone: root.good ? VeltoColors.ok : VeltoColors.bad
        }
        Label {
            objectName: root.objectName + "Title"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.title
            textFormat: Text.PlainText
            font: Theme.dialogTitle
            color: VeltoColors.text
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "resultMessage"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.message
            textFormat: Text.PlainText
            font: Theme.bodyMedium
            color: VeltoColors.muted
            wrapMode: Text.Wrap
        }
        Row {
            anchors.right: parent.right
            spacing: Theme.spaceS

            TextLinkButton {
                visible: !root.good && root.offerReload
                text: "Muat ulang dokumen"
                onClicked: {
                    root.close();
                    root.reloadRequested();
                }
            }
            AccentButton {
                fullWidth: false
                text: root.good ? "Selesai" : "Tutup"
                onClicked: root.close()
            }
        }
    }
}
