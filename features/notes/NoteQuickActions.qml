// qmllint disable
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// The quick actions of a note card: its colour, pin, archive and delete (after asking).
Item {
    id: root

    required property NotesScreenState notes
    property var note: ({})

    signal deleted

    function openFor(id: string) {
        root.note = root.notes.actionsFor(id);
        if (root.note.id === undefined)
            return;
        made.active = true;
        made.item.notes = root.notes;
        made.item.note = root.note;
        made.item.open();
    }

    // The sheet and its confirmation are made the first time a card asks for them, from a file of
    // their own, so that their types too are read only then: most visits to the notes never open
    // them.
    Loader {
        id: made

        active: false
        source: "NoteActionsSheet.qml"
    }
    Connections {
        function onDeleted() {
            root.deleted();
        }

        target: made.item
        ignoreUnknownSignals: true
    }
}
