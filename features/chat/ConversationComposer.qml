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
    readonly property ChatLook look: root.conv.look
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

    // The width of the whole conversation screen decides which buttons fit.
    property real screenWidth: width

    // A small icon button inside the rounded input box.
    component PillButton: KitToolButton {
        id: pill

        property string glyph
        property string tip

        implicitWidth: 42
        implicitHeight: 48
        padding: 0
        ToolTip.visible: hovered
        ToolTip.text: pill.tip
        Accessible.name: pill.tip
        contentItem: KitIcon {
            glyph: pill.glyph
            size: 23
            tone: root.look.muted
        }
    }

    implicitHeight: root.conv.canSend ? column.implicitHeight + Theme.spaceS : notice.implicitHeight
    // The bar is drawn in the chat's own look, like the history above it.
    color: root.look.surface

    // The top border of the bar.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.fade(root.look.line, 0.6)
    }
    // A member whose send right was taken sees only this.
    Label {
        id: notice

        objectName: "composerNotice"
        anchors.left: parent.left
        anchors.right: parent.right
        visible: !root.conv.canSend
        padding: 14
        text: "Hanya admin yang dapat mengirim pesan di grup ini."
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        color: root.look.muted
    }
    ColumnLayout {
        id: column

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Theme.spaceXs
        visible: root.conv.canSend
        spacing: Theme.spaceXs

        // Mention suggestions: a rounded list above everything else, as tall as its rows up to
        // a limit.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceS
            Layout.rightMargin: Theme.spaceS
            Layout.topMargin: 6 - Theme.spaceXs
            Layout.preferredHeight: Math.min(240, mentionList.contentHeight + 2 * Theme.spaceXs)
            visible: root.conv.mentions.length > 0
            radius: 16
            color: root.look.surface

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
        // Reply or edit banner.
        Rectangle {
            objectName: "composerStrip"
            Layout.fillWidth: true
            implicitHeight: stripRow.implicitHeight + 2 * Theme.spaceXs
            visible: root.conv.strip.kind !== undefined
            radius: Theme.radiusSmall
            color: root.look.field
            clip: true

            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                width: 3
                color: VeltoTheme.brandOrange
            }
            RowLayout {
                id: stripRow

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: 3 + Theme.spaceS
                spacing: Theme.spaceS

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0

                    Label {
                        objectName: "composerStripTitle"
                        Layout.fillWidth: true
                        text: root.conv.strip.title ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.sans(12, Font.Bold, 0)
                        color: root.look.text
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.conv.strip.text ?? ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: root.look.muted
                    }
                }
                KitToolButton {
                    readonly property string tip: root.conv.strip.kind === "edit" ? "Batal edit" : "Batal membalas"

                    objectName: "cancelStrip"
                    ToolTip.visible: hovered
                    ToolTip.text: tip
                    Accessible.name: tip
                    contentItem: KitIcon {
                        glyph: Theme.iconClose
                        size: 18
                        tone: root.look.muted
                    }
                    onClicked: {
                        if (root.conv.strip.kind === "edit")
                            input.clear();
                        root.conv.cancelStrip();
                    }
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
            spacing: 0

            // The rounded input box: emoji, the text, and with nothing typed the attachments
            // and the camera.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Math.max(48, inputRow.implicitHeight)
                radius: 24
                color: root.look.field

                // A click anywhere in the box beside the words puts the cursor at their end.
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.IBeamCursor
                    onPressed: {
                        input.forceActiveFocus();
                        input.cursorPosition = input.length;
                    }
                }
                RowLayout {
                    id: inputRow

                    anchors.fill: parent
                    spacing: 0

                    PillButton {
                        objectName: "emojiButton"
                        Layout.alignment: Qt.AlignBottom
                        glyph: root.panel !== "" ? "keyboard" : Theme.iconSmile
                        tip: root.panel !== "" ? "Keyboard" : "Emoji, GIF & stiker"
                        // The sticker tab has its own button, so this one reopens emoji in its
                        // place.
                        onClicked: root.panel !== "" ? root.showKeyboard() : root.openPanel(root.lastTab === "sticker" ? "emoji" : root.lastTab)
                    }
                    FieldScrollView {
                        Layout.fillWidth: true
                        // One to five lines, then the text scrolls.
                        Layout.maximumHeight: 5 * lines.lineSpacing + input.topPadding + input.bottomPadding
                        Layout.alignment: Qt.AlignVCenter
                        // Lines wrap, so there is nothing to scroll sideways; a horizontal bar
                        // would lie over the text and take its clicks.
                        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                        TextArea {
                            id: input

                            objectName: "composerInput"
                            placeholderText: root.conv.hint
                            placeholderTextColor: root.look.muted
                            wrapMode: TextEdit.Wrap
                            textFormat: TextEdit.PlainText
                            selectByMouse: true
                            focus: true
                            leftPadding: 0
                            rightPadding: 0
                            topPadding: Theme.spaceS
                            bottomPadding: Theme.spaceS
                            color: root.look.text
                            font.family: Theme.bodyCompact.family
                            font.pixelSize: root.look.fontSize
                            // The cursor and selection in the chat's orange.
                            Material.accent: VeltoTheme.brandOrange
                            Accessible.name: "Pesan"
                            background: null
                            onTextChanged: root.conv.inputChanged(text)
                            onActiveFocusChanged: if (activeFocus && root.panel !== "")
                                focusTimer.restart()
                            Keys.onPressed: event => {
                                // Tab leaves the field for the buttons beside it, as in any form,
                                // instead of writing a tab into the message.
                                if (event.key === Qt.Key_Tab || event.key === Qt.Key_Backtab) {
                                    const forward = event.key === Qt.Key_Tab && !(event.modifiers & Qt.ShiftModifier);
                                    const next = input.nextItemInFocusChain(forward);
                                    if (next && next !== input)
                                        next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                                    event.accepted = true;
                                } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
                                    root.send();
                                    event.accepted = true;
                                } else if (event.matches(StandardKey.Paste) && root.conv.pasteFromClipboard()) {
                                    event.accepted = true;
                                }
                            }
                        }
                    }
                    PillButton {
                        objectName: "attachButton"
                        Layout.alignment: Qt.AlignBottom
                        visible: !root.typed
                        glyph: "attach_file"
                        tip: "Lampiran"
                        onClicked: root.attachSheet().open()
                    }
                    PillButton {
                        objectName: "cameraButton"
                        Layout.alignment: Qt.AlignBottom
                        visible: !root.typed && root.screenWidth >= 340
                        glyph: "photo_camera"
                        tip: "Kamera"
                        onClicked: root.attachSheet().run("camera")
                    }
                }
            }
            KitToolButton {
                id: stickerButton

                readonly property bool open: root.panel === "sticker"
                readonly property string tip: open ? "Keyboard" : "Stiker"

                objectName: "stickerButton"
                Layout.alignment: Qt.AlignBottom
                visible: !root.typed || root.screenWidth >= 380
                implicitWidth: 44
                implicitHeight: 48
                padding: 0
                ToolTip.visible: hovered
                ToolTip.text: tip
                Accessible.name: tip
                onClicked: open ? root.showKeyboard() : root.openPanel("sticker")
                contentItem: KitIcon {
                    glyph: stickerButton.open ? "keyboard" : "sticky_note_2"
                    size: 23
                    tone: stickerButton.open ? VeltoColors.ok : root.look.muted
                }
            }
            Item {
                visible: !stickerButton.visible
                implicitWidth: 4
            }
            // With nothing typed it records a voice note instead.
            KitRoundButton {
                id: sendButton

                readonly property bool typed: root.typed
                readonly property string tip: typed ? (root.conv.strip.kind === "edit" ? "Simpan edit" : "Kirim") : "Rekam pesan suara"

                objectName: "sendButton"
                Layout.alignment: Qt.AlignBottom
                implicitWidth: 48
                implicitHeight: 48
                padding: 0
                // The whole 48 × 48 is the filled circle.
                topInset: 0
                bottomInset: 0
                leftInset: 0
                rightInset: 0
                Material.background: VeltoTheme.brandOrange
                Material.elevation: 0
                ToolTip.visible: hovered
                ToolTip.text: tip
                Accessible.name: tip
                onClicked: typed ? root.send() : voice.toggle()
                // The icon swaps with a short grow.
                onTypedChanged: swap.restart()
                contentItem: KitIcon {
                    id: sendIcon

                    glyph: sendButton.typed ? Theme.iconSend : "mic"
                    tone: Theme.textOnAccent
                }
                NumberAnimation {
                    id: swap

                    target: sendIcon
                    property: "scale"
                    from: 0.4
                    to: 1
                    duration: Motion.duration(140)
                }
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

            // Made the first time the panel opens and kept from then on (its tabs keep their
            // search, scroll and library): a conversation whose panel is never opened builds
            // none of its pages.
            Loader {
                id: expression

                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: root.panelTotal
                onLoaded: {
                    item.tab = Qt.binding(() => root.panel);
                    item.emojiPicked.connect(emoji => input.insert(input.cursorPosition, emoji));
                    item.emojiBackspace.connect(() => {
                        if (input.selectionStart !== input.selectionEnd) {
                            input.remove(input.selectionStart, input.selectionEnd);
                            return;
                        }
                        const at = input.cursorPosition;
                        input.remove(ChatEmoji.previousCharacter(input.text, at), at);
                    });
                    item.tabRequested.connect(tab => {
                        root.panel = tab;
                        root.lastTab = tab;
                    });
                    item.searchFocusChanged.connect(focused => root.gifSearching = focused);
                }
            }
        }
    }
    FontMetrics {
        id: lines

        font: input.font
    }
    // While the panel is open, a way back (Escape, Alt+Left, the mouse's back button) closes it
    // and the conversation stays.
    BackLayer {
        active: root.panel !== "" && root.visible
        onRequested: root.panel = ""
    }
    Timer {
        id: focusTimer

        interval: 450
        onTriggered: if (input.activeFocus)
            root.panel = ""
    }
    onPanelChanged: {
        if (panel === "")
            gifSearching = false;
        else if (expression.status === Loader.Null)
            expression.setSource("expression/ExpressionPanel.qml", {
                conv: root.conv,
                tab: panel
            });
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
    // The paper-clip sheet, built the first time it is asked for and kept from then on.
    function attachSheet(): var {
        if (attach.status === Loader.Null) {
            attach.setSource("attach/AttachSheet.qml", {
                conv: root.conv
            });
            attach.item.stickerRequested.connect(() => root.openPanel("sticker"));
        }
        return attach.item;
    }
    Loader {
        id: attach
    }
    // An opened conversation takes the keyboard into its composer, unless a sheet over the window
    // holds it. Once the page is in the window: a page the router pushes is built before it is
    // placed, when the focus cannot reach it yet.
    function takeFocusOnOpen() {
        for (let at = root.Window.activeFocusItem; at; at = at.parent) {
            if (at === root.Overlay.overlay)
                return;
        }
        input.forceActiveFocus();
    }
    Component.onCompleted: focusOnOpen.start()

    // A turn of the event loop later; gone with the composer if the page goes first.
    Timer {
        id: focusOnOpen

        interval: 0
        onTriggered: root.takeFocusOnOpen()
    }
}
