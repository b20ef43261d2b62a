import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Social

// qmllint disable

// The comment thread of a post: answers under their comment, "@" suggestions while typing, the
// reply banner and the composer; a long press (or a right click) on a comment offers answer,
// delete and report. The thread scrolls; the suggestions and the composer stay under it.
VeltoSheet {
    id: root

    required property var host
    property Post post: null
    property string menuId

    function openFor(post: Post) {
        root.post = post;
        commentField.text = "";
        thread.cancelReply();
        thread.post = post;
        thread.retry();
        root.open();
    }
    // Answers a comment: its author's mention goes in front of the text once, the cursor then at
    // the end; the composer takes the focus in every case.
    function reply(commentId: string) {
        const before = commentField.text;
        const next = thread.replyTo(commentId, before);
        if (next !== before) {
            commentField.text = next;
            commentField.cursorPosition = commentField.length;
        }
        commentField.forceActiveFocus();
    }
    function showMenu(comment: var) {
        root.menuId = comment.id;
        const items = [{
                "key": "reply",
                "label": "Balas",
                "glyph": "reply",
                "bad": false
            }];
        if (comment.canDelete)
            items.push({
                    "key": "delete",
                    "label": "Hapus komentar",
                    "glyph": "delete",
                    "bad": true
                });
        if (!comment.mine)
            items.push({
                    "key": "report",
                    "label": "Laporkan komentar",
                    "glyph": "flag",
                    "bad": false
                });
        commentMenu.items = items;
        commentMenu.open();
    }

    objectName: "commentsSheet"
    parent: Overlay.overlay
    title: "Komentar"
    openFraction: 0.82

    CommentsState {
        id: thread

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onSent: commentField.text = ""
    }

    ColumnLayout {
        width: root.width
        height: root.bodyHeight
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.sizeHairline
            color: VeltoColors.lineSoft
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            SkeletonList {
                anchors.fill: parent
                visible: thread.loading
                rowCount: 4
            }
            ErrorState {
                objectName: "commentsError"
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: !thread.loading && thread.errorText.length > 0
                error: thread.errorText
                canRetry: true
                onRetry: thread.retry()
            }
            EmptyState {
                objectName: "commentsEmpty"
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: !thread.loading && thread.errorText.length === 0 && thread.rows.length === 0
                glyph: thread.enabled ? "chat_bubble_outline" : "comments_disabled"
                title: thread.enabled ? "Belum ada komentar" : "Komentar dinonaktifkan"
                message: thread.enabled ? "Jadilah yang pertama berkomentar." : ""
            }
            ListView {
                id: list

                signal replyAsked(string commentId)
                signal menuAsked(var comment)
                signal likeAsked(string commentId)

                readonly property bool canReply: thread.enabled

                objectName: "commentList"
                onMenuAsked: comment => root.showMenu(comment)
                onLikeAsked: commentId => thread.like(commentId)
                onReplyAsked: commentId => root.reply(commentId)
                anchors.fill: parent
                // A failed reload after a deletion shows its error in place of the thread.
                visible: !thread.loading && thread.errorText.length === 0 && thread.rows.length > 0
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: thread.rows
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: row

                    required property var modelData

                    objectName: "commentRow"
                    width: ListView.view ? ListView.view.width : 0
                    implicitHeight: line.implicitHeight
                    Accessible.role: Accessible.ListItem
                    Accessible.name: row.modelData.userName + ": " + (row.modelData.deleted ? "Komentar dihapus" : row.modelData.body)

                    function askMenu() {
                        if (!row.modelData.deleted)
                            row.ListView.view.menuAsked(row.modelData);
                    }

                    // A press held on the row, or a right click there, opens the comment's menu;
                    // the caption has its own handler, as it keeps a press on its text itself.
                    TapHandler {
                        objectName: "commentHold"
                        enabled: !row.modelData.deleted
                        onLongPressed: row.askMenu()
                    }
                    TapHandler {
                        enabled: !row.modelData.deleted
                        acceptedButtons: Qt.RightButton
                        onTapped: row.askMenu()
                    }
                    RowLayout {
                        id: line

                        width: parent.width
                        spacing: Theme.spaceS

                        // The indent counts from the sheet's edge to the avatar, the row's spacing
                        // included.
                        Item {
                            implicitWidth: (row.modelData.reply ? 60 : Theme.spaceL) - line.spacing
                        }
                        SocialAvatar {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: Theme.spaceXs
                            userId: row.modelData.userId
                            name: row.modelData.userName
                            hasAvatar: row.modelData.hasAvatar
                            size: row.modelData.reply ? 28 : 34

                            TapHandler {
                                onTapped: VeltoOneAppState.router.push(SocialUi.userRoute(row.modelData.userId))
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: Theme.spaceXs
                            Layout.bottomMargin: Theme.spaceXs
                            spacing: 2

                            Label {
                                objectName: "commentDeleted"
                                visible: row.modelData.deleted
                                Layout.fillWidth: true
                                text: "Komentar dihapus"
                                textFormat: Text.PlainText
                                font.italic: true
                                color: VeltoColors.muted
                            }
                            RichCaption {
                                objectName: "commentBody"
                                visible: !row.modelData.deleted
                                Layout.fillWidth: true
                                caption: row.modelData.body
                                author: row.modelData.userName
                                authorRoute: SocialUi.userRoute(row.modelData.userId)
                                mentions: row.modelData.mentions
                                lineHeight: 1.35

                                TapHandler {
                                    objectName: "commentTextHold"
                                    enabled: !row.modelData.deleted
                                    onLongPressed: row.askMenu()
                                }
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: Theme.spaceS

                                Label {
                                    // As tall as the button beside it, so the two share a line.
                                    height: reply.visible ? reply.implicitHeight : timeMetrics.height
                                    verticalAlignment: Text.AlignVCenter
                                    text: UiKit.relativeTime(row.modelData.createdAt) + (row.modelData.likeCount > 0 ? "  ·  " + row.modelData.likeCount + " suka" : "")
                                    textFormat: Text.PlainText
                                    color: VeltoColors.muted
                                    font: Theme.sans(12, Font.Normal, 0)
                                }
                                FontMetrics {
                                    id: timeMetrics

                                    font: Theme.sans(12, Font.Normal, 0)
                                }
                                TextLinkButton {
                                    id: reply

                                    visible: !row.modelData.deleted && row.ListView.view.canReply
                                    // A small button: the time line stays close under the comment.
                                    implicitHeight: 28
                                    text: "Balas"
                                    onClicked: row.ListView.view.replyAsked(row.modelData.id)
                                }
                            }
                        }
                        // The heart's place is kept on a deleted comment, so its text keeps the
                        // column of the others.
                        Item {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: heart.implicitWidth
                            implicitHeight: heart.implicitHeight

                            IconToolButton {
                                id: heart

                                objectName: "commentHeart"
                                visible: !row.modelData.deleted
                                glyph: row.modelData.liked ? "favorite" : "favorite_border"
                                tone: row.modelData.liked ? VeltoColors.bad : VeltoColors.muted
                                iconSize: 18
                                tooltip: row.modelData.liked ? "Batal suka komentar" : "Suka komentar"
                                onClicked: row.ListView.view.likeAsked(row.modelData.id)
                            }
                        }
                    }
                }
            }
        }
    }

    footer: ColumnLayout {
        width: root.width
        spacing: 0

        Rectangle {
            objectName: "mentionBox"
            visible: thread.suggestions.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(200, suggestions.contentHeight + Theme.sizeHairline)
            color: VeltoColors.surface

            Rectangle {
                width: parent.width
                height: Theme.sizeHairline
                color: VeltoColors.lineSoft
            }
            ListView {
                id: suggestions

                signal picked(string username)

                objectName: "mentionSuggestions"
                anchors.fill: parent
                anchors.topMargin: Theme.sizeHairline
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: thread.suggestions
                onPicked: username => {
                    const next = thread.pickMention(commentField.text, commentField.cursorPosition, username);
                    commentField.text = next.text;
                    commentField.cursorPosition = next.cursor;
                    commentField.forceActiveFocus();
                }
                delegate: KitItemDelegate {
                    id: suggestion

                    required property var modelData

                    width: suggestions.width
                    leftPadding: Theme.spaceL
                    rightPadding: Theme.spaceL
                    topPadding: Theme.spaceS
                    bottomPadding: Theme.spaceS
                    text: suggestion.modelData.name
                    Accessible.name: suggestion.modelData.name + " @" + suggestion.modelData.username
                    onClicked: suggestion.ListView.view.picked(suggestion.modelData.username)
                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        SocialAvatar {
                            objectName: "mentionAvatar"
                            Layout.alignment: Qt.AlignVCenter
                            userId: suggestion.modelData.id
                            name: suggestion.modelData.name
                            hasAvatar: suggestion.modelData.hasAvatar
                            size: 30
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignVCenter
                            spacing: 0

                            Label {
                                objectName: "mentionName"
                                Layout.fillWidth: true
                                text: suggestion.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: VeltoColors.text
                                font: Theme.bodyMedium
                            }
                            Label {
                                Layout.fillWidth: true
                                text: "@" + suggestion.modelData.username
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            objectName: "replyBanner"
            visible: thread.replyName.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceS

            Label {
                Layout.fillWidth: true
                text: thread.replyName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: VeltoColors.muted
                font: Theme.bodySmall
            }
            IconToolButton {
                glyph: Theme.iconClose
                tooltip: "Batal membalas"
                onClicked: thread.cancelReply()
            }
        }
        RowLayout {
            objectName: "commentComposer"
            visible: thread.canWrite
            Layout.fillWidth: true
            Layout.margins: Theme.spaceS
            spacing: Theme.spaceS

            // One to four lines, then the text scrolls inside the field.
            FieldScrollView {
                id: commentFrame

                objectName: "commentFrame"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignVCenter
                minLines: 1
                maxLines: 4
                // Lines wrap: nothing scrolls sideways, and a bar there would cover the text.
                ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

                TextArea {
                    id: commentField

                    objectName: "commentInput"
                    placeholderText: "Tambahkan komentar… (@ untuk sebut)"
                    wrapMode: TextArea.Wrap
                    color: VeltoColors.text
                    placeholderTextColor: VeltoColors.faint
                    Accessible.name: "Tambahkan komentar"
                    onTextChanged: {
                        if (commentField.length > 1000)
                            commentField.remove(1000, commentField.length);
                        thread.typed(commentField.text, commentField.cursorPosition);
                    }
                    onCursorPositionChanged: thread.typed(commentField.text, commentField.cursorPosition)
                    Keys.onReturnPressed: event => {
                        if (event.modifiers & Qt.ShiftModifier) {
                            event.accepted = false;
                            return;
                        }
                        thread.send(commentField.text);
                    }
                    Keys.onEnterPressed: event => thread.send(commentField.text)
                }
            }
            RoundIconButton {
                id: sendButton

                objectName: "sendComment"
                Layout.alignment: Qt.AlignBottom
                // An empty field has nothing to send.
                enabled: !thread.sending && commentField.text.trim().length > 0
                // While the comment goes out, a small ring turns in place of the icon.
                glyph: thread.sending ? "" : Theme.iconSend
                tooltip: "Kirim komentar"
                onClicked: thread.send(commentField.text)

                ArcSpinner {
                    objectName: "sendingRing"
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    stroke: 2
                    visible: thread.sending
                    running: thread.sending
                    tone: VeltoColors.muted
                    // The ring's open quarter in the switched-off button's faded ground.
                    backdrop: Qt.tint(VeltoColors.surface2, Theme.fade(VeltoColors.surface, Theme.disabledOpacity))
                }
            }
        }
    }

    OptionsSheet {
        id: commentMenu

        objectName: "commentMenu"
        onFinished: key => {
            if (key === "reply")
                root.reply(root.menuId);
            else if (key === "delete")
                thread.remove(root.menuId);
            else if (key === "report")
                root.host.report(root.post.id, root.menuId);
        }
    }
}
