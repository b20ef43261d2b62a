import QtQuick
import Velto.Meet

// The dim behind the room's dialogs and sheets: dark over the dark room, whatever the program's
// own mode, instead of the program's light veil.
Rectangle {
    color: Qt.alpha(MeetRoomColors.shade, 0.54)
}
