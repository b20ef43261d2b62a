import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Social

// qmllint disable

// The comment thread of a post: answers under their comment, "@" suggestions while typing, the
// reply banner and the composer; a long press offers answer, delete (confirmed) and report.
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

    objectName: "commentsSheet"
    parent: Overlay.overlay
    title: "Komentar"

    CommentsState {
        id: thread

        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onSent: commentField.text = ""
    }

    ColumnLayout {
        width: root.width
        height: (root.parent ? root.parent.height : 600) * 0.82 - Theme.spaceXxxl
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
                anchors.centerIn: parent
                width: parent.width
                compact: true
                visible: !thread.loading && thread.errorText.length > 0
                error: thread.errorText
                canRetry: true
                onRetry: thread.retry()
            }
            EmptyState {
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
                onMenuAsked: comment => {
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
                onLikeAsked: commentId => thread.like(commentId)
                onReplyAsked: commentId => {
                    commentField.text = thread.replyTo(commentId, commentField.text);
                    commentField.cursorPosition = commentField.length;
                    commentField.forceActiveFocus();
                }
                anchors.fill: parent
                visible: !thread.loading && thread.rows.length > 0
                clip: true
                model: thread.rows
                delegate: RowLayout {
                    id: row

                    required property var modelData

                    width: ListView.view ? ListView.view.width : 0
                    spacing: Theme.spaceS

                    // The indent counts from the sheet's edge to the avatar, the row's spacing included.
                    Item {
                        implicitWidth: (row.modelData.reply ? 60 : Theme.spaceL) - row.spacing
                    }
                    SocialAvatar {
                        Layout.alignment: Qt.AlignTop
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
                        Layout.topMargin: Theme.spaceXs
                        Layout.bottomMargin: Theme.spaceXs
                        spacing: 2

                        Label {
                            visible: row.modelData.deleted
                            text: "Komentar dihapus"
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
                        }
                        Row {
                            spacing: Theme.spaceS

                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: UiKit.relativeTime(row.modelData.createdAt) + (row.modelData.likeCount > 0 ? "  ·  " + row.modelData.likeCount + " suka" : "")
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font: Theme.sans(12, Font.Normal, 0)
                            }
                            TextLinkButton {
                                visible: !row.modelData.deleted && row.ListView.view.canReply
                                // A small button: the time line stays close under the comment.
                                implicitHeight: 28
                                text: "Balas"
                                onClicked: {
                                    row.ListView.view.replyAsked(row.modelData.id);
                                }
                            }
                        }
                    }
                    IconToolButton {
                        visible: !row.modelData.deleted
                        glyph: row.modelData.liked ? "favorite" : "favorite_border"
                        tone: row.modelData.liked ? VeltoColors.bad : VeltoColors.muted
                        iconSize: 18
                        tooltip: row.modelData.liked ? "Batal suka komentar" : "Suka komentar"
                        onClicked: row.ListView.view.likeAsked(row.modelData.id)
                    }
                    TapHandler {
                        enabled: !row.modelData.deleted
                        onLongPressed: row.ListView.view.menuAsked(row.modelData)
                    }
                }
            }
        }
        Rectangle {
            visible: thread.suggestions.length > 0
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(200, suggestions.contentHeight)
            color: VeltoColors.surface

            ListView {
                id: suggestions

                signal picked(string username)

                objectName: "mentionSuggestions"
                anchors.fill: parent
                clip: true
                model: thread.suggestions
                onPicked: username => {
                    const next = thread.pickMention(commentField.text, commentField.cursorPosition, username);
                    commentField.text = next.text;
                    commentField.cursorPosition = next.cursor;
                    commentField.forceActiveFocus();
                }
                delegate: ItemDelegate {
                    id: suggestion

                    required property var modelData

                    width: suggestions.width
                    text: suggestion.modelData.name
                    Accessible.name: suggestion.modelData.name + " @" + suggestion.modelData.username
                    onClicked: suggestion.ListView.view.picked(suggestion.modelData.username)
                    contentItem: RowLayout {
                        spacing: Theme.spaceM

                        SocialAvatar {
                            userId: suggestion.modelData.id
                            name: suggestion.modelData.name
                            hasAvatar: suggestion.modelData.hasAvatar
                            size: 30
                        }
                        ColumnLayout {
                            spacing: 0

                            Label {
                                text: suggestion.modelData.name
                                textFormat: Text.PlainText
                                color: VeltoColors.text
                                font: Theme.bodyMedium
                            }
                            Label {
                                text: "@" + suggestion.modelData.username
                                textFormat: Text.PlainText
                                color: VeltoColors.muted
                                font: Theme.bodySmall
                            }
                        }
                    }
                }
            }
        }
        RowLayout {
            visible: thread.replyName.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Label {
                Layout.fillWidth: true
                text: thread.replyName
                textFormat: Text.PlainText
                elide: Text.ElideRight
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
            visible: thread.canWrite
            Layout.fillWidth: true
            Layout.margins: Theme.spaceS
            spacing: Theme.spaceS

            TextArea {
                id: commentField

                objectName: "commentInput"
                Layout.fillWidth: true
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
            }
            RoundIconButton {
                objectName: "sendComment"
                enabled: !thread.sending
                glyph: Theme.iconSend
                tooltip: "Kirim komentar"
                onClicked: thread.send(commentField.text)
            }
        }
    }

    OptionsSheet {
        id: commentMenu

        onFinished: key => {
            if (key === "reply") {
                commentField.text = thread.replyTo(root.menuId, commentField.text);
                commentField.forceActiveFocus();
            } else if (key === "delete") {
                root.host.confirmDelete("Hapus komentar?", "Komentar ini tidak akan tampil lagi.", () => thread.remove(root.menuId));
            } else if (key === "report") {
                root.host.report(root.post.id, root.menuId);
            }
        }
    }
}
