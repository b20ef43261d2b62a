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
    // Where the card preview will stand, then the first fields.
    Column {
        width: parent.width
        visible: composer.view === "loading"
        spacing: 24

        Skeleton {
            width: parent.width
            height: 170
            cornerRadius: 22
        }
        SkeletonList {
            width: parent.width
            rowCount: 2
        }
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
                    avatar: recipient.modelData.pictureSource ?? ""
                    avatarInitials: recipient.modelData.initials ?? "?"
                    trailingGlyph: Theme.iconClose
                    tooltip: "Hapus " + recipient.modelData.name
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
            id: templateStrip

            // Taller with a larger desktop text size, so two lines of a name still fit.
            readonly property real textScale: Math.min(1.6, Math.max(1.0, scaledLine.height / fixedLine.height))

            objectName: "templateStrip"
            width: parent.width
            height: 76 + 20 * templateStrip.textScale
            orientation: ListView.Horizontal
            spacing: 10
            model: composer.templates

            FontMetrics {
                id: scaledLine

                font: Theme.sans(16, Font.Normal, 0)
            }
            FontMetrics {
                id: fixedLine

                font: Theme.fixedSans(16, Font.Normal, 0)
            }

            // A button: a template is reached with Tab and chosen with Space or Enter too.
            delegate: AbstractButton {
                id: tpl

                required property var modelData
                readonly property bool chosen: composer.previewTemplate.id === tpl.modelData.id

                width: 112
                height: ListView.view.height
                padding: 0
                hoverEnabled: true
                Accessible.role: Accessible.Button
                Accessible.name: "Kartu " + tpl.modelData.name
                Accessible.selected: tpl.chosen
                Keys.onReturnPressed: tpl.clicked()
                Keys.onEnterPressed: tpl.clicked()
                onClicked: composer.templateId = tpl.modelData.id

                SoftShadow {
                    anchors.fill: parent
                    radius: 18
                    color: tpl.modelData.from
                    strength: 0.4
                    offsetY: 4
                    blur: 12
                    opacity: tpl.chosen ? 1 : 0

                    Behavior on opacity {
                        NumberAnimation {
                            duration: Theme.motionReduced ? 0 : 140
                        }
                    }
                }
                DiagonalGradient {
                    anchors.fill: parent
                    radius: 18
                    startColor: tpl.modelData.from
                    endColor: tpl.modelData.to
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 18
                    color: Theme.transparent
                    border.width: 3
                    border.color: tpl.chosen ? Theme.accent : Theme.transparent

                    Behavior on border.color {
                        ColorAnimation {
                            duration: Theme.motionReduced ? 0 : 140
                        }
                    }
                }
                Label {
                    x: 10
                    y: 10
                    text: tpl.modelData.emoji
                    textFormat: Text.PlainText
                    font: Theme.emoji(26)
                }
                Label {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: 10
                    text: tpl.modelData.name
                    textFormat: Text.PlainText
                    font: Theme.sans(12.5, Font.ExtraBold, 0)
                    color: tpl.modelData.onColor
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
        }
        FieldLabel {
            text: "Pesan"
        }
        KitScrollingTextArea {
            id: messageField

            objectName: "kudosMessageField"
            width: parent.width
            label: "Pesan apresiasi"
            hint: "Terima kasih sudah membantu menyelesaikan laporan tepat waktu…"
            lines: 3
            maxLines: 8
            text: composer.message
            onTextChanged: {
                // The field refuses text past the limit rather than keeping what the state drops.
                if (messageField.length > 500) {
                    messageField.field.remove(500, messageField.length);
                    return;
                }
                if (messageField.text !== composer.message)
                    composer.message = messageField.text;
            }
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
