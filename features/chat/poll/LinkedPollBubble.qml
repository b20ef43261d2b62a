pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// A chat message carrying an engagement poll: question, answers with the user's choice and the
// published results, flags, deadline; voting in place; the poll's page from the footer.
ColumnLayout {
    id: root

    required property string pollId
    required property string title
    required property var metadata
    required property color ink
    required property bool dark

    readonly property color accent: poll.accent(root.dark)

    spacing: 6
    Layout.minimumWidth: 220
    Layout.maximumWidth: 280

    LinkedPollState {
        id: poll

        pollId: root.pollId
        metadata: root.metadata ?? ({})
        onOtherRequested: initial => {
            otherField.text = initial;
            otherDialog.open();
        }
        onConfirmRequested: text => {
            finalDialog.message = text;
            finalDialog.open();
        }
    }

    RowLayout {
        spacing: Theme.spaceXs
        KitIcon {
            glyph: "ballot"
            size: 18
            tone: root.accent
        }
        Label {
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.weight: Font.Bold
            color: root.ink
        }
    }
    Label {
        objectName: "pollDeleted"
        visible: poll.deleted
        text: "Polling ini sudah dihapus."
        font.pointSize: Theme.bodySmall.pointSize
        font.italic: true
        color: Theme.fade(root.ink, 0.6)
    }
    Label {
        visible: poll.flagsLine.length > 0
        Layout.leftMargin: 22
        text: poll.flagsLine
        textFormat: Text.PlainText
        font: Theme.sans(11.5, Font.Normal, 0)
        color: Theme.fade(root.ink, 0.6)
    }
    Repeater {
        model: poll.rows

        Rectangle {
            id: option

            required property var modelData

            objectName: "pollOption"
            Layout.fillWidth: true
            implicitHeight: Math.max(40, optionRow.implicitHeight + 12)
            radius: 10
            color: Theme.fade(root.ink, 0.06)
            border.width: option.modelData.mine ? 1.4 : 0
            border.color: root.accent
            clip: true
            Accessible.role: Accessible.Button
            Accessible.name: option.modelData.accessibleName ?? option.modelData.label
            Accessible.checked: option.modelData.marked ?? false

            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: parent.width * (option.modelData.fraction ?? 0)
                radius: 10
                color: Theme.fade(root.accent, 0.18)
                Behavior on width {
                    enabled: !Theme.motionReduced
                    NumberAnimation {
                        duration: 500
                        easing.type: Easing.OutCubic
                    }
                }
            }
            RowLayout {
                id: optionRow

                anchors.fill: parent
                anchors.leftMargin: Theme.spaceS
                anchors.rightMargin: Theme.spaceS
                spacing: Theme.spaceXs
                KitIcon {
                    visible: poll.hasPoll
                    glyph: poll.multi ? (option.modelData.marked ? "check_box" : "check_box_outline_blank") : (option.modelData.marked ? "radio_button_checked" : "radio_button_unchecked")
                    size: 18
                    tone: option.modelData.marked ? root.accent : Theme.fade(root.ink, 0.6)
                }
                Label {
                    Layout.fillWidth: true
                    text: option.modelData.label
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.italic: option.modelData.italic ?? false
                    color: root.ink
                }
                Label {
                    visible: (option.modelData.votes ?? "").length > 0
                    text: option.modelData.votes ?? ""
                    textFormat: Text.PlainText
                    font: Theme.sans(12, Font.Bold, 0)
                    color: Theme.fade(root.ink, 0.75)
                }
            }
            TapHandler {
                enabled: poll.hasPoll
                onTapped: poll.tap(option.modelData.index)
            }
        }
    }
    KitTextButton {
        objectName: "pollSubmit"
        Layout.alignment: Qt.AlignRight
        visible: poll.showSubmit
        enabled: !poll.sending
        flat: true
        text: poll.sending ? "Mengirim…" : "Kirim pilihan"
        font.weight: Font.Bold
        Material.foreground: root.accent
        onClicked: poll.submitMulti()
    }
    RowLayout {
        visible: !poll.deleted
        spacing: Theme.spaceXs
        Label {
            objectName: "pollFooter"
            Layout.fillWidth: true
            text: poll.footer
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.sans(11.5, Font.Normal, 0)
            color: Theme.fade(root.ink, 0.65)
        }
        Label {
            text: "Detail"
            font: Theme.sans(11.5, Font.Bold, 0)
            color: root.accent
        }
        KitIcon {
            glyph: "chevron_right"
            size: 16
            tone: root.accent
        }
        TapHandler {
            onTapped: poll.open()
        }
    }

    KitDialog {
        id: otherDialog

        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: "Jawaban lainnya"
        standardButtons: Dialog.NoButton
        onOpened: otherField.forceActiveFocus()

        contentItem: TextField {
            id: otherField

            placeholderText: "Tulis jawabanmu"
            maximumLength: 200
            inputMethodHints: Qt.ImhNoPredictiveText
        }
        footer: DialogFooter {
            confirmLabel: "Kirim"
            confirmName: "otherSend"
        }
        onAccepted: poll.answerOther(otherField.text)
        onRejected: poll.answerOther("")
    }
    ConfirmDialog {
        id: finalDialog

        title: "Kirim jawaban final?"
        confirmLabel: "Kirim"
        onAnswered: yes => poll.confirm(yes)
    }
}
