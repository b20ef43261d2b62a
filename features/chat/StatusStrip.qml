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
// stories; a ring in the accent colour marks something unseen. A tap opens the stories page.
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

    StatusStripState {
        id: strip

        objectName: "statusStripState"
    }

    delegate: ItemDelegate {
        id: bubble

        required property var modelData

        objectName: "bubble-" + (bubble.modelData.mine ? "me" : bubble.modelData.userId)
        width: 74
        height: root.height
        padding: 0
        verticalPadding: 0
        Accessible.role: Accessible.Button
        Accessible.name: bubble.modelData.mine ? (bubble.modelData.count === 0 ? "Tambah status" : "Lihat status saya") : "Status " + bubble.modelData.label + (bubble.modelData.unseen ? ", belum dilihat" : "")
        onClicked: strip.openStories()

        background: Item {}
        contentItem: Column {
            topPadding: Theme.spaceS
            spacing: Theme.spaceXs

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: Theme.transparent
                    visible: bubble.modelData.count > 0
                    border.width: bubble.modelData.unseen ? 2.6 : 2.08
                    border.color: bubble.modelData.unseen ? VeltoColors.kraft : VeltoColors.line
                }
                ChatAvatar {
                    anchors.centerIn: parent
                    size: 54
                    source: bubble.modelData.avatarUrl
                    name: bubble.modelData.name
                }
                Rectangle {
                    visible: bubble.modelData.mine
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    width: Theme.sizeAvatarBadge
                    height: width
                    radius: width / 2
                    color: VeltoTheme.brandOrange
                    border.width: 2
                    border.color: VeltoColors.paper

                    KitIcon {
                        anchors.centerIn: parent
                        glyph: Theme.iconAdd
                        size: Theme.sizeIconTiny
                        tone: Theme.textOnDark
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
                font: bubble.modelData.unseen ? Theme.navCaptionWideBold : Theme.navCaptionWide
            }
        }
    }
}
