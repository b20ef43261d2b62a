import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// One announcement: pin, title and reading status, the meta line, the text and its actions.
// It is tinted while it waits for the user's confirmation.
SoftCard {
    id: root

    // {id, title, body, meta, pinned, requireAck, acked, needsAck, linkUrl, linkLabel, acks,
    //  acking, archiving, ground}
    required property var card
    required property bool canManage

    signal ack
    signal showAcks
    signal openLink
    signal archive

    objectName: "announcement_" + root.card.id
    innerPadding: Theme.spaceL
    tone: root.card.ground

    Column {
        width: parent.width
        spacing: Theme.spaceS

        Row {
            width: parent.width
            spacing: Theme.spaceS

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.pinned
                glyph: "push_pin"
                size: Theme.sizeIconTiny
                tone: VeltoColors.kraftDark
                Accessible.name: "Disematkan"
            }
            Label {
                objectName: "announcementTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (root.card.pinned ? Theme.sizeIconTiny + Theme.spaceS : 0) - (status.visible ? status.width + Theme.spaceS : 0)
                text: root.card.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: Theme.titleMedium
                color: VeltoColors.text
            }
            Pill {
                id: status

                objectName: "announcementStatus"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.card.requireAck
                text: root.card.acked ? "Sudah dibaca" : "Wajib baca"
                foreground: root.card.acked ? VeltoColors.ok : VeltoColors.tabDark
                background: VeltoColors.tint(root.card.acked ? VeltoColors.ok : VeltoColors.tabDark, 0.12)
            }
        }
        Label {
            objectName: "announcementMeta"
            width: parent.width
            text: root.card.meta
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        TextEdit {
            objectName: "announcementBody"
            visible: root.card.body.length > 0
            width: parent.width
            text: root.card.body
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            font: Theme.bodyMedium
            color: VeltoColors.text
            selectionColor: VeltoColors.tint(Theme.accent, 0.3)
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceS

            KitButton {
                objectName: "announcementLink"
                visible: root.card.linkUrl.length > 0
                text: root.card.linkLabel
                glyph: Theme.iconOpenExternal
                buttonHeight: Theme.sizeOutlinedButton * 0.85
                onClicked: root.openLink()
            }
            AccentButton {
                objectName: "announcementAck"
                visible: root.card.needsAck
                fullWidth: false
                text: "Saya sudah membaca"
                glyph: Theme.iconCheck
                busy: root.card.acking
                onClicked: root.ack()
            }
            TextLinkButton {
                objectName: "announcementAcks"
                visible: root.canManage
                glyph: "group"
                text: root.card.acks + " sudah baca"
                onClicked: root.showAcks()
            }
            TextLinkButton {
                objectName: "announcementArchive"
                visible: root.canManage
                enabled: !root.card.archiving
                ink: VeltoColors.bad
                text: root.card.archiving ? "Mengarsipkan…" : "Arsipkan"
                onClicked: root.archive()
            }
        }
    }
}
