pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// What the listing puts first: the home header at the top level, the count line, the empty
// panel when nothing is listed, and (in the list view) the folders of the open folder.
Column {
    id: root

    required property DriveScreenState drive

    signal openFolder(string id)
    signal folderMenu(string id)
    signal overflow(string key)

    spacing: Theme.spaceS
    bottomPadding: Theme.spaceS

    DriveHomeHeader {
        visible: root.drive.atHome
        width: parent.width - (root.drive.grid ? 0 : 2 * Theme.spaceL)
        x: root.drive.grid ? 0 : Theme.spaceL
        drive: root.drive
        onOpen: key => root.overflow(key)
    }
    Label {
        objectName: "driveCount"
        visible: root.drive.fileCount > 0 || root.drive.childFolders.length > 0
        x: root.drive.grid ? 0 : Theme.spaceL
        text: root.drive.countLine
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.bodySmall
    }
    EmptyState {
        objectName: "driveEmpty"
        visible: root.drive.fileCount === 0 && root.drive.childFolders.length === 0
        width: parent.width
        glyph: root.drive.emptyPanel.glyph ?? ""
        title: root.drive.emptyPanel.title ?? ""
        message: root.drive.emptyPanel.message ?? ""
        hasAction: (root.drive.emptyPanel.action ?? "") !== ""
        actionLabel: root.drive.emptyPanel.action === "clear" ? "Hapus filter" : "Unggah"
        actionGlyph: root.drive.emptyPanel.action === "clear" ? "filter_alt_off" : "upload"
        onAction: root.drive.emptyPanel.action === "clear" ? root.drive.clearFilters() : root.drive.newSheet()
    }
    Repeater {
        model: root.drive.grid ? [] : root.drive.childFolders

        DriveFolderRow {
            required property var modelData

            width: root.width
            folder: modelData
            onOpened: root.openFolder(modelData.id)
            onMenu: root.folderMenu(modelData.id)
        }
    }
}
