import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// One tile of a post grid: the thumbnail, a text tile on the post's colours, or the gradient
// with a film icon for a video without cover; the play count on videos and reels, a badge for a
// carousel or a reel.
Rectangle {
    id: root

    required property Post post
    readonly property bool firstVideo: root.post.media.length > 0 && root.post.media[0].video

    signal tapped

    objectName: "gridTile"
    clip: true
    color: root.post.media.length === 0 || !root.firstVideo ? SocialUi.hexOr(root.post.background, SocialUi.plainGround) : VeltoColors.heroStart
    gradient: root.firstVideo && root.post.thumbId.length === 0 ? heroGradient : null
    Accessible.role: Accessible.Button
    Accessible.name: (root.post.reel ? "Reels" : "Postingan") + (root.post.caption.length > 0 ? ": " + root.post.caption : "")
    Accessible.onPressAction: root.tapped()

    Gradient {
        id: heroGradient

        orientation: Gradient.Horizontal
        GradientStop {
            position: 0
            color: VeltoColors.heroStart
        }
        GradientStop {
            position: 1
            color: VeltoColors.heroEnd
        }
    }
    SocialImage {
        anchors.fill: parent
        visible: root.post.media.length > 0 && (root.post.thumbId.length > 0 || !root.firstVideo)
        attachmentId: root.post.thumbId
        decodeWidth: 360
    }
    Text {
        anchors.fill: parent
        anchors.margins: 8
        visible: root.post.media.length === 0
        text: root.post.caption
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 5
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: SocialUi.hexOr(root.post.textColor, Theme.textOnDark)
        font: Theme.sans(11.5, Font.DemiBold, 0)
    }
    KitIcon {
        anchors.centerIn: parent
        visible: root.firstVideo && root.post.thumbId.length === 0
        glyph: "movie"
        tone: Theme.textOnDark
    }
    Row {
        visible: root.post.reel || root.firstVideo
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXs
        spacing: 2

        KitIcon {
            glyph: "play_arrow"
            size: 14
            tone: Theme.textOnDark
        }
        Text {
            text: SocialUi.compactCount(root.post.viewCount)
            textFormat: Text.PlainText
            color: Theme.textOnDark
            font: Theme.sans(11.5, Font.Bold, 0)
            style: Text.Raised
            styleColor: Theme.fade(Theme.nearBlack, 0.5)
        }
    }
    KitIcon {
        visible: root.post.reel || root.post.media.length > 1
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.spaceXs
        glyph: root.post.reel ? "slow_motion_video" : "collections"
        size: 16
        tone: Theme.textOnDark
    }
    // Tab reaches the tile and Enter or Space opens it, as a click does.
    Rectangle {
        anchors.fill: parent
        visible: root.activeFocus
        color: Theme.transparent
        border.width: Theme.sizeFocusRing
        border.color: Theme.focusRing
    }
    TapHandler {
        onTapped: root.tapped()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    activeFocusOnTab: true
    Keys.onSpacePressed: event => {
        event.accepted = true;
        if (!event.isAutoRepeat)
            root.tapped();
    }
    Keys.onReturnPressed: root.tapped()
    Keys.onEnterPressed: root.tapped()
}
