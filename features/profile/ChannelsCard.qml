import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Profile

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// "Akun tertaut": one row per way of signing in, with its state and the button that links,
// changes, verifies or unlinks it; the e-mail and WhatsApp sheet and the Telegram dialog.
SoftCard {
    id: root

    required property ChannelsCardState card

    innerPadding: 0

    function toneOf(name: string): color {
        if (name === "telegram")
            return Theme.telegram;
        return VeltoColors[name];
    }

    Column {
        width: parent.width

        Repeater {
            model: root.card.rows

            MenuRow {
                id: row

                required property var modelData
                required property int index

                objectName: "channelRow_" + row.modelData.key
                width: parent.width
                glyph: row.modelData.key === "google" ? "g_mobiledata" : row.modelData.glyph
                tone: root.toneOf(row.modelData.tone)
                title: row.modelData.title
                subtitle: row.modelData.subtitle
                last: row.index === 5
                trailing: row.modelData.busy ? spinner : row.modelData.verified ? verifiedMark : row.modelData.action.length > 0 ? actionButton : null

                Component {
                    id: spinner

                    BusyIndicator {
                        implicitWidth: Theme.sizeSpinnerSmall
                        implicitHeight: Theme.sizeSpinnerSmall
                        padding: 0
                        running: true
                    }
                }
                Component {
                    id: verifiedMark

                    KitIcon {
                        glyph: "verified"
                        size: Theme.sizeIconSmall + 2
                        tone: VeltoColors.ok
                    }
                }
                Component {
                    id: actionButton

                    TextLinkButton {
                        objectName: "channelAction_" + row.modelData.key
                        text: row.modelData.action
                        enabled: row.modelData.actionEnabled
                        Accessible.name: row.modelData.action + " " + row.modelData.title
                        onClicked: root.card.activate(row.modelData.key)
                    }
                }
            }
        }
    }

    Connections {
        target: root.card

        function onToast(text, bad) {
            VeltoOneAppState.showToast(text, bad);
        }
        function onUnlinkConfirmRequested(message) {
            unlinkConfirm.message = message;
            unlinkConfirm.open();
        }
        function onGoogleLinked(text) {
            googleDone.text = text;
            googleDone.open();
        }
    }
    ConfirmDialog {
        id: unlinkConfirm

        parent: Overlay.overlay
        title: "Putuskan tautan Google?"
        confirmLabel: "Putuskan"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                root.card.unlinkGoogle();
        }
    }
    Dialog {
        id: googleDone

        property string text

        objectName: "googleLinkedDialog"
        parent: Overlay.overlay
        anchors.centerIn: Overlay.overlay
        width: Math.min(parent ? parent.width - 2 * Theme.spaceXxl : Theme.sizeDialogWidth, Theme.sizeDialogWidth)
        modal: true
        padding: Theme.spaceXxl
        title: "Google tertaut"

        background: Rectangle {
            radius: Theme.radiusSheet
            color: VeltoColors.surface2
        }
        header: Label {
            padding: Theme.spaceXxl
            bottomPadding: 0
            text: googleDone.title
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.dialogTitle
        }

        ColumnLayout {
            width: parent.width
            spacing: Theme.spaceM

            KitIcon {
                Layout.alignment: Qt.AlignHCenter
                glyph: "verified"
                size: Theme.spaceXxxl
                tone: VeltoColors.ok
            }
            Label {
                Layout.fillWidth: true
                text: googleDone.text
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.bodyMedium
            }
        }
        footer: DialogButtonBox {
            KitTextButton {
                text: "Oke"
                flat: true
                font: Theme.textButton
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
    }
    TelegramLinkDialog {
        card: root.card
    }
    OtpLinkSheet {
        card: root.card
    }
}
