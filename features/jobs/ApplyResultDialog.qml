import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The result of an application: sent or already there, with the application code to copy.
KitDialog {
    id: root

    property bool duplicate: false
    property string kode

    function show(duplicate: bool, kode: string) {
        root.duplicate = duplicate;
        root.kode = kode;
        root.open();
    }

    objectName: "applyResultDialog"
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceL : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    modal: true

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        KitIcon {
            Layout.alignment: Qt.AlignHCenter
            glyph: "check_circle"
            size: Theme.sizeIconLarge
            tone: VeltoColors.ok
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.duplicate ? "Lamaran sudah ada" : "Lamaran terkirim"
            textFormat: Text.PlainText
            font: Theme.dialogTitle
            color: VeltoColors.text
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.duplicate ? "Anda sudah melamar posisi ini sebelumnya." : "Tim rekrutmen akan menghubungi Anda lewat WhatsApp."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.ink3
        }
        Label {
            Layout.fillWidth: true
            visible: root.kode !== ""
            horizontalAlignment: Text.AlignHCenter
            text: "Kode lamaran"
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.muted
        }
        TextEdit {
            objectName: "applyCode"
            Layout.alignment: Qt.AlignHCenter
            visible: root.kode !== ""
            readOnly: true
            selectByMouse: true
            text: root.kode
            textFormat: TextEdit.PlainText
            font: Theme.codeLarge
            color: VeltoColors.text
            Accessible.name: "Kode lamaran " + root.kode
        }
        AccentButton {
            Layout.fillWidth: true
            text: "Selesai"
            onClicked: root.close()
        }
    }
}
