pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// The composer: the reply or edit strip, mention suggestions, the text field (Enter for a new
// line, Ctrl+Enter to send, Ctrl+V pastes pictures too), the emoji row and the send button.
Rectangle {
    id: root

    required property ConversationScreenState conv

    function send() {
        if (root.conv.sendText(input.text))
            input.clear();
    }

    implicitHeight: column.implicitHeight + Theme.spaceS
    color: VeltoColors.surface

    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spaceXs
        spacing: Theme.spaceXs

        // Reply or edit strip.
        RowLayout {
            objectName: "composerStrip"
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceM
            visible: root.conv.strip.kind !== undefined
            spacing: Theme.spaceS

            Rectangle {
                implicitWidth: 3
                Layout.fillHeight: true
                color: VeltoColors.accentChat
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    text: root.conv.strip.title ?? ""
                    textFormat: Text.PlainText
                    font.weight: Font.Bold
                    color: VeltoColors.accentChat
                }
                Label {
                    Layout.fillWidth: true
                    text: root.conv.strip.text ?? ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.muted
                }
            }
            ToolButton {
                font.family: Theme.iconFamily
                text: Theme.iconClose
                Accessible.name: "Batal"
                onClicked: {
                    if (root.conv.strip.kind === "edit")
                        input.clear();
                    root.conv.cancelStrip();
                }
            }
        }
        // Mention suggestions: a rounded list above the field, as tall as its rows up to a limit.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceS
            Layout.rightMargin: Theme.spaceS
            Layout.preferredHeight: Math.min(240, mentionList.contentHeight + 2 * Theme.spaceXs)
            visible: root.conv.mentions.length > 0
            radius: 16
            color: VeltoColors.surface
            border.width: 1
            border.color: VeltoColors.lineSoft
            clip: true

            ListView {
                id: mentionList

                objectName: "mentionList"
                anchors.fill: parent
                anchors.topMargin: Theme.spaceXs
                anchors.bottomMargin: Theme.spaceXs
                clip: true
                model: root.conv.mentions
                delegate: MentionRow {
                    required property int index

                    width: ListView.view.width
                    conv: root.conv
                    onClicked: input.text = root.conv.selectMention(index, input.text)
                }
            }
        }
        // Emoji row.
        Flow {
            id: emojiRow

            objectName: "emojiRow"
            Layout.fillWidth: true
            visible: false
            spacing: Theme.spaceXxs

            Repeater {
                model: ChatEmoji.common

                ToolButton {
                    required property string modelData

                    text: modelData
                    font.family: ChatEmoji.fontFamily
                    Accessible.name: modelData
                    onClicked: input.insert(input.cursorPosition, modelData)
                }
            }
        }
        VoiceRecordRow {
            Layout.fillWidth: true
            visible: voice.recording
            voice: voice
        }
        RowLayout {
            Layout.fillWidth: true
            visible: !voice.recording
            spacing: Theme.spaceXs

            ToolButton {
                objectName: "emojiButton"
                font.family: Theme.iconFamily
                text: Theme.iconSmile
                checkable: true
                checked: emojiRow.visible
                ToolTip.visible: hovered
                ToolTip.text: "Emoji"
                Accessible.name: "Emoji"
                onClicked: emojiRow.visible = !emojiRow.visible
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.maximumHeight: 140

                TextArea {
                    id: input

                    objectName: "composerInput"
                    placeholderText: root.conv.ai ? "Tanya Velto AI…" : "Tulis pesan…"
                    wrapMode: TextEdit.Wrap
                    textFormat: TextEdit.PlainText
                    selectByMouse: true
                    focus: true
                    Accessible.name: "Pesan"
                    onTextChanged: root.conv.inputChanged(text)
                    Keys.onPressed: event => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
                            root.send();
                            event.accepted = true;
                        } else if (event.matches(StandardKey.Paste) && root.conv.pasteFromClipboard()) {
                            event.accepted = true;
                        }
                    }
                }
            }
            // With nothing typed it records a voice note instead.
            RoundButton {
                readonly property bool typed: input.text.trim().length > 0

                objectName: "sendButton"
                font.family: Theme.iconFamily
                text: typed ? Theme.iconSend : "mic"
                Material.background: VeltoColors.accentChat
                Material.foreground: Theme.chatInkOnAccent
                ToolTip.visible: hovered
                ToolTip.text: typed ? "Kirim (Ctrl+Enter)" : "Rekam pesan suara"
                Accessible.name: typed ? "Kirim" : "Rekam pesan suara"
                onClicked: typed ? root.send() : voice.toggle()
            }
        }
    }
    VoiceRecording {
        id: voice

        conv: root.conv
    }
    Connections {
        target: root.conv

        function onEditStarted(text: string) {
            input.text = text;
            input.cursorPosition = input.length;
            input.forceActiveFocus();
        }
        function onComposerFocusRequested() {
            input.forceActiveFocus();
        }
    }
    Component.onCompleted: input.forceActiveFocus()
}
