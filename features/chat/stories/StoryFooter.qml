import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps handed over
// from C++.
// qmllint disable

// Under another person's story: four quick reactions and the reply field. Under one's own: the
// viewer count and the pill that adds a story.
Item {
    id: root

    required property StoryViewerState viewer
    // What the glass of the reply field and the pills blurs.
    property Item backdrop: null

    // The own story's viewers were asked for.
    signal viewersAsked

    function focusReply() {
        reply.forceActiveFocus();
    }
    function blurReply() {
        reply.focus = false;
        root.forceActiveFocus();
    }
    function clearReply() {
        reply.text = "";
        root.blurReply();
    }

    implicitHeight: root.viewer.mine ? own.implicitHeight : other.implicitHeight

    ColumnLayout {
        id: other

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: !root.viewer.mine
        spacing: Theme.spaceM

        Row {
            Layout.alignment: Qt.AlignHCenter
            visible: !reply.activeFocus
            spacing: 6

            Repeater {
                model: ["❤️", "😂", "🔥", "👏"]

                AbstractButton {
                    id: reaction

                    required property string modelData
                    readonly property bool marked: root.viewer.story.reaction === reaction.modelData

                    width: 50
                    height: 50
                    Accessible.role: Accessible.Button
                    Accessible.name: "Reaksi " + reaction.modelData
                    Accessible.selected: reaction.marked
                    onClicked: root.viewer.react(reaction.modelData)

                    background: Rectangle {
                        radius: width / 2
                        color: reaction.marked ? Qt.rgba(1, 1, 1, 0.3) : Qt.rgba(0, 0, 0, 0.28)
                        border.width: reaction.marked ? 2 : 1
                        border.color: reaction.marked ? "white" : Qt.rgba(1, 1, 1, 0.24)

                        Behavior on color  {
                            ColorAnimation {
                                duration: Theme.motionReduced ? 0 : 140
                            }
                        }
                    }
                    contentItem: Text {
                        text: reaction.modelData
                        textFormat: Text.PlainText
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.emojiFamily
                        font.pixelSize: 25
                        scale: reaction.marked ? 1.15 : 1

                        Behavior on scale  {
                            NumberAnimation {
                                duration: Theme.motionReduced ? 0 : 140
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceS

            TextArea {
                id: reply

                // Enter sends (the main key or the keypad's); Shift+Enter starts a new line.
                function submit(event) {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false;
                        return;
                    }
                    root.viewer.sendReply(reply.text);
                }

                objectName: "storyReply"
                Layout.fillWidth: true
                placeholderText: "Balas ke " + (root.viewer.story.firstName ?? "") + "…"
                placeholderTextColor: Qt.rgba(1, 1, 1, 0.7)
                color: "white"
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                leftPadding: 40
                rightPadding: Theme.spaceL
                topPadding: Theme.spaceM
                bottomPadding: Theme.spaceM
                Accessible.name: "Balas story"
                onActiveFocusChanged: root.viewer.replyFocused = reply.activeFocus
                Keys.onReturnPressed: event => reply.submit(event)
                Keys.onEnterPressed: event => reply.submit(event)

                background: Rectangle {
                    radius: 26
                    color: "transparent"
                    border.width: 1
                    border.color: reply.activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.38)

                    StoryFrost {
                        anchors.fill: parent
                        z: -1
                        behind: root.backdrop
                        sigma: 10
                        radius: 26
                        tint: Qt.rgba(0, 0, 0, 0.32)
                    }
                    KitIcon {
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: "reply"
                        tone: "white"
                        size: Theme.sizeIconSmall
                    }
                }
            }
            RoundButton {
                objectName: "storySend"
                visible: reply.text.trim().length > 0 || reply.activeFocus
                enabled: reply.text.trim().length > 0 && !root.viewer.sending
                implicitWidth: 48
                implicitHeight: 48
                Accessible.name: "Kirim balasan"
                ToolTip.visible: hovered
                ToolTip.text: "Kirim balasan"
                onClicked: root.viewer.sendReply(reply.text)

                background: Rectangle {
                    radius: width / 2
                    color: VeltoTheme.brandOrange
                    opacity: parent.enabled ? 1 : 0.6
                }
                contentItem: Item {
                    BusyIndicator {
                        anchors.centerIn: parent
                        width: 20
                        height: 20
                        visible: root.viewer.sending
                        running: visible
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        visible: !root.viewer.sending
                        glyph: Theme.iconSend
                        tone: "white"
                    }
                }
            }
        }
    }
    RowLayout {
        id: own

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.viewer.mine

        StoryGlassPill {
            objectName: "storyViewCount"
            text: (root.viewer.story.viewCount ?? 0) + " dilihat"
            glyphs: [Theme.iconChevronUp, Theme.iconVisible]
            backdrop: root.backdrop
            onClicked: root.viewersAsked()
        }
        Item {
            Layout.fillWidth: true
        }
        StoryGlassPill {
            objectName: "storyAdd"
            readonly property bool room: root.viewer.myActive < 15
            accent: room
            text: room ? "Tambah story" : "Batas tercapai"
            glyphs: [room ? Theme.iconAdd : "block"]
            chip: root.viewer.myActive + "/15"
            backdrop: root.backdrop
            onClicked: root.viewer.addStory()
        }
    }
}
