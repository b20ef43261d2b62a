import QtQuick
import Velto.Meet

// The dim behind the room's dialogs and sheets: dark over the dark room, whatever the program's
// own mode, instead of the program's light veil. A sheet in a centred column gives its dim only
// that column, so the shade reaches out across the whole window from there.
Item {
    id: dim

    Rectangle {
        x: -dim.x
        width: dim.parent ? dim.parent.width : dim.width
        height: dim.height
        color: Qt.alpha(MeetRoomColors.shade, 0.54)
    }
}
