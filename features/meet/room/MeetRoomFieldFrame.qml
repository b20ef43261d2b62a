import QtQuick
import Velto.Meet

// The ground of a text field in the room: filled faintly, outlined in white, in the room's accent
// while it has the keys.
Rectangle {
    property bool focused: false

    implicitHeight: 48
    radius: 14
    color: Qt.alpha(MeetRoomColors.ink, 0.06)
    border.width: focused ? 1.5 : 1
    border.color: focused ? MeetText.roomAccent : Qt.alpha(MeetRoomColors.ink, 0.12)
}
