import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Mail
import Velto.Widgets

// Qt 6.4's linter does not resolve the state's maps.
// qmllint disable

// The reply sheet's draft page: the AI's note, recipients, subject and text to edit, then "Kirim"
// (which submits the draft for approval, it sends nothing yet).
ColumnLayout {
    id: root

    required property MailReplyState reply
    readonly property bool sending: root.reply.stage === "sending"

    spacing: Theme.spaceS

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceL

        Pill {
            text: "Draf Velto AI"
            foreground: VeltoColors.accentAi
            background: Qt.alpha(VeltoColors.accentAi, VeltoColors.isDark ? 0.2 : 0.11)
        }
        Item {
            Layout.fillWidth: true
        }
        TextLinkButton {
            objectName: "replyRecompose"
            enabled: !root.sending
            text: "Susun ulang"
            glyph: "refresh"
            onClicked: root.reply.recompose()
        }
    }
    Rectangle {
        visible: (root.reply.draftInfo.notes ?? "").length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        implicitHeight: noteRow.implicitHeight + Theme.spaceM * 2
        radius: Theme.radiusControl
        color: VeltoColors.warnSoft

        RowLayout {
            id: noteRow

            x: Theme.spaceM
            y: Theme.spaceM
            width: parent.width - Theme.spaceM * 2
            spacing: Theme.spaceS

            KitIcon {
                Layout.alignment: Qt.AlignTop
                glyph: "checklist"
                size: 18
                tone: VeltoColors.warn
            }
            Label {
                Layout.fillWidth: true
                text: root.reply.draftInfo.notes ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.text
                font: Theme.bodySmall
            }
        }
    }
    KitTextField {
        objectName: "replyTo"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        enabled: !root.sending
        label: "Kepada"
        hint: "pisahkan dengan koma"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
        text: root.reply.to
        onTextEdited: root.reply.to = text
    }
    KitTextField {
        objectName: "replyCc"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        enabled: !root.sending
        label: "Cc (opsional)"
        inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoPredictiveText
        text: root.reply.cc
        onTextEdited: root.reply.cc = text
    }
    KitTextField {
        objectName: "replySubject"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        enabled: !root.sending
        label: "Subjek"
        text: root.reply.subject
        onTextEdited: root.reply.subject = text
    }
    KitTextArea {
        objectName: "replyBody"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        Layout.minimumHeight: 8 * font.pixelSize * 1.4
        Layout.maximumHeight: 18 * font.pixelSize * 1.4
        enabled: !root.sending
        label: "Isi email"
        wrapMode: TextArea.Wrap
        text: root.reply.body
        onTextChanged: {
            if (root.reply.body !== text)
                root.reply.body = text;
        }
    }
    Label {
        visible: (root.reply.draftInfo.attachments ?? "").length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        text: root.reply.draftInfo.attachments ?? ""
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.muted
        font: Theme.caption
    }
    ErrorNote {
        objectName: "replyError"
        visible: root.reply.errorText.length > 0
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        error: root.reply.errorText
    }
    KitButton {
        objectName: "replySend"
        Layout.fillWidth: true
        Layout.leftMargin: Theme.spaceXl
        Layout.rightMargin: Theme.spaceXl
        Layout.topMargin: Theme.spaceS
        text: root.sending ? "Menyiapkan…" : "Kirim"
        glyph: root.sending ? "" : "send"
        busy: root.sending
        enabled: !root.sending
        fill: Theme.primary
        ink: Theme.textOnPrimary
        onClicked: root.reply.send()
    }
    Label {
        Layout.fillWidth: true
        Layout.bottomMargin: Theme.spaceXl
        horizontalAlignment: Text.AlignHCenter
        text: "Langkah berikutnya: tinjau & setujui pengiriman."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.faint
        font: Theme.caption
    }
}
