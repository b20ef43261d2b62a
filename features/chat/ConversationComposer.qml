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
// line, Ctrl+Enter to send, Ctrl+V pastes pictures too), the send button, and under them the
// emoji, GIF and sticker panel.
Rectangle {
    id: root

    required property ConversationScreenState conv
    // The open tab of the expression panel ("emoji", "gif", "sticker"); empty: closed.
    property string panel: ""
    property string lastTab: ExpressionTabs.lastTab()
    property bool gifSearching: false
    readonly property bool typed: input.text.trim().length > 0
    // Without an on-screen keyboard the panel is 38 % of the window, kept between 260 and 340
    // and never above 55 % of a short window.
    readonly property real panelTotal: Math.max(220, Math.min(Math.max(260, Math.min(340, 0.38 * root.Window.height)), Math.max(260, 0.55 * root.Window.height)))

    function openPanel(tab: string) {
        focusTimer.stop();
        root.lastTab = tab;
        ExpressionTabs.rememberTab(tab);
        root.panel = tab;
        // The panel takes the place of typing: the field lets go of the keyboard focus.
        panelArea.forceActiveFocus();
    }
    function showKeyboard() {
        input.forceActiveFocus();
        root.panel = "";
    }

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

            // The soft shadow under the list, as under the kit's cards.
            Rectangle {
                z: -1
                anchors.fill: parent
                anchors.topMargin: Theme.spaceXs
                anchors.bottomMargin: -Theme.spaceXs
                radius: parent.radius
                color: Theme.shadowFloating
            }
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
                readonly property string tip: root.panel !== "" ? "Keyboard" : "Emoji, GIF & stiker"

                objectName: "emojiButton"
                font.family: Theme.iconFamily
                text: root.panel !== "" ? "keyboard" : Theme.iconSmile
                ToolTip.visible: hovered
                ToolTip.text: tip
                Accessible.name: tip
                // The sticker tab has its own button, so this one reopens emoji in its place.
                onClicked: root.panel !== "" ? root.showKeyboard() : root.openPanel(root.lastTab === "sticker" ? "emoji" : root.lastTab)
            }
            ToolButton {
                objectName: "attachButton"
                visible: !root.typed
                font.family: Theme.iconFamily
                text: "attach_file"
                ToolTip.visible: hovered
                ToolTip.text: "Lampiran"
                Accessible.name: "Lampiran"
                onClicked: attachSheet.open()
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
                    onActiveFocusChanged: if (activeFocus && root.panel !== "")
                        focusTimer.restart()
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
            ToolButton {
                readonly property bool open: root.panel === "sticker"

                objectName: "stickerButton"
                visible: !root.typed || root.width >= 380
                font.family: Theme.iconFamily
                text: open ? "keyboard" : "sticky_note_2"
                Material.foreground: open ? VeltoColors.ok : VeltoColors.text
                ToolTip.visible: hovered
                ToolTip.text: open ? "Keyboard" : "Stiker"
                Accessible.name: open ? "Keyboard" : "Stiker"
                onClicked: open ? root.showKeyboard() : root.openPanel("sticker")
            }
            // With nothing typed it records a voice note instead.
            RoundButton {
                readonly property bool typed: root.typed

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
        // The expression panel under the input row: laid out at its full height and clipped to
        // what is shown, so that the GIF search shrinking it only moves the clip.
        Item {
            id: panelArea

            objectName: "panelArea"
            Layout.fillWidth: true
            Layout.leftMargin: -Theme.spaceXs
            Layout.rightMargin: -Theme.spaceXs
            Layout.preferredHeight: root.panel === "" ? 0 : (root.gifSearching ? 0.8 : 1) * root.panelTotal
            visible: root.panel !== ""
            clip: true
            Keys.onEscapePressed: root.panel = ""

            ExpressionPanel {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: root.panelTotal
                conv: root.conv
                tab: root.panel
                onEmojiPicked: emoji => input.insert(input.cursorPosition, emoji)
                onTabRequested: tab => {
                    root.panel = tab;
                    root.lastTab = tab;
                }
                onSearchFocusChanged: focused => root.gifSearching = focused
            }
        }
    }
    Timer {
        id: focusTimer

        interval: 450
        onTriggered: if (input.activeFocus)
            root.panel = ""
    }
    onPanelChanged: if (panel === "")
        gifSearching = false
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
    AttachSheet {
        id: attachSheet

        conv: root.conv
        onStickerRequested: root.openPanel("sticker")
    }
    Component.onCompleted: input.forceActiveFocus()
}
