import QtQuick
import Velto.Widgets

// Turns a form's Flickable to the note a refused press shows at the form's end, often below what
// shows: without the turn the press seemed to do nothing. A note just shown has its place once
// its column is laid out, so the turn waits for it.
Item {
    id: root

    required property Flickable flickable
    // The note that says why; its column is the Flickable's content.
    property Item note
    property bool pending: false

    // The press was refused: turn to the note once it shows.
    function request() {
        root.pending = true;
        Qt.callLater(root.reveal);
    }
    function reveal() {
        const note = root.note;
        if (!root.pending || !note || !note.visible || note.y <= 0)
            return;
        root.pending = false;
        const view = root.flickable;
        const bottom = note.mapToItem(view.contentItem, 0, note.height).y + Theme.spaceL;
        if (bottom > view.contentY + view.height)
            view.contentY = Math.min(view.contentHeight - view.height, bottom - view.height);
    }

    visible: false

    // Placed while the column lays out: its length is known once that is done.
    Connections { // qmllint disable
        function onYChanged() {
            Qt.callLater(root.reveal);
        }

        target: root.note // qmllint disable
    }
}
