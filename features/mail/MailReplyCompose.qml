pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the state's maps.
// qmllint disable

// The reply sheet's first page: what the AI should say, quick tones, reply-all and knowledge,
// then "Susun draf".
ColumnLayout {
    id: root

    required property MailReplyState reply
    readonly property bool drafting: root.reply.stage === "drafting"

    spacing: Theme.spaceM

    Label {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        text: "Apa yang ingin Anda sampaikan?"
        textFormat: Text.PlainText
        color: VeltoColors.text
        font: Theme.titleSmall
    }
    KitTextArea {
        objectName: "replyInstruction"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        Layout.minimumHeight: 3 * font.pixelSize * 1.6
        Layout.maximumHeight: 6 * font.pixelSize * 1.6
        enabled: !root.drafting
        label: "Instruksi untuk Velto AI"
        hint: "Mis. konfirmasi hadir rapat Kamis pukul 10.00, minta agenda dikirim sebelumnya."
        wrapMode: TextArea.Wrap
        text: root.reply.instruction
        onTextChanged: {
            if (text.length > 2000)
                remove(2000, text.length);
            if (root.reply.instruction !== text)
                root.reply.instruction = text;
        }
    }
    Label {
        Layout.leftMargin: Theme.spaceXl
        text: "Nada cepat"
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.caption
    }
    Flow {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        spacing: Theme.spaceS

        Repeater {
            model: root.reply.tones

            delegate: AbstractButton {
                id: tone

                required property var modelData
                required property int index
                // Read by the control's accessible object, which tells the chosen tone as checked
                // and selected (the toolkit tells a button's own, never checked, state).
                readonly property bool chosen: tone.modelData.chosen === true

                objectName: "replyTone_" + tone.modelData.label
                enabled: !root.drafting
                text: tone.modelData.label
                focusPolicy: Qt.StrongFocus
                implicitHeight: Theme.sizeChip
                implicitWidth: toneRow.implicitWidth + Theme.spaceSM * 2
                Accessible.role: Accessible.Button
                Accessible.name: tone.text
                Accessible.checkable: true
                Accessible.checked: tone.modelData.chosen
                onClicked: root.reply.toggleTone(tone.index)

                background: Rectangle {
                    radius: Theme.radiusPill
                    color: tone.modelData.chosen ? VeltoColors.accentAi : VeltoColors.surface
                    border.width: tone.modelData.chosen ? 0 : 1
                    border.color: VeltoColors.line
                }
                contentItem: Item {
                    Row {
                        id: toneRow

                        anchors.centerIn: parent
                        spacing: Theme.spaceXsS

                        KitIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: tone.modelData.icon
                            size: 16
                            tone: tone.modelData.chosen ? "white" : VeltoColors.accentAi
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: tone.text
                            textFormat: Text.PlainText
                            color: tone.modelData.chosen ? "white" : VeltoColors.text
                            font: Theme.chip
                        }
                    }
                }
            }
        }
    }
    KitSwitch {
        visible: root.reply.hasCc
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        enabled: !root.drafting
        text: "Balas ke semua"
        subtitle: "Sertakan penerima lain sebagai Cc"
        checked: root.reply.replyAll
        onToggled: root.reply.replyAll = checked
    }
    KitSwitch {
        objectName: "replyKnowledge"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceL
        Layout.rightMargin: Theme.spaceL
        enabled: !root.drafting
        text: "Pakai pengetahuan VELTO"
        subtitle: "Rujuk dokumen & SOP yang boleh Anda akses"
        checked: root.reply.useKnowledge
        onToggled: root.reply.useKnowledge = checked
    }
    ErrorNote {
        visible: root.reply.errorText.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        error: root.reply.errorText
        canRetry: true
        onRetry: root.reply.makeDraft()
    }
    KitButton {
        objectName: "replyMakeDraft"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        text: root.drafting ? "Velto AI menyusun draf…" : "Susun draf"
        glyph: root.drafting ? "" : "auto_awesome"
        busy: root.drafting
        enabled: !root.drafting
        fill: VeltoColors.accentAi
        ink: Theme.onAiAccent
        onClicked: root.reply.makeDraft()
    }
    Label {
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.spaceXl
        horizontalAlignment: Text.AlignHCenter
        text: "Draf tidak akan terkirim tanpa persetujuan Anda."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.faint
        font: Theme.caption
    }
}
