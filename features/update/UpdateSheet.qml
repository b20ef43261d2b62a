import QtQuick
import Velto.Widgets
import Velto.Update

// The update sheet for an optional update: closed with "skip", "started" or (also when it is
// dismissed) nothing, which counts as "later".
VeltoSheet {
    id: root

    property var info: ({})

    objectName: "updateSheet"
    maxHeight: parent ? Math.round(parent.height * 0.88) : implicitHeight

    UpdatePanel {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        info: root.info
        notesHeight: Math.max(80, (root.parent ? root.parent.height * 0.88 : 600) - 420)
        onCloseRequested: result => root.closeWith(result)
    }
    Item {
        width: 1
        height: Theme.spaceXl
    }
}
