import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Social
import Velto.Engagement

// qmllint disable

// One post in a feed or on its own page: author, media or text or kudos, the action row with
// counts, who liked it, the caption and the way to the comments. The sheets it opens belong to
// the page (sheets).
Rectangle {
    id: root

    required property Post post
    required property var sheets
    property bool detail: false
    property bool expanded: root.detail

    signal removed

    objectName: "postCard"
    implicitHeight: column.implicitHeight + Theme.spaceS
    // The space under the card shows the page between one post and the next.
    color: Theme.transparent
    Component.onCompleted: card.markViewed()

    Rectangle {
        width: parent.width
        height: column.implicitHeight
        color: VeltoColors.surface
    }

    // At a desk the right button (or the menu key) opens the post's options, as its ⋮ does.
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: root.sheets.postMenu(card, root.post)
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
            event.accepted = true;
            root.sheets.postMenu(card, root.post);
        }
    }

    PostCardState {
        id: card

        post: root.post
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onRemoved: root.removed()
    }

    ColumnLayout {
        id: column

        width: parent.width
        spacing: Theme.spaceS

        Rectangle {
            visible: root.post.status === "removed"
            Layout.fillWidth: true
            implicitHeight: banner.implicitHeight + 2 * Theme.spaceS
            color: VeltoColors.badSoft

            Label {
                id: banner

                anchors.verticalCenter: parent.verticalCenter
                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                text: "Diturunkan admin" + (root.post.removedReason.length > 0 ? ": " + root.post.removedReason : "")
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: VeltoColors.bad
                font: Theme.sans(12.5, Font.DemiBold, 0)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceXs
            Layout.topMargin: Theme.spaceS
            spacing: Theme.spaceS

            SocialAvatar {
                userId: root.post.userId
                name: root.post.userName
                hasAvatar: root.post.hasAvatar
                size: 38
                viewable: true
                offersProfile: true

                // Initials open no viewer: the tap goes to the author's profile instead.
                TapHandler {
                    enabled: !parent.opensViewer
                    onTapped: VeltoOneAppState.router.push(SocialUi.userRoute(root.post.userId))
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Accessible.role: Accessible.Button
                Accessible.name: root.post.userName
                Accessible.description: "Buka profil"

                Label {
                    objectName: "postAuthor"
                    Layout.fillWidth: true
                    text: root.post.userName
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: VeltoColors.text
                    font: Theme.sans(Theme.titleSmall.pixelSize, Font.Bold, 0)

                    // The name's own width: the ring stands around the name, not the row.
                    TapKeys {
                        objectName: "authorKeys"
                        anchors.fill: undefined
                        width: Math.min(parent.implicitWidth, parent.width)
                        height: parent.height
                        onActivated: VeltoOneAppState.router.push(SocialUi.userRoute(root.post.userId))
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXs

                    KitIcon {
                        glyph: root.post.audience === "internal" ? "public" : (root.post.audience === "department" ? "business" : "groups")
                        size: 13
                        tone: VeltoColors.faint
                    }
                    Label {
                        Layout.fillWidth: true
                        text: root.post.audienceText + " · " + UiKit.relativeTime(root.post.createdAt) + (root.post.edited ? " · diedit" : "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: VeltoColors.muted
                        font: Theme.sans(12, Font.Normal, 0)
                    }
                }
                TapHandler {
                    onTapped: VeltoOneAppState.router.push(SocialUi.userRoute(root.post.userId))
                }
            }
            IconToolButton {
                objectName: "postOptions"
                glyph: "more_vert"
                tooltip: "Opsi postingan"
                onClicked: root.sheets.postMenu(card, root.post)
            }
        }
        Loader {
            Layout.fillWidth: true
            active: root.post.kind === "kudos" && Object.keys(root.post.kudos).length > 0
            visible: active
            sourceComponent: FeedKudosCard {
                kudos: root.post.kudos
                fallbackMessage: root.post.caption
            }
        }
        RichCaption {
            visible: root.post.kind !== "kudos" && root.post.media.length === 0 && root.post.background.length === 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            caption: root.post.caption
            mentions: root.post.mentions
            font: Theme.bodyLarge
            lineHeight: 1.45

            TapHandler {
                onDoubleTapped: card.doubleTap()
            }
        }
        // Made only for a post that has media or a coloured background: most feed posts are
        // text, and a card is made for each post that scrolls in.
        Loader {
            active: root.post.kind !== "kudos" && (root.post.media.length > 0 || root.post.background.length > 0)
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: item ? item.implicitHeight : 0
            sourceComponent: PostMediaBlock {
                post: root.post
                burst: card.burst
                onDoubleTapped: card.doubleTap()
                onImageOpened: index => root.sheets.openImage(root.post, index)
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceS
            Layout.rightMargin: Theme.spaceS
            spacing: 0

            CountAction {
                objectName: "likeAction"
                glyph: root.post.liked ? "favorite" : "favorite_border"
                tone: root.post.liked ? VeltoColors.bad : VeltoColors.text
                count: root.post.likeCount >= 1 ? SocialUi.compactCount(root.post.likeCount) : ""
                label: root.post.liked ? "Batal suka" : "Suka"
                onClicked: card.like()
            }
            CountAction {
                objectName: "commentAction"
                visible: root.post.commentsEnabled
                glyph: "chat_bubble_outline"
                count: root.post.commentCount >= 1 ? SocialUi.compactCount(root.post.commentCount) : ""
                label: "Komentar"
                onClicked: root.sheets.comments(root.post)
            }
            CountAction {
                objectName: "shareAction"
                glyph: "send"
                label: "Bagikan ke chat"
                onClicked: root.sheets.share(root.post)
            }
            Row {
                visible: root.post.hasVideo
                leftPadding: 6
                spacing: Theme.spaceXxs
                Accessible.role: Accessible.StaticText
                Accessible.name: root.post.viewCount + " kali diputar"

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "play_arrow"
                    size: 18
                    tone: VeltoColors.faint
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: SocialUi.compactCount(root.post.viewCount)
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
            }
            Item {
                Layout.fillWidth: true
            }
            CountAction {
                objectName: "saveAction"
                glyph: root.post.saved ? "bookmark" : "bookmark_border"
                label: root.post.saved ? "Hapus dari koleksi" : "Simpan"
                onClicked: card.save()
            }
        }
        Label {
            objectName: "likesLine"
            visible: card.likesLine.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            text: card.likesLine
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: VeltoColors.text
            font: Theme.sans(Theme.bodySmall.pixelSize, Font.DemiBold, 0)
            Accessible.role: Accessible.Button

            TapHandler {
                onTapped: root.sheets.likers(root.post)
            }
            TapKeys {
                objectName: "likesKeys"
                onActivated: root.sheets.likers(root.post)
            }
        }
        RichCaption {
            objectName: "postCaption"
            visible: root.post.kind !== "kudos" && (root.post.media.length > 0 || root.post.background.length > 0) && root.post.caption.length > 0
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            caption: root.post.caption
            author: root.post.userName
            authorRoute: SocialUi.userRoute(root.post.userId)
            mentions: root.post.mentions
            lines: root.expanded ? 0 : 2

            TapHandler {
                onTapped: root.expanded = true
            }
        }
        Label {
            objectName: "commentsLink"
            visible: root.post.commentCount > 0 && root.post.commentsEnabled
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.bottomMargin: Theme.spaceS
            text: "Lihat " + root.post.commentCount + " komentar"
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodySmall
            Accessible.role: Accessible.Button

            TapHandler {
                onTapped: root.sheets.comments(root.post)
            }
            TapKeys {
                objectName: "commentsKeys"
                onActivated: root.sheets.comments(root.post)
            }
        }
    }
}
