import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps from C++.
// qmllint disable

// A social post shared into the chat: kind and owner, then the post's picture once it is looked
// up (or the note that the reader may not see it), and the caption the message carries. A tap
// opens the post.
Rectangle {
    id: root

    required property var post
    required property color ink
    required property bool dark

    readonly property bool reel: root.post?.reel ?? false
    readonly property bool tappable: card.postId.length > 0

    objectName: "sharedPostCard"
    implicitWidth: 230
    implicitHeight: column.implicitHeight
    radius: 12
    clip: true
    color: root.dark ? Theme.darkFill : Theme.fade(Theme.chatInk, 0.06)
    Accessible.role: root.tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: (root.reel ? "Reels " : "Postingan ") + (root.post?.ownerName ?? "")
    Accessible.description: root.tappable ? "Buka " + (root.reel ? "Reels" : "postingan") : ""
    Accessible.onPressAction: root.open()

    function open() {
        if (root.tappable)
            VeltoOneAppState.router.push(card.route());
    }

    SharedPostState {
        id: card

        postId: root.post?.id ?? ""
    }

    ColumnLayout {
        id: column

        width: parent.width
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 10
            Layout.bottomMargin: 0
            spacing: Theme.spaceXs
            KitIcon {
                glyph: root.reel ? "slow_motion_video" : "dynamic_feed"
                size: 16
                tone: Theme.fade(root.ink, 0.8)
            }
            Label {
                objectName: "postOwner"
                Layout.fillWidth: true
                text: (root.reel ? "Reels " : "Postingan ") + (root.post?.ownerName ?? "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.sans(13, Font.Bold, 0)
                color: root.ink
            }
        }
        Label {
            objectName: "postUnavailable"
            visible: card.status === "unavailable"
            Layout.fillWidth: true
            Layout.margins: 10
            Layout.topMargin: 0
            text: "Postingan tidak tersedia untuk Anda atau sudah dihapus."
            wrapMode: Text.Wrap
            font: Theme.helper
            color: Theme.fade(root.ink, 0.7)
        }
        // The picture: the cover or first image, or a plain box for media without one.
        Rectangle {
            visible: card.status === "available" && card.hasMedia
            Layout.fillWidth: true
            Layout.preferredHeight: card.thumbUrl.length > 0 ? width / (root.reel ? 0.8 : 1.0) : 120
            color: SocialUi.plainGround
            clip: true
            Image {
                anchors.fill: parent
                visible: card.thumbUrl.length > 0
                source: card.thumbUrl.length > 0 ? AuthImage.source(card.thumbUrl) : ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 460
            }
            KitIcon {
                anchors.centerIn: parent
                visible: card.video || card.thumbUrl.length === 0
                glyph: "play_circle"
                size: card.thumbUrl.length > 0 ? 44 : 40
                tone: card.thumbUrl.length > 0 ? Theme.textOnDark : Theme.textOnDarkMuted
            }
        }
        Label {
            objectName: "postCaption"
            visible: card.status !== "unavailable" && (root.post?.caption ?? "").length > 0
            Layout.fillWidth: true
            Layout.margins: 10
            Layout.topMargin: 0
            text: root.post?.caption ?? ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            font: Theme.helper
            color: Theme.fade(root.ink, 0.85)
        }
        Item {
            visible: card.status === "waiting" && (root.post?.caption ?? "").length === 0
            Layout.preferredHeight: 4
        }
    }
    TapHandler {
        enabled: root.tappable
        onTapped: root.open()
    }
    HoverHandler {
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
    }
}
