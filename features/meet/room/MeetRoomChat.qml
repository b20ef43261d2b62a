pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter resolves neither Qt's enums nor list methods on the participants.
// qmllint disable

// The in-room chat: messages for everyone or one person privately.
Drawer {
    id: root

    required property MeetRoomScreenState room
    property string to: ""
    readonly property var others: root.room.participants.filter(p => !p.local)
    // The recipient chips: everyone first, then each other person.
    readonly property var recipients: [{
            "identity": "",
            "name": "Semua peserta"
        }].concat(root.others)
    readonly property bool toPresent: root.to === "" || root.others.some(p => p.identity === root.to)

    function nameOf(identity: string): string {
        const p = root.others.find(o => o.identity === identity);
        return p ? p.name : "peserta";
    }

    // The text stays in the field until the server has taken it: a failed send loses nothing.
    function send() {
        if (!root.room.chatSending && input.text.trim().length > 0)
            root.room.sendChat(input.text, root.to);
    }

    Connections {
        target: root.room

        function onChatSent() {
            input.text = "";
        }
    }

    edge: Qt.BottomEdge
    // On a wide window the sheet stands in a centred column; its dim still covers the window.
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
    x: parent ? (parent.width - root.width) / 2 : 0
    height: parent ? parent.height * 0.72 : 0
    Overlay.modal: MeetRoomScrim {}
    // Open from the moment it starts to show: a sheet closed again while it still slides in
    // (Escape at once) never reports itself opened, and its count would stay.
    onAboutToShow: root.room.chatOpen = true
    onClosed: root.room.chatOpen = false
    // Someone chosen privately who has left: back to everyone.
    onToPresentChanged: if (!root.toPresent)
        root.to = ""

    background: Rectangle {
        id: sheet

        objectName: "roomChatSheet"
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
        // A toast while the chat is open (a message that could not be sent) stands above the
        // sheet, never over its recipients or its field.
        Component.onCompleted: ToastClearance.add(sheet)
        Component.onDestruction: ToastClearance.remove(sheet)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.spaceL
        anchors.topMargin: 0
        spacing: Theme.spaceS

        MeetRoomHandle {
            Layout.fillWidth: true
        }

        Label {
            text: "Chat meeting"
            font: Theme.titleMedium
            color: MeetText.roomText
        }
        Label {
            text: "Kirim ke semua atau secara privat"
            color: Qt.alpha(MeetText.roomText, 0.7)
        }
        ListView {
            id: list

            objectName: "roomChatList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: count > 0
            clip: true
            spacing: Theme.spaceS
            // A count, not the list: the room's list is new on every repaint (each second), and
            // a list as the model would reset the view each time, losing where the reader is.
            model: root.room.chatMessages.length
            onCountChanged: Qt.callLater(list.positionViewAtEnd)

            delegate: Rectangle {
                id: bubble

                required property int index
                readonly property var modelData: root.room.chatMessages[bubble.index] ?? ({})

                x: bubble.modelData.mine ? list.width - width : 0
                width: Math.min(list.width * 0.8, Math.max(body.implicitWidth, head.implicitWidth) + 24)
                height: content.implicitHeight + 16
                radius: 14
                color: bubble.modelData.private ? Qt.alpha(MeetText.roomAccent, 0.18) : bubble.modelData.mine ? Qt.alpha(MeetText.roomAccent, 0.30) : Qt.alpha(MeetRoomColors.ink, 0.08)
                border.width: bubble.modelData.private ? 1 : 0
                border.color: MeetText.roomAccent

                ColumnLayout {
                    id: content

                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 2

                    // The sender, a private line's lock tag, the time.
                    Row {
                        id: head

                        spacing: 6

                        Label {
                            objectName: "chatSender"
                            anchors.verticalCenter: parent.verticalCenter
                            // Cut only where the bubble's widest cannot hold it.
                            width: Math.min(implicitWidth, Math.max(0, list.width * 0.8 - 40 - (privateTag.visible ? privateTag.width + 6 : 0) - (sentAt.visible ? sentAt.width + 6 : 0)))
                            text: bubble.modelData.mine ? "Anda" : (bubble.modelData.senderName ?? "")
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.caption
                            color: Qt.alpha(MeetText.roomText, 0.7)
                        }
                        Rectangle {
                            id: privateTag

                            objectName: "chatPrivateTag"
                            anchors.verticalCenter: parent.verticalCenter
                            width: implicitWidth
                            height: implicitHeight
                            visible: bubble.modelData.private === true
                            implicitWidth: tag.implicitWidth + 12
                            implicitHeight: tag.implicitHeight + 4
                            radius: height / 2
                            color: Qt.alpha(MeetText.roomAccent, 0.22)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: tagText.text

                            Row {
                                id: tag

                                anchors.centerIn: parent
                                spacing: 3

                                KitIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    glyph: "lock"
                                    size: 12
                                    tone: MeetText.roomAccent
                                }
                                Label {
                                    id: tagText

                                    text: bubble.modelData.mine ? "Privat → " + root.nameOf(bubble.modelData.recipientIdentity) : "Privat"
                                    textFormat: Text.PlainText
                                    font: Theme.caption
                                    color: MeetText.roomAccent
                                    Accessible.ignored: true
                                }
                            }
                        }
                        Label {
                            id: sentAt

                            anchors.verticalCenter: parent.verticalCenter
                            visible: text !== ""
                            text: bubble.modelData.time
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: Qt.alpha(MeetText.roomText, 0.7)
                        }
                    }
                    TextEdit {
                        id: body

                        Layout.fillWidth: true
                        text: bubble.modelData.body ?? ""
                        textFormat: TextEdit.PlainText
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: MeetText.roomText
                        // A screen reader reads the message, not an empty field.
                        Accessible.role: Accessible.StaticText
                        Accessible.name: body.text
                    }
                }
            }
        }
        // No message yet: the list's place says who will read what is written here.
        ColumnLayout {
            objectName: "roomChatEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: list.count === 0
            spacing: Theme.spaceS

            Item {
                Layout.fillHeight: true
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "forum"
                font.family: Theme.iconFamily
                font.pixelSize: Theme.sizeIconLarge
                color: Qt.alpha(MeetText.roomText, 0.5)
                Accessible.ignored: true
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Belum ada pesan"
                font: Theme.titleSmall
                color: MeetText.roomText
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Pesan di sini terlihat oleh peserta yang sedang di dalam meeting."
                color: Qt.alpha(MeetText.roomText, 0.7)
            }
            Item {
                Layout.fillHeight: true
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            // A count, as the messages'.
            model: root.recipients.length

            // The room's pill chips, as on the pre-join page.
            delegate: Rectangle {
                id: recipient

                required property int index
                readonly property var modelData: root.recipients[recipient.index] ?? ({})
                readonly property bool selected: root.to === recipient.modelData.identity

                objectName: "chatRecipient"
                height: 36
                width: recipientRow.implicitWidth + 28
                radius: 18
                color: recipient.selected ? Qt.alpha(MeetText.roomAccent, 0.22) : Qt.alpha(MeetRoomColors.ink, 0.06)
                border.width: 1
                border.color: recipient.selected ? MeetText.roomAccent : Qt.alpha(MeetRoomColors.ink, 0.12)
                Accessible.role: Accessible.Button
                Accessible.name: recipient.modelData.name
                Accessible.checkable: true
                Accessible.checked: recipient.selected
                Accessible.onPressAction: root.to = recipient.modelData.identity
                activeFocusOnTab: true
                Keys.onReturnPressed: root.to = recipient.modelData.identity
                Keys.onEnterPressed: root.to = recipient.modelData.identity
                Keys.onSpacePressed: root.to = recipient.modelData.identity

                // The keyboard's place: the theme's focus ring along the edge.
                Rectangle {
                    anchors.fill: parent
                    visible: recipient.activeFocus
                    radius: parent.radius
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }
                // Everyone is a group; a single person is a private, locked line.
                Row {
                    id: recipientRow

                    anchors.centerIn: parent
                    spacing: 6

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: recipient.modelData.identity === "" ? "group" : "lock"
                        size: 16
                        tone: recipient.selected ? MeetText.roomAccent : Qt.alpha(MeetText.roomText, 0.7)
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, 160)
                        text: recipient.modelData.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.bold: recipient.selected
                        color: MeetText.roomText
                    }
                }
                TapHandler {
                    onTapped: root.to = recipient.modelData.identity
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true

            TextArea {
                id: input

                objectName: "roomChatInput"
                // Screen readers announce the empty field by what it is for.
                Accessible.name: placeholderText
                Layout.fillWidth: true
                wrapMode: TextArea.Wrap
                placeholderText: root.to === "" ? "Kirim pesan ke semua…" : "Pesan privat ke " + root.nameOf(root.to) + "…"
                placeholderTextColor: Qt.alpha(MeetText.roomText, 0.5)
                color: MeetText.roomText
                leftPadding: root.to === "" ? 14 : 14 + 16 + 6
                rightPadding: 14
                topPadding: 13
                bottomPadding: 13

                background: MeetRoomFieldFrame {
                    focused: input.activeFocus
                    // A private line is tinted in the room's accent.
                    color: root.to === "" ? Qt.alpha(MeetRoomColors.ink, 0.06) : Qt.alpha(MeetText.roomAccent, 0.12)
                }
                KitIcon {
                    visible: root.to !== ""
                    x: 14
                    y: input.topPadding + 1
                    glyph: "lock"
                    size: 16
                    tone: MeetText.roomAccent
                }
                // Enter sends, Shift+Enter starts a new line.
                Keys.onReturnPressed: event => {
                    if (event.modifiers & Qt.ShiftModifier) {
                        event.accepted = false;
                        return;
                    }
                    root.send();
                }
            }
            MeetRoomControl {
                objectName: "roomChatSend"
                glyph: root.room.chatSending ? "" : "send"
                label: "Kirim"
                enabled: !root.room.chatSending
                onActivated: root.send()

                BusyIndicator {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    padding: 0
                    visible: root.room.chatSending
                    running: visible
                    Material.accent: MeetRoomColors.ink
                }
            }
        }
    }
}
