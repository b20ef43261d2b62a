import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Share
import Velto.Widgets

// qmllint disable

// "Kirim ke chat": one or more conversations and a caption. Closes with {"conversations",
// "caption"}.
VeltoSheet {
    id: root

    function ask(caption, hasFiles, preselect, name) {
        pick.start(caption, hasFiles, preselect, name);
        captionField.text = caption;
        search.text = "";
        root.open();
    }

    // For tests: how many conversations are picked.
    readonly property int pickedCount: pick.pickedCount

    objectName: "shareChatSheet"
    // A share of the window, not of whatever item the sheet was declared in.
    height: root.windowHeight * 0.86

    ShareChatPickState {
        id: pick
    }
    Row {
        x: Theme.spaceL
        spacing: Theme.spaceS

        Label {
            text: "Kirim ke chat"
            textFormat: Text.PlainText
            font: Theme.titleMedium
            color: VeltoColors.text
        }
        Badge2 {
            visible: pick.pickedCount > 0
            text: pick.pickedCount + " dipilih"
        }
    }
    TextField {
        id: search

        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        placeholderText: "Cari percakapan"
        Accessible.name: "Cari percakapan"
        onTextChanged: pick.setQuery(text)
    }
    Item {
        width: root.width
        height: Math.max(0, root.height - Theme.spaceXxxxl * 4.5)

        SkeletonList {
            anchors.fill: parent
            visible: pick.loading
            rowCount: 5
        }
        ErrorState {
            anchors.fill: parent
            visible: !pick.loading && pick.error.length > 0
            error: pick.error
            canRetry: true
            onRetry: pick.reload()
        }
        EmptyState {
            anchors.fill: parent
            visible: !pick.loading && pick.error.length === 0 && pick.rows.length === 0
            compact: true
            glyph: search.text.trim().length > 0 ? "search_off" : "forum"
            title: pick.emptyText
        }
        ListView {
            objectName: "shareChatList"
            anchors.fill: parent
            visible: !pick.loading && pick.error.length === 0
            clip: true
            // Counted, not listed: a pick gives a new list of rows, and a model of the list would
            // make the rows anew and put the list back at its top under the row just picked.
            model: pick.rows.length

            delegate: ItemDelegate {
                id: row

                required property int index
                readonly property var modelData: pick.rows[row.index] ?? ({})
                readonly property bool picked: row.modelData.picked === true

                objectName: "shareChatRow-" + row.modelData.id
                width: ListView.view.width
                height: Theme.spaceXxxxl * 1.5
                // The row sets its own insets: the mark keeps the same room on the right as the
                // avatar on the left.
                padding: 0
                Accessible.name: row.modelData.name
                onClicked: pick.toggle(row.modelData.id)
                // Return and Enter pick a row as Space does.
                Keys.onReturnPressed: pick.toggle(row.modelData.id)
                Keys.onEnterPressed: pick.toggle(row.modelData.id)

                background: Rectangle {
                    color: row.modelData.picked ? Qt.alpha(Theme.accent, 0.08) : "transparent"
                }
                contentItem: Row {
                    spacing: Theme.spaceM
                    leftPadding: Theme.spaceL

                    AvatarCircle {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 42
                        initials: row.modelData.initial
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: row.width - 42 - Theme.sizeIcon - Theme.spaceM * 2 - Theme.spaceL * 2

                        Label {
                            width: parent.width
                            text: row.modelData.name
                            textFormat: Text.PlainText
                            font: Theme.titleSmall
                            elide: Text.ElideRight
                            color: VeltoColors.text
                        }
                        Label {
                            text: row.modelData.subtitle
                            textFormat: Text.PlainText
                            font: Theme.bodySmall
                            color: VeltoColors.ink3
                        }
                    }
                    // The filled mark fades in over the empty circle as the row is picked.
                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Theme.sizeIcon
                        height: Theme.sizeIcon

                        KitIcon {
                            anchors.centerIn: parent
                            glyph: "radio_button_unchecked"
                            tone: VeltoColors.ink3
                            opacity: 1 - mark.opacity
                        }
                        KitIcon {
                            id: mark

                            objectName: "shareChatMark"
                            anchors.centerIn: parent
                            glyph: "check_circle"
                            tone: Theme.accent
                            opacity: row.picked ? 1 : 0

                            Behavior on opacity {
                                NumberAnimation {
                                    duration: Motion.duration(140)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    Row {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        TextArea {
            id: captionField

            objectName: "shareCaption"
            width: parent.width - send.width - Theme.spaceS
            placeholderText: pick.hasFiles ? "Tambah keterangan…" : "Pesan"
            Accessible.name: placeholderText
            wrapMode: TextEdit.Wrap
            onTextChanged: pick.caption = text
        }
        AccentButton {
            id: send

            objectName: "shareChatSend"
            fullWidth: false
            glyph: Theme.iconSend
            text: pick.sendLabel
            enabled: pick.canSend
            onClicked: root.closeWith({
                    "conversations": pick.picked(),
                    "caption": captionField.text
                })
        }
    }
    Item {
        width: root.width
        height: Theme.spaceL
    }
}
