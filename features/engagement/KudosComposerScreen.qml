pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// Beri Kudos: recipients, a card, a message, values, who may see it and sharing to the feed, with
// the card previewed as it will look.
EngagePage {
    id: root

    required property var route
    property string leaveTo: ""

    title: "Beri Kudos"
    Component.onCompleted: composer.start(root.route?.args?.to ?? "", root.route?.args?.name ?? "")

    function leave() {
        VeltoOneAppState.router?.pop();
        if (root.leaveTo.length > 0)
            VeltoOneAppState.router?.push(root.leaveTo);
    }

    KudosComposerState {
        id: composer

        objectName: "kudosComposer"
        onToast: (message, bad) => root.toast(message, bad)
        onPickPerson: picker.pick(composer.excluded, "Kudos untuk siapa?")
        onCelebrate: badges => overlay.pending = badges
        onSent: location => {
            root.leaveTo = location;
            if (overlay.pending.length > 0)
                overlay.celebrate(overlay.pending, false);
            else
                root.leave();
        }
    }
    CelebrationOverlay {
        id: overlay

        property var pending: []

        onFinished: ids => {
            overlay.pending = [];
            composer.markSeen(ids);
            root.leave();
        }
    }
    PersonPickerSheet {
        id: picker

        onPicked: person => composer.addRecipient(person)
    }
    SkeletonList {
        width: parent.width
        visible: composer.view === "loading"
        rowCount: 2
    }
    ErrorState {
        width: parent.width
        visible: composer.view === "error"
        error: composer.error
        canRetry: true
        onRetry: composer.retry()
    }
    Column {
        width: parent.width
        visible: composer.view === "data"
        spacing: Theme.spaceS

        KudosCard {
            objectName: "kudosPreview"
            width: parent.width
            template: composer.previewTemplate
            message: composer.message.trim().length > 0 ? composer.message.trim() : "Tulis pesan apresiasimu…"
            values: composer.chosenValues
            recipients: composer.recipients
            recipientsLabel: composer.recipientsLabel
            sender: composer.sender
        }
        FieldLabel {
            text: "Untuk siapa?"
        }
        Flow {
            width: parent.width
            spacing: Theme.spaceS

            Repeater {
                model: composer.recipients

                KitChip {
                    id: recipient

                    required property var modelData

                    text: recipient.modelData.name
                    glyph: Theme.iconClose
                    chosen: true
                    Accessible.name: "Hapus " + recipient.modelData.name
                    onClicked: composer.removeRecipient(recipient.modelData.sub)
                }
            }
            KitChip {
                objectName: "addRecipient"
                visible: composer.canAddRecipient
                text: "Tambah rekan"
                glyph: "person_add"
                onClicked: composer.askRecipient()
            }
        }
        FieldLabel {
            text: "Pilih kartu"
        }
        ListView {
            width: parent.width
            height: Theme.sizeTap * 2
            orientation: ListView.Horizontal
            spacing: Theme.spaceM
            model: composer.templates

            delegate: Rectangle {
                id: tpl

                required property var modelData

                width: 112
                height: ListView.view.height
                radius: Theme.radiusCard
                border.width: 3
                border.color: composer.previewTemplate.id === tpl.modelData.id ? Theme.accent : Theme.transparent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: tpl.modelData.from
                    }
                    GradientStop {
                        position: 1
                        color: tpl.modelData.to
                    }
                }
                Accessible.role: Accessible.Button
                Accessible.name: "Kartu " + tpl.modelData.name
                Accessible.selected: composer.previewTemplate.id === tpl.modelData.id

                Label {
                    x: Theme.spaceS
                    y: Theme.spaceXs
                    text: tpl.modelData.emoji
                    textFormat: Text.PlainText
                    font: Theme.emoji(24)
                }
                Label {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceS
                    text: tpl.modelData.name
                    textFormat: Text.PlainText
                    font: Theme.labelLarge
                    color: tpl.modelData.onColor
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                TapHandler {
                    onTapped: composer.templateId = tpl.modelData.id
                }
            }
        }
        FieldLabel {
            text: "Pesan"
        }
        TextArea {
            objectName: "kudosMessageField"
            width: parent.width
            height: Math.max(implicitHeight, Theme.sizeTap * 2)
            placeholderText: "Terima kasih sudah membantu menyelesaikan laporan tepat waktu…"
            wrapMode: TextEdit.Wrap
            Accessible.name: "Pesan apresiasi"
            text: composer.message
            onTextChanged: if (text !== composer.message)
                composer.message = text
        }
        Label {
            anchors.right: parent.right
            text: composer.message.length + "/500"
            textFormat: Text.PlainText
            font: Theme.caption
            color: VeltoColors.ink3
        }
        FieldLabel {
            visible: composer.values.length > 0
            text: "Nilai yang ditunjukkan (maks. 3)"
        }
        Flow {
            width: parent.width
            visible: composer.values.length > 0
            spacing: Theme.spaceS

            Repeater {
                model: composer.values

                KitChip {
                    required property string modelData

                    text: modelData
                    chosen: composer.chosenValues.indexOf(modelData) >= 0
                    onClicked: composer.toggleValue(modelData)
                }
            }
        }
        FieldLabel {
            text: "Siapa yang bisa melihat"
        }
        AudiencePicker {
            width: parent.width
            options: composer.audiences
            value: composer.audience
            onChosen: audience => composer.audience = audience
        }
        Label {
            width: parent.width
            visible: !composer.internal
            text: "Tenaga projek dapat berbagi ke projek atau grup VeChat."
            font: Theme.caption
            color: VeltoColors.ink3
            wrapMode: Text.Wrap
        }
        // The switch sits over the row: a row's trailing control is made in the row's own
        // context, where this screen's state is out of reach.
        Item {
            width: parent.width
            height: feedRow.height

            MenuRow {
                id: feedRow

                // The texts end before the switch instead of running under it.
                width: parent.width - feedSwitch.width - Theme.spaceS
                glyph: "dynamic_feed"
                title: "Bagikan juga ke Feed"
                subtitle: "Tampil sebagai kartu kudos untuk audiens yang sama"
            }
            KitSwitch {
                id: feedSwitch

                objectName: "kudosShareToFeed"
                anchors.right: parent.right
                anchors.rightMargin: Theme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                checked: composer.shareToFeed
                Accessible.name: "Bagikan juga ke Feed"
                onToggled: composer.shareToFeed = checked
            }
        }
        AccentButton {
            objectName: "kudosSend"
            width: parent.width
            text: composer.sending ? "Mengirim…" : "Kirim Kudos"
            glyph: Theme.iconSend
            busy: composer.sending
            onClicked: composer.send()
        }
    }
}
