import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout and pointer-handler attached types, Qt enums and
// easing groups, nor members of maps and lists handed over from C++.
// qmllint disable

// One wallpaper choice: its picture in a frame that is outlined in the accent when chosen, and
// its label below. A button, so that the keyboard reaches it (Tab, then Space or Enter) and wears
// the focus ring.
AbstractButton {
    id: root

    required property string label
    required property bool selected
    // What the frame shows.
    default property alias picture: frame.data

    signal chosen

    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: "Wallpaper " + root.label
    Accessible.checkable: true
    Accessible.checked: root.selected
    Accessible.selected: root.selected
    onClicked: root.chosen()
    Keys.onReturnPressed: root.chosen()
    Keys.onEnterPressed: root.chosen()

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    contentItem: ColumnLayout {
        spacing: Theme.spaceXsS

        Rectangle {
            id: frame

            Layout.fillWidth: true
            implicitHeight: 86
            radius: Theme.radiusControl
            clip: true
            color: Theme.transparent
            border.width: root.selected ? 2.5 : 1
            border.color: root.selected ? Theme.accent : VeltoColors.line

            Behavior on border.width {
                NumberAnimation {
                    duration: Theme.motionFast
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            horizontalAlignment: Text.AlignHCenter
            color: VeltoColors.text
            font.pointSize: Theme.caption.pointSize
            font.weight: root.selected ? Font.Bold : Font.Medium
            Accessible.ignored: true
        }
    }
}
