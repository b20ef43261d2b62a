import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// One reel over the whole page: the video, the shade, the sound switch, the action column and
// the author, caption and play count at the bottom.
Item {
    id: root

    required property Post post
    required property var sheets
    property bool active: false
    property bool muted: false
    property bool captionExpanded: false
    // The height of a see-through bar standing over the page's top: the sound button keeps
    // under it.
    property real topInset: 0
    readonly property var first: root.post.media.length > 0 ? root.post.media[0] : null

    signal muteToggled
    signal removed

    objectName: "reelPage"

    ReelPageState {
        id: reel

        post: root.post
        active: root.active
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onRemoved: root.removed()
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.nearBlack
    }
    Loader {
        anchors.fill: parent
        active: root.first !== null
        sourceComponent: PostVideo {
            media: root.first
            active: root.active
            mutedAll: root.muted
            fillMode: root.first.aspect >= 0.7 ? VideoOutput.PreserveAspectFit : VideoOutput.PreserveAspectCrop
            onDoubleTapped: reel.doubleTap()
            onWatched: ms => reel.watched(ms)
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop {
                position: 0.55
                color: Theme.transparent
            }
            GradientStop {
                position: 1
                color: Theme.fade(Theme.nearBlack, 0.7)
            }
        }
    }
    HeartBurst {
        anchors.fill: parent
        burst: reel.burst
    }
    RoundIconButton {
        objectName: "reelSound"
        visible: root.first !== null && !root.first.muted
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        anchors.topMargin: root.topInset + Theme.spaceL
        glyph: root.muted ? "volume_off" : "volume_up"
        tooltip: root.muted ? "Nyalakan suara" : "Bisukan"
        fill: Theme.fade(Theme.nearBlack, 0.4)
        ink: Theme.textOnDark
        onClicked: root.muteToggled()
    }
    Column {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Theme.spaceS
        anchors.bottomMargin: Theme.spaceXl
        spacing: Theme.spaceM

        CountAction {
            objectName: "reelLike"
            overlay: true
            glyph: root.post.liked ? "favorite" : "favorite_border"
            tone: root.post.liked ? VeltoColors.bad : Theme.textOnDark
            iconSize: 32
            count: SocialUi.compactCount(root.post.likeCount)
            label: root.post.liked ? "Batal suka" : "Suka"
            onClicked: reel.like()
        }
        CountAction {
            objectName: "reelComments"
            visible: root.post.commentsEnabled
            overlay: true
            glyph: "chat_bubble_outline"
            iconSize: 30
            count: SocialUi.compactCount(root.post.commentCount)
            label: "Komentar"
            onClicked: root.sheets.comments(root.post)
        }
        CountAction {
            overlay: true
            glyph: "send"
            iconSize: 30
            count: "Kirim"
            label: "Kirim ke chat"
            onClicked: root.sheets.share(root.post)
        }
        CountAction {
            objectName: "reelMore"
            overlay: true
            glyph: "more_horiz"
            iconSize: 28
            label: "Opsi lainnya"
            onClicked: root.sheets.postMenu(reel, root.post)
        }
    }
    ColumnLayout {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: Theme.spaceL
        anchors.bottomMargin: Theme.spaceXl
        width: parent.width - 2 * Theme.spaceL - 72
        spacing: Theme.spaceS

        RowLayout {
            spacing: Theme.spaceS

            SocialAvatar {
                userId: root.post.userId
                name: root.post.userName
                hasAvatar: root.post.hasAvatar
                size: 34
            }
            Label {
                text: root.post.userName
                textFormat: Text.PlainText
                color: Theme.textOnDark
                font: Theme.sans(Theme.titleSmall.pixelSize, Font.Bold, 0)
            }
            TapHandler {
                onTapped: VeltoOneAppState.router.push(SocialUi.userRoute(root.post.userId))
            }
        }
        RichCaption {
            visible: root.post.caption.length > 0
            Layout.fillWidth: true
            caption: root.post.caption
            mentions: root.post.mentions
            color: Theme.textOnDark
            linkColor: Theme.textOnDark
            lines: root.captionExpanded ? 12 : 2
            font: Theme.sans(14, Font.Normal, 0)
            lineHeight: 1.35
            style: Text.Raised
            styleColor: Theme.fade(Theme.nearBlack, 0.5)

            TapHandler {
                onTapped: root.captionExpanded = !root.captionExpanded
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 0

            KitIcon {
                glyph: "play_arrow"
                size: 14
                tone: Theme.textOnDarkMuted
            }
            Label {
                objectName: "reelStats"
                Layout.fillWidth: true
                text: " " + SocialUi.compactCount(root.post.playCount >= 1 ? root.post.playCount : root.post.viewCount) + " putar · " + root.post.audienceText + " · " + UiKit.relativeTime(root.post.createdAt)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.textOnDarkMuted
                font: Theme.bodySmall
            }
        }
    }
}
