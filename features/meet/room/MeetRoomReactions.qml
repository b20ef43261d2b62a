import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Meet
import Velto.Widgets

// Qt 6.4's linter does not resolve Qt's edge enum.
// qmllint disable

// The reaction sheet: a tap sends the reaction and closes it.
Drawer {
    id: root

    required property MeetRoomScreenState room

    objectName: "roomReactionSheet"
    edge: Qt.BottomEdge
    // On a wide window the sheet stands in a centred column; its dim still covers the window.
    width: parent ? Math.min(parent.width, Theme.sizeSheetWidth) : 0
    x: parent ? (parent.width - root.width) / 2 : 0
    Overlay.modal: MeetRoomScrim {}
    height: reactionHandle.height + reactionFlow.implicitHeight + 24

    background: Rectangle {
        radius: Theme.radiusSheet
        color: MeetText.roomSurface
    }

    MeetRoomHandle {
        id: reactionHandle

        width: parent.width
    }
    // The ten reactions in centred rows: one row when it fits, else rows of five.
    Flow {
        id: reactionFlow

        readonly property int fits: Math.floor((parent.width - 32 + 6) / 64)

        anchors.top: reactionHandle.bottom
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.max(1, reactionFlow.fits >= 10 ? 10 : Math.min(reactionFlow.fits, 5)) * 64 - 6
        spacing: 6

        Repeater {
            model: ["👍", "👏", "❤️", "😂", "😮", "🎉", "🙌", "🔥", "🙏", "✅"]

            delegate: Rectangle {
                id: emojiButton

                required property string modelData

                width: 58
                height: 58
                radius: 16
                color: Qt.alpha(MeetRoomColors.ink, 0.06)
                Accessible.role: Accessible.Button
                Accessible.name: "Kirim reaksi " + emojiButton.modelData
                activeFocusOnTab: true
                Accessible.onPressAction: emojiButton.send()
                Keys.onReturnPressed: emojiButton.send()
                Keys.onEnterPressed: emojiButton.send()
                Keys.onSpacePressed: emojiButton.send()

                function send() {
                    root.close();
                    root.room.react(emojiButton.modelData);
                }

                Label {
                    anchors.centerIn: parent
                    text: emojiButton.modelData
                    textFormat: Text.PlainText
                    font: Theme.emoji(30)
                }
                TapHandler {
                    onTapped: emojiButton.send()
                }
                // The keyboard's place: the theme's focus ring along the edge.
                Rectangle {
                    anchors.fill: parent
                    visible: emojiButton.activeFocus
                    radius: 16
                    color: Theme.transparent
                    border.width: Theme.sizeFocusRing
                    border.color: Theme.focusRing
                }
            }
        }
    }
}
