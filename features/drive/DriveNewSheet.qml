import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The "Baru" sheet: photos and videos, files or a whole folder to upload, a new folder, or a
// document written by the AI.
VeltoSheet {
    id: root

    property string heading

    objectName: "driveNewSheet"

    SheetHeader {
        width: root.width
        title: root.heading
    }
    RowLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS

        QuickAction {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            glyph: "photo_library"
            label: "Galeri"
            onClicked: root.closeWith("gallery")
        }
        QuickAction {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            glyph: "upload_file"
            label: "Berkas"
            onClicked: root.closeWith("files")
        }
        QuickAction {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            glyph: "drive_folder_upload"
            label: "Folder"
            onClicked: root.closeWith("dir")
        }
    }
    MenuSeparator {
        width: root.width
    }
    SheetAction {
        width: root.width
        glyph: "create_new_folder"
        label: "Folder baru"
        onClicked: root.closeWith("folder")
    }
    SheetAction {
        width: root.width
        glyph: "auto_awesome"
        label: "Buat dokumen dengan AI"
        onClicked: root.closeWith("generate")
    }
}
