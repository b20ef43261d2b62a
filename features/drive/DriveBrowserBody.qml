import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The browser's page: the main or selection bar, the scope, search and filters, the folder path,
// the upload panel and the listing (rows or cards) with its placeholders; files dropped on it are
// uploaded to the open folder.
Item {
    id: root

    required property DriveScreenState drive
    readonly property bool selecting: root.drive.selectedCount > 0
    readonly property var categories: [
        {
            "value": "",
            "label": "Semua"
        },
        {
            "value": "document",
            "label": "Dokumen"
        },
        {
            "value": "image",
            "label": "Gambar"
        },
        {
            "value": "spreadsheet",
            "label": "Tabel"
        },
        {
            "value": "presentation",
            "label": "Presentasi"
        },
        {
            "value": "video",
            "label": "Video"
        },
        {
            "value": "archive",
            "label": "Arsip"
        }
    ]

    signal fileMenu(string id)
    signal folderMenu(string id)
    signal filterSheet
    signal overflow(string key)

    function tapFile(id) {
        if (root.selecting)
            root.drive.toggleSelect(id);
        else if (root.drive.trash)
            root.fileMenu(id);
        else
            root.drive.openFile(id);
    }

    // While files are selected, every way back (Escape, Alt+Left, the mouse's back button) ends
    // the selection instead of leaving the page.
    BackLayer {
        active: root.selecting && root.visible
        onRequested: root.drive.clearSelection()
    }

    DriveMainBar {
        id: bar

        width: parent.width
        drive: root.drive
        onOverflow: key => root.overflow(key)
    }
    ColumnLayout {
        id: top

        anchors.top: bar.bottom
        width: parent.width
        spacing: Theme.spaceS

        SegmentedControl {
            objectName: "driveScope"
            visible: !root.drive.trash
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            Layout.topMargin: Theme.spaceS
            options: [
                {
                    "value": false,
                    "label": "File VELTO",
                    "glyph": "business"
                },
                {
                    "value": true,
                    "label": "Ruang pribadi",
                    "glyph": "lock"
                }
            ]
            value: root.drive.isPrivate
            onSelected: value => root.drive.setScope(value)
        }
        DriveSearchRow {
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            drive: root.drive
            onFilterSheet: root.filterSheet()
        }
        ListView {
            objectName: "driveCategories"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            leftMargin: Theme.spaceL
            rightMargin: Theme.spaceL
            clip: true
            model: root.categories

            delegate: KitChip {
                id: chip

                required property var modelData

                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: chip.modelData.label
                chosen: root.drive.category === chip.modelData.value
                onClicked: root.drive.setCategory(chip.modelData.value)
            }
        }
        ListView {
            objectName: "driveActiveFilters"
            visible: root.drive.filterCount > 0
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            orientation: ListView.Horizontal
            spacing: Theme.spaceS
            leftMargin: Theme.spaceL
            rightMargin: Theme.spaceL
            clip: true
            model: root.drive.activeFilters

            delegate: KitChip {
                id: active

                required property var modelData

                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                text: active.modelData.label + "  ✕"
                chosen: true
                Accessible.name: active.modelData.label + ", Hapus filter"
                ToolTip.visible: active.hovered
                ToolTip.text: "Hapus filter"
                onClicked: root.drive.removeFilter(active.modelData.key)
            }
        }
        DriveBreadcrumb {
            visible: !root.drive.trash && root.drive.query.trim() === ""
            Layout.fillWidth: true
            drive: root.drive
        }
        DriveUploadPanel {
            visible: root.drive.uploads.active
            Layout.fillWidth: true
            Layout.leftMargin: Theme.spaceL
            Layout.rightMargin: Theme.spaceL
            queue: root.drive.uploads
        }
    }
    DesktopDropZone {
        id: dropZone

        anchors.top: top.bottom
        anchors.topMargin: Theme.spaceS
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: !root.drive.trash && root.drive.canEdit
        label: "Lepas untuk mengunggah ke " + root.drive.placeName
        onFiles: paths => root.drive.uploadPaths(paths)

        SkeletonList {
            anchors.fill: parent
            anchors.margins: Theme.spaceL
            visible: root.drive.loading
            rowCount: 6
        }
        ErrorState {
            objectName: "driveError"
            anchors.centerIn: parent
            width: Math.min(parent.width, Theme.sizeColumnWidth)
            visible: !root.drive.loading && root.drive.error !== ""
            error: root.drive.error
            canRetry: true
            onRetry: root.drive.reload()
        }
        ListView {
            id: list

            // Until the person scrolls, the top of the listing stays in sight: the header grows
            // when the storage figures arrive after the rows, and the view would keep its first
            // row in place and push the header up out of sight.
            property bool keepTop: true

            objectName: "driveList"
            anchors.fill: parent
            // No current row: the view would keep scrolling the first file into sight.
            currentIndex: -1
            visible: !root.drive.loading && root.drive.error === "" && !root.drive.grid
            clip: true
            boundsBehavior: Flickable.DragOverBounds
            // Only the view on show makes rows.
            model: root.drive.grid ? null : root.drive.fileModel
            header: DriveListHeader {
                width: list.width
                drive: root.drive
                onOpenFolder: id => root.drive.openFolder(id)
                onFolderMenu: id => root.folderMenu(id)
                onOverflow: key => root.overflow(key)
            }
            footer: Item {
                width: list.width
                height: (root.drive.hasMore ? Theme.sizeTap : 0) + 100

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: root.drive.hasMore
                    running: visible
                    onVisibleChanged: if (visible)
                        root.drive.loadMore()
                }
            }
            onAtYEndChanged: if (atYEnd && root.drive.hasMore)
                root.drive.loadMore()
            onMovementEnded: list.keepTop = list.contentY <= list.originY
            onOriginYChanged: if (list.keepTop)
                list.contentY = list.originY
            // A full load (another folder, search or scope) starts at the top again.
            onVisibleChanged: if (list.visible) {
                list.keepTop = true;
                list.contentY = list.originY;
            }

            delegate: DriveFileRow {
                width: list.width
                drive: root.drive
                onTapped: id => root.tapFile(id)
                onMenu: id => root.fileMenu(id)
            }
        }
        DriveCardGrid {
            id: grid

            anchors.fill: parent
            anchors.leftMargin: Theme.spaceL
            visible: !root.drive.loading && root.drive.error === "" && root.drive.grid
            drive: root.drive
            onOpenFolder: id => root.drive.openFolder(id)
            onFolderMenu: id => root.folderMenu(id)
            onTapFile: id => root.tapFile(id)
            onFileMenu: id => root.fileMenu(id)
            onOverflow: key => root.overflow(key)
        }
        PullToRefresh {
            target: root.drive.grid ? grid : list
            onTriggered: root.drive.refresh()
        }
    }
    RoundIconButton {
        objectName: "driveNew"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        width: Theme.sizeBigButton
        height: Theme.sizeBigButton
        visible: !root.drive.trash && root.drive.canEdit && !root.selecting
        glyph: Theme.iconAdd
        tooltip: "Unggah atau buat baru"
        fill: Theme.accent
        ink: Theme.textOnAccent
        Accessible.name: "Baru"
        onClicked: root.drive.newSheet()
    }
}
