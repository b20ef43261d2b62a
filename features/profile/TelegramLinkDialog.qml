import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Tautkan Telegram": the code to pick in the company's bot while the card waits for the bot's
// confirmation. A tap outside does not close it.
Dialog {
    id: root

    required property ChannelsCardState card

    objectName: "telegramDialog"
    parent: Overlay.overlay
    anchors.centerIn: Overlay.overlay
    width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: Theme.spaceXxl
    title: "Tautkan Telegram"
    // Escape counts as "Batal".
    onClosed: if (root.card.telegramDialogOpen)
        root.card.cancelTelegram()

    Connections {
        target: root.card

        function onTelegramChanged() {
            if (root.card.telegramDialogOpen)
                root.open();
            else
                root.close();
        }
    }

    background: Rectangle {
        radius: Theme.radiusSheet
        color: VeltoColors.surface2
    }
    header: Label {
        padding: Theme.spaceXxl
        bottomPadding: 0
        text: root.title
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.dialogTitle
    }
    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceL

        Label {
            Layout.fillWidth: true
            text: "Buka bot resmi VELTO di Telegram, lalu pilih kode berikut:"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
        Label {
            objectName: "telegramCode"
            Layout.alignment: Qt.AlignHCenter
            text: root.card.telegramCode
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.telegramCode
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.spaceS

            BusyIndicator {
                Layout.preferredWidth: Theme.spaceL
                Layout.preferredHeight: Theme.spaceL
                padding: 0
                running: root.visible
            }
            Label {
                text: "Menunggu konfirmasi dari Telegram…"
                textFormat: Text.PlainText
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
        }
    }
    footer: DialogButtonBox {
        KitTextButton {
            objectName: "telegramOpen"
            text: "Buka Telegram"
            flat: true
            font: Theme.textButton
            onClicked: root.card.openTelegram()
        }
        KitTextButton {
            objectName: "telegramCancel"
            text: "Batal"
            flat: true
            font: Theme.textButton
            onClicked: root.card.cancelTelegram()
        }
    }
}
