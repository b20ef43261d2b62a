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

            // Gone a moment before the button when its row goes (a row removed by its own action).
            required property SwipeAction modelData

            objectName: "swipeAction"
            width: root.width / Math.max(1, root.actions.length)
            height: root.height
            Accessible.role: Accessible.Button
            Accessible.name: (button.modelData?.label ?? "")
            // A pointer press on an uncovered action is taken by the row, which hands it on only
            // through its attached click; the button's own click serves the keyboard and
            // accessibility.
            SwipeDelegate.onClicked: button.run()
            onClicked: button.run()

            function run() {
                root.done();
                if (button.modelData)
                    button.modelData.triggered();
            }

            background: Rectangle {
                color: UiKit.swipeFill(button.modelData?.tone, (button.modelData?.destructive ?? false), VeltoColors.isDark)
            }
            // The control stretches its content over the whole pane; the icon and the label sit
            // in its middle.
            contentItem: Item { // qmllint disable
                Column {
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: (button.modelData?.glyph ?? "")
                        size: 22
                        tone: UiKit.swipeContent(button.modelData?.tone, (button.modelData?.destructive ?? false), VeltoColors.isDark)
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: (button.modelData?.label ?? "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: UiKit.swipeContent(button.modelData?.tone, (button.modelData?.destructive ?? false), VeltoColors.isDark)
                        font: Theme.sans(11.5, Font.Bold, 0)
                        // The button is announced by the label already.
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
