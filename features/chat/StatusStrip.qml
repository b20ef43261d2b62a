pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// The strip of story rings above the chat list: the own bubble first, then one per person with
// stories; the ring has one arc per story, bright while unseen. A tap opens the story viewer
// (or, for the own bubble without stories, the composer); the badge and a long press on the own
// bubble add a story.
ListView {
    id: root

    // Reloads the stories (realtime story events, pull to refresh).
    function reload() {
        strip.reload();
    }

    objectName: "statusStrip"
    implicitHeight: 90 + 16
    orientation: ListView.Horizontal
    leftMargin: Theme.spaceM
    rightMargin: Theme.spaceM
    spacing: Theme.spaceXs
    clip: true
    model: strip.bubbles
    Component.onCompleted: strip.reload()

    // A sideways list moves by itself only for sideways wheel steps; at a desk the usual wheel
    // moves it too, while it has more than it shows.
    WheelHandler {
        target: null
        enabled: root.contentWidth + root.leftMargin + root.rightMargin > root.width
        onWheel: event => {
            const delta = Math.abs(event.angleDelta.y) >= Math.abs(event.angleDelta.x) ? event.angleDelta.y : event.angleDelta.x;
            const start = root.originX - root.leftMargin;
            const end = Math.max(start, root.originX + root.contentWidth + root.rightMargin - root.width);
            root.contentX = Math.max(start, Math.min(end, root.contentX - delta));
        }
    }
    StatusStripState {
        id: strip

        objectName: "statusStripState"
    }
    StoryLauncher {
        id: launcher

        strip: strip
        onVisited: strip.reload()
    }

    delegate: ItemDelegate {
        id: bubble

        required property var modelData
        required property int index

        objectName: "bubble-" + (bubble.modelData.mine ? "me" : bubble.modelData.userId)
        width: 74
        height: root.height
        padding: 0
        verticalPadding: 0
        Accessible.role: Accessible.Button
        Accessible.name: bubble.modelData.mine ? (bubble.modelData.count === 0 ? "Tambah status" : "Lihat status saya") : "Status " + bubble.modelData.label + (bubble.modelData.unseen ? ", belum dilihat" : "")
        Accessible.description: bubble.modelData.mine && bubble.modelData.count > 0 ? "Tekan lama untuk menambah status" : ""
        onClicked: {
            if (bubble.modelData.mine && bubble.modelData.count === 0)
                launcher.createStory(false);
            else
                launcher.openViewer(bubble.index);
        }
        onPressAndHold: if (bubble.modelData.mine)
            launcher.createStory(false)

        // At a desk the right button does what a long press does. An area over the bubble takes
        // only that button, so that the bubble itself never takes a right click as an opening one.
        MouseArea {
            anchors.fill: parent
            z: 1
            acceptedButtons: Qt.RightButton
            onClicked: if (bubble.modelData.mine)
                launcher.createStory(false)
        }

        background: Item {}
        contentItem: Column {
            topPadding: Theme.spaceS
            spacing: Theme.spaceXs

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64

                StoryRing {
                    anchors.fill: parent
                    seen: bubble.modelData.seen
                    accent: VeltoColors.kraft
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 54 + 3
                    height: width
                    radius: width / 2
                    color: VeltoColors.paper
                }
                ChatAvatar {
                    anchors.centerIn: parent
                    size: 54
                    source: bubble.modelData.avatarUrl
                    name: bubble.modelData.name
                }
                SoftShadow {
                    visible: badge.visible
                    x: badge.x
                    y: badge.y
                    width: badge.width
                    height: badge.height
                    radius: badge.radius
                    shadow: VeltoTheme.soft(0.15)
                }
                Rectangle {
                    id: badge

                    objectName: "addStoryBadge"
                    visible: bubble.modelData.mine
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    // It stands a pixel past the avatar's edge.
                    anchors.rightMargin: -1
                    anchors.bottomMargin: -1
                    width: Theme.sizeAvatarBadge
                    height: width
                    radius: width / 2
                    color: VeltoTheme.brandOrange
                    border.width: 2.2
                    border.color: VeltoColors.paper

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: Theme.iconAdd
                        size: 17
                        tone: Theme.white
                    }
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -4
                        onClicked: launcher.createStory(false)
                    }
                }
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 70
                text: bubble.modelData.label
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                color: bubble.modelData.unseen || bubble.modelData.mine ? VeltoColors.text : VeltoColors.muted
                font: bubble.modelData.unseen ? Theme.navCaptionWideBold : Theme.sans(11.5, Font.Medium, 0)
            }
        }
    }
}
