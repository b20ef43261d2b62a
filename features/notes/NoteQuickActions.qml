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
        made.item.open();
    }

    // The sheet and its confirmation are made the first time a card asks for them: most visits
    // to the notes never open them.
    Loader {
        id: made

        active: false
        sourceComponent: Item {
            function open() {
                sheet.open();
            }

            VeltoSheet {
                id: sheet

                objectName: "noteActions"
                parent: Overlay.overlay
                title: root.note.title ?? ""

                ColumnLayout {
                    x: Theme.spaceXl
                    width: sheet.width - 2 * Theme.spaceXl
                    spacing: Theme.spaceS

                    NoteColorPicker {
                        Layout.fillWidth: true
                        selected: root.note.color ?? ""
                        onPicked: key => {
                            root.notes.setColor(root.note.id, key);
                            sheet.close();
                        }
                    }
                    MenuRow {
                        Layout.fillWidth: true
                        glyph: "push_pin"
                        tappable: true
                        title: root.note.pinned ? "Lepas sematan" : "Sematkan"
                        onActivated: {
                            root.notes.togglePin(root.note.id);
                            sheet.close();
                        }
                    }
                    MenuRow {
                        Layout.fillWidth: true
                        glyph: root.note.archived ? "unarchive" : "archive"
                        tappable: true
                        title: root.note.archived ? "Keluarkan dari arsip" : "Arsipkan"
                        onActivated: {
                            root.notes.toggleArchive(root.note.id);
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
                    root.notes.remove(root.note.id);
                    root.deleted();
                }
            }
        }
    }
}
