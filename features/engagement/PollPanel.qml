import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Under a poll's options: the notes, the vote's buttons, the free answers and their moderation.
Column {
    id: root

    required property PollDetailState detail
    required property var panel

    spacing: Theme.spaceS

    Label {
        width: parent.width
        visible: text.length > 0
        text: root.panel.mineOther ?? ""
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Label {
        width: parent.width
        visible: text.length > 0
        text: root.panel.hiddenNote ?? root.panel.waitNote ?? ""
        textFormat: Text.PlainText
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Row {
        visible: root.panel.locked ?? false
        spacing: Theme.spaceXs

        KitIcon {
            glyph: Theme.iconLock
            size: Theme.sizeIconTiny
            tone: VeltoColors.muted
        }
        Label {
            text: "Jawabanmu sudah final dan terkunci."
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
    }
    AccentButton {
        objectName: "pollVote"
        width: parent.width
        visible: root.panel.button === "vote"
        enabled: !root.detail.busy
        text: root.panel.voteLabel ?? ""
        glyph: "how_to_vote"
        onClicked: root.detail.submit()
    }
    RowLayout {
        width: parent.width
        visible: root.panel.button === "change"
        spacing: Theme.spaceS

        KitButton {
            Layout.fillWidth: true
            text: "Ubah pilihan"
            onClicked: root.detail.change()
        }
        TextLinkButton {
            text: "Tarik suara"
            onClicked: root.detail.retract()
        }
    }
    TextLinkButton {
        visible: root.panel.canCancel ?? false
        text: "Batal"
        onClicked: root.detail.cancelChange()
    }
    FieldLabel {
        visible: (root.panel.answers ?? []).length > 0
        text: "Jawaban \"Lainnya\""
    }
    Repeater {
        model: root.panel.answers ?? []

        RowLayout {
            id: answer

            required property var modelData

            width: root.width
            spacing: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: answer.modelData.text
                textFormat: Text.PlainText
                font: Theme.bodyMedium
                color: VeltoColors.text
                wrapMode: Text.Wrap
            }
            Pill {
                text: answer.modelData.count
            }
        }
    }
    FieldLabel {
        visible: (root.panel.moderation ?? []).length > 0
        text: "Moderasi jawaban \"Lainnya\""
    }
    Label {
        width: parent.width
        visible: (root.panel.moderation ?? []).length > 0
        text: "Sembunyikan jawaban yang tidak pantas. Jawaban tersembunyi tidak tampil di hasil."
        font: Theme.bodySmall
        color: VeltoColors.muted
        wrapMode: Text.Wrap
    }
    Repeater {
        model: root.panel.moderation ?? []

        RowLayout {
            id: entry

            required property var modelData

            objectName: "pollEntry_" + entry.modelData.id
            width: root.width
            spacing: Theme.spaceS

            PersonAvatar {
                visible: entry.modelData.person !== undefined && entry.modelData.person !== null
                person: entry.modelData.person ?? null
                size: 32
            }
            KitIcon {
                visible: !entry.modelData.person
                glyph: "person"
                tone: VeltoColors.faint
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0

                Label {
                    Layout.fillWidth: true
                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    font.family: Theme.bodyMedium.family
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    font.strikeout: entry.modelData.hidden
                    color: entry.modelData.hidden ? VeltoColors.faint : VeltoColors.text
                    wrapMode: Text.Wrap
                }
                Label {
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: entry.modelData.line
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                    elide: Text.ElideRight
                }
            }
            TextLinkButton {
                text: entry.modelData.action
                onClicked: root.detail.moderate(entry.modelData.id)
            }
        }
    }
}
