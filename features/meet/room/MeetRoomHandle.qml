import QtQuick
import Velto.Meet

// The drag handle at the top of the room's sheets, with its space above and below.
Item {
    implicitWidth: 36
    implicitHeight: 22

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        width: 36
        height: 4
        radius: 2
        color: Qt.alpha(MeetRoomColors.ink, 0.24)
    }
}
