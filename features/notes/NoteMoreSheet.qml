// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Notes

// The note editor's "Lainnya": colour, labels, sharing, archive and delete.
VeltoSheet {
    id: root

    required property NoteEditorState editor

    signal labelsRequested
    signal shareRequested
    signal archived
    signal deleteRequested

    objectName: "noteMore"

    ColumnLayout {
        x: Theme.spaceXl
        width: root.width - 2 * Theme.spaceXl
        spacing: Theme.spaceS

        Label {
            text: "WARNA"
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.labelSmall
            Accessible.role: Accessible.Heading
        }
        NoteColorPicker {
            Layout.fillWidth: true
            selected: root.editor.color
            onPicked: key => {
                root.editor.setColor(key);
                root.close();
            }
        }
        MenuRow {
            Layout.fillWidth: true
            tappable: true
            glyph: "label"
            title: "Label"
            subtitle: root.editor.labelsSubtitle
            onActivated: {
                root.close();
                root.labelsRequested();
            }
        }
        MenuRow {
            objectName: "noteShareRow"
            Layout.fillWidth: true
            tappable: true
            glyph: root.editor.chatAvailable ? "forum" : "share"
            title: root.editor.chatAvailable ? "Kirim ke VeChat" : "Bagikan"
            subtitle: root.editor.chatAvailable ? "Bagikan isi catatan ke percakapan" : ""
            onActivated: {
                root.close();
                root.shareRequested();
            }
        }
        MenuRow {
            Layout.fillWidth: true
            tappable: true
            glyph: root.editor.archived ? "unarchive" : "archive"
            title: root.editor.archived ? "Keluarkan dari arsip" : "Arsipkan"
            onActivated: {
                root.close();
                if (root.editor.toggleArchive())
                    root.archived();
            }
        }
        MenuRow {
            Layout.fillWidth: true
            Layout.bottomMargin: Theme.spaceXl
            tappable: true
            glyph: "delete"
            tone: VeltoColors.bad
            titleInTone: true
            title: "Hapus catatan"
            onActivated: {
                root.close();
                root.deleteRequested();
            }
        }
    }
}
