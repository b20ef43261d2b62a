import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// The media of a post card: a carousel at the first medium's ratio (held between 0.8 and 1.91)
// with a page badge, the inline videos paused, or the coloured text tile; the heart of a double
// tap lies over it.
Item {
    id: root

    required property Post post
    property int burst: 0
    readonly property var media: root.post.media
    property int page: 0

    signal doubleTapped
    signal imageOpened(int index)

    implicitHeight: root.media.length > 0 ? width / SocialUi.blockRatio(root.media[0].aspect) : (root.post.background.length > 0 ? width : 0)

    ListView {
        id: pages

        objectName: "postCarousel"
        anchors.fill: parent
        visible: root.media.length > 0
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        model: root.media
        onCurrentIndexChanged: root.page = pages.currentIndex
        // From the keyboard, with a photo or video of the carousel focused: the arrows turn it.
        Keys.onLeftPressed: pages.decrementCurrentIndex()
        Keys.onRightPressed: pages.incrementCurrentIndex()
        delegate: Loader {
            id: page

            required property var modelData
            required property int index

            width: pages.width
            height: pages.height
            sourceComponent: page.modelData.video ? videoPage : imagePage

            Component {
                id: videoPage

                PostVideo {
                    media: page.modelData
                    onDoubleTapped: root.doubleTapped()
                }
            }
            Component {
                id: imagePage

                SocialImage {
                    attachmentId: page.modelData.attachmentId
                    Accessible.role: Accessible.Button
                    Accessible.name: root.media.length === 1 ? "Foto oleh " + root.post.userName : "Foto " + (page.index + 1) + " dari " + root.media.length + " oleh " + root.post.userName
                    Accessible.description: "Ketuk untuk membuka, ketuk dua kali untuk menyukai"

                    TapHandler {
                        onDoubleTapped: root.doubleTapped()
                        onSingleTapped: root.imageOpened(page.index)
                    }
                    TapKeys {
                        objectName: "imageKeys"
                        onActivated: root.imageOpened(page.index)
                    }
                }
            }
        }
    }
    Rectangle {
        objectName: "pageBadge"
        visible: root.media.length > 1
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 10
        width: badgeText.implicitWidth + 2 * Theme.spaceS
        height: badgeText.implicitHeight + Theme.spaceXs
        radius: height / 2
        color: Theme.fade(Theme.nearBlack, 0.55)

        Label {
            id: badgeText

            anchors.centerIn: parent
            text: (root.page + 1) + "/" + root.media.length
            textFormat: Text.PlainText
            color: Theme.textOnDark
            font: Theme.sans(12, Font.Bold, 0)
        }
    }
    // A post without media but with a background: its caption on the colour.
    Rectangle {
        anchors.fill: parent
        visible: root.media.length === 0 && root.post.background.length > 0
        color: root.post.background.length > 0 ? root.post.background : Theme.transparent

        Label {
            anchors.fill: parent
            anchors.margins: 28
            text: root.post.caption
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 10
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            lineHeight: 1.3
            color: root.post.textColor.length > 0 ? root.post.textColor : Theme.textOnDark
            font: Theme.sans(root.post.fontSize, Font.Bold, 0)
        }
        TapHandler {
            onDoubleTapped: root.doubleTapped()
        }
    }
    HeartBurst {
        anchors.fill: parent
        burst: root.burst
    }
}
