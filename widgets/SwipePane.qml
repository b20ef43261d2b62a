pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The actions behind one side of a swipe row, each an equal share of the pane.
Row {
    id: root

    property var actions: []
    property real rowWidth: 0

    signal done

    width: root.rowWidth * UiKit.swipeExtent(root.actions.length)
    height: parent ? parent.height : 0

    Repeater {
        model: root.actions

        AbstractButton {
            id: button

            required property SwipeAction modelData

            width: root.width / Math.max(1, root.actions.length)
            height: root.height
            Accessible.role: Accessible.Button
            Accessible.name: button.modelData.label
            onClicked: {
                root.done();
                button.modelData.triggered();
            }

            background: Rectangle {
                color: UiKit.swipeFill(button.modelData.tone, button.modelData.destructive, VeltoColors.isDark)
            }
            contentItem: Column {
                spacing: Theme.spaceXs

                KitIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: button.modelData.glyph
                    size: 22
                    tone: UiKit.swipeContent(button.modelData.tone, button.modelData.destructive, VeltoColors.isDark)
                }
                Label {
                    width: button.width
                    horizontalAlignment: Text.AlignHCenter
                    text: button.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: UiKit.swipeContent(button.modelData.tone, button.modelData.destructive, VeltoColors.isDark)
                    font: Theme.badgeLabel
                }
            }
        }
    }
}
