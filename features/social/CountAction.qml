import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// An icon button with a count (like, comment, share, views); overlay: the light-on-dark look
// used over a video, the count under the icon.
AbstractButton {
    id: root

    property string glyph
    property string count
    property color tone: root.overlay ? Theme.textOnDark : VeltoColors.text
    property bool overlay: false
    property real iconSize: 26
    property string label

    implicitWidth: Math.max(Theme.sizeTap, content.implicitWidth + Theme.spaceS)
    implicitHeight: Math.max(Theme.sizeTap, content.implicitHeight)
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: root.count.length > 0 ? root.label + ", " + root.count : root.label

    background: Rectangle {
        radius: height / 2
        color: root.hovered && !root.overlay ? Theme.hover : Theme.transparent
    }
    contentItem: Item {
        Grid {
            id: content

            anchors.centerIn: parent
            columns: root.overlay ? 1 : 2
            spacing: root.overlay ? 2 : Theme.spaceXs
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

            KitIcon {
                glyph: root.glyph
                size: root.iconSize
                tone: root.tone
            }
            Label {
                visible: root.count.length > 0
                text: root.count
                textFormat: Text.PlainText
                color: root.overlay ? Theme.textOnDark : VeltoColors.text
                font: Theme.sans(root.overlay ? 12.5 : 13.5, Font.Bold, 0)
                Accessible.ignored: true
            }
        }
    }
}
