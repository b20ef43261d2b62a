// qmllint disable
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// The quick-action sheet of a note card and its delete confirmation, for NoteQuickActions.
Item {
    id: host

    property NotesScreenState notes
    // The note's {id, title, color, pinned, archived}.
    property var note: ({})

    signal deleted

    function open() {
        sheet.open();
    }

    VeltoSheet {
        id: sheet

        objectName: "noteActions"
        parent: Overlay.overlay
        title: host.note.title ?? ""

        ColumnLayout {
            x: Theme.spaceXl
            width: sheet.width - 2 * Theme.spaceXl
            spacing: Theme.spaceS

            NoteColorPicker {
                Layout.fillWidth: true
                selected: host.note.color ?? ""
                onPicked: key => {
                    host.notes.setColor(host.note.id, key);
                    sheet.close();
                }
            }
            MenuRow {
                Layout.fillWidth: true
                glyph: "push_pin"
                tappable: true
                title: host.note.pinned ? "Lepas sematan" : "Sematkan"
                onActivated: {
                    host.notes.togglePin(host.note.id);
                    sheet.close();
                }
            }
            MenuRow {
                Layout.fillWidth: true
                glyph: host.note.archived ? "unarchive" : "archive"
                tappable: true
                title: host.note.archived ? "Keluarkan dari arsip" : "Arsipkan"
                onActivated: {
                    host.notes.toggleArchive(host.note.id);
                    sheet.close();
                }
            }
            MenuRow {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.spaceXl
                glyph: "delete"
                tone: VeltoColors.bad
                tappable: true
                title: "Hapus"
                onActivated: {
                    sheet.close();
                    confirm.ask();
                }
            }
        }
    }
    NoteDeleteDialog {
        id: confirm

        parent: Overlay.overlay
        onAnswered: yes => {
            if (!yes)
                return;
            if (host.notes.remove(host.note.id))
                host.deleted();
        }
    }
}
