import QtQuick
import QtQuick.Controls
import Velto.Meet
import Velto.Widgets

// One round control of the room's bar: off wins over active; a badge counts who waits.
Item {
    id: root

    property string icon
    property string label
    property bool active: false
    property bool off: false
    property int badge: 0

    signal activated

    implicitWidth: 48
    implicitHeight: 48
    Accessible.role: Accessible.Button
    Accessible.checkable: root.active
    Accessible.checked: root.active
    Accessible.name: root.badge < 1 ? root.label : root.label + ", " + root.badge + " menunggu"
    Accessible.onPressAction: root.activated()
    ToolTip.visible: hover.hovered
    ToolTip.text: root.label

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.off ? MeetRoomColors.offFill : root.active ? MeetText.roomAccent : Qt.alpha(MeetRoomColors.ink, 0.10)

        Label {
            anchors.centerIn: parent
            text: root.icon
            textFormat: Text.PlainText
            font.family: Theme.iconFamily
            font.pixelSize: Math.round(root.width * 0.46)
            color: root.off ? MeetRoomColors.off : root.active ? MeetText.roomBackground : MeetRoomColors.ink
        }
    }
    Rectangle {
        visible: root.badge > 0
        x: parent.width - width + 2
        y: -2
        width: Math.max(height, count.implicitWidth + 10)
        height: count.implicitHeight + 2
        radius: height / 2
        color: MeetRoomColors.badge
        border.width: 1.5
        border.color: MeetText.roomSurface

        Label {
            id: count

            anchors.centerIn: parent
            text: root.badge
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
