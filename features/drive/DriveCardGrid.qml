import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The listing as cards: the folders, then the files, under the listing's header.
GridView {
    id: grid

    required property DriveScreenState drive

    // Until the person scrolls, the top of the listing stays in sight: the header grows when the
    // storage figures arrive after the cards, and the view would push it up out of sight.
    property bool keepTop: true

    signal openFolder(string id)
    signal folderMenu(string id)
    signal tapFile(string id)
    signal fileMenu(string id)
    signal overflow(string key)

    objectName: "driveGrid"
    currentIndex: -1
    clip: true
    cellWidth: Math.max(120, (width - Theme.spaceL) / Math.max(1, Math.ceil((width - Theme.spaceL) / 220)))
    cellHeight: cellWidth / 0.92
    model: grid.drive.grid ? grid.drive.cardModel : null
    header: DriveListHeader {
        width: grid.width - Theme.spaceL
        drive: grid.drive
        onOverflow: key => grid.overflow(key)
    }
    footer: Item {
        width: grid.width
        height: 100
    }
    onAtYEndChanged: if (atYEnd && grid.drive.hasMore)
        grid.drive.loadMore()
    onMovementEnded: grid.keepTop = grid.contentY <= grid.originY
    onOriginYChanged: if (grid.keepTop)
        grid.contentY = grid.originY
    // A full load (another folder, search or scope) starts at the top again.
    onVisibleChanged: if (grid.visible) {
        grid.keepTop = true;
        grid.contentY = grid.originY;
    }

    delegate: Item {
        id: cell

        required property var row
        required property bool chosen

        width: grid.cellWidth
        height: grid.cellHeight

        DriveFolderCard {
            anchors.fill: parent
            anchors.margins: Theme.spaceXs
            visible: cell.row.count !== undefined
            folder: cell.row
            onOpened: grid.openFolder(cell.row.id)
            onMenu: grid.folderMenu(cell.row.id)
        }
        DriveFileCard {
            anchors.fill: parent
            anchors.margins: Theme.spaceXs
            visible: cell.row.count === undefined
            file: cell.row
            chosen: cell.chosen
            drive: grid.drive
            onTapped: grid.tapFile(cell.row.id)
            onMenu: grid.fileMenu(cell.row.id)
        }
    }
}
