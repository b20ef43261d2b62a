import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The invitation made: whether the e-mail and the WhatsApp message went out, and the one-time
// link to copy or pass on. When it closes the members load again.
KitDialog {
    id: dialog

    required property DriveTeamState team
    property var outcome: ({})

    objectName: "driveInviteResult"
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 2 * Theme.spaceL : 400, Theme.sizeSheetWidth)
    modal: true
    title: "Undangan dibuat"
    onClosed: dialog.team.load()

    ColumnLayout {
        width: parent.width
        spacing: Theme.spaceM

        Pill {
            visible: dialog.outcome.emailSent === true
            text: "Email terkirim"
            tone: UiKit.Ok
        }
        Label {
            objectName: "driveInviteEmailError"
            Layout.fillWidth: true
            visible: (dialog.outcome.emailError ?? "") !== ""
            text: dialog.outcome.emailError ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.listTitle
            color: VeltoColors.bad
        }
        Pill {
            visible: dialog.outcome.whatsappSent === true
            text: "WhatsApp diantrekan"
            tone: UiKit.Ok
        }
        TextEdit {
            objectName: "driveInviteUrl"
            Layout.fillWidth: true
            text: dialog.outcome.url ?? ""
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: Text.WrapAnywhere
            font: Theme.bodyMedium
            color: VeltoColors.text
            selectionColor: VeltoColors.infoSoft
            selectedTextColor: VeltoColors.text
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
            objectName: "driveInviteCopy"
            text: "Salin"
            onClicked: {
                dialog.team.copyLink(dialog.outcome.url ?? "");
                dialog.close();
            }
        }
        TextLinkButton {
            objectName: "driveInviteShare"
            text: "Bagikan"
            onClicked: dialog.team.shareLink(dialog.outcome.url ?? "")
        }
        KitButton {
            text: "Tutup"
            fill: Theme.accent
            ink: Theme.textOnAccent
            onClicked: dialog.close()
        }
    }
}
