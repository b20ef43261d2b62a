import QtQuick
import QtQuick.Controls
import Velto.Meet
import Velto.Widgets

// A shortcut of the room's top bar, with a count of what is new.
Item {
    id: root

    property string icon
    property string label
    property int badge: 0

    signal activated

    implicitWidth: 44
    implicitHeight: 44
    Accessible.role: Accessible.Button
    Accessible.name: root.badge > 0 ? root.label + " (" + root.badge + " baru)" : root.label
    Accessible.onPressAction: root.activated()
    ToolTip.visible: hover.hovered
    ToolTip.text: Accessible.name

    Label {
        anchors.centerIn: parent
        text: root.icon
        textFormat: Text.PlainText
        font.family: Theme.iconFamily
        font.pixelSize: Math.round(root.width / 2)
        color: MeetText.roomText
    }
    Rectangle {
        visible: root.badge > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        width: Math.max(18, count.implicitWidth + 10)
        height: count.implicitHeight + 4
        radius: height / 2
        color: MeetRoomColors.badge
        border.width: 1.5
        border.color: MeetText.roomBackground
        Accessible.ignored: true

        Label {
            id: count

            anchors.centerIn: parent
            text: root.badge > 99 ? "99+" : root.badge
            textFormat: Text.PlainText
            font: Theme.sans(10, Font.ExtraBold, 0)
            color: MeetRoomColors.ink
        }
    }
    TapHandler {
        onTapped: root.activated()
    }
    HoverHandler {
        id: hover
    }
}
