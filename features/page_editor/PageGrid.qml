import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.PageEditor
import Velto.Widgets

// qmllint disable

// The page grid: one tile per page in output order, the add tile last in organise mode, drags
// that move a page live (or a selected block on its drop) with auto-scroll near the edges, and
// moved tiles sliding to their new cells.
Item {
    id: root

    required property var editor
    // The slide of a moved tile; 0 in tests.
    property int slideMs: 240
    readonly property var layout: root.editor.gridFor(root.width)
    readonly property real cellW: root.layout.tileWidth + 8
    readonly property real cellH: root.layout.tileHeight + 8
    property string dragId: ""
    property int hoverIndex: -1
    // Where in the dragged picture the pointer holds it: the point of the page that was
    // pressed stays under the pointer, at the picture's larger scale.
    property point grabOffset: Qt.point(0, 0)
    // The editor's values that every tile reads, read once here: a tile's bindings then wake
    // only when the value really changes, not on every change of the editor.
    readonly property bool selecting: root.editor.selecting
    readonly property bool organizing: root.editor.mode === 0
    readonly property bool deletable: root.editor.pageCount > 1
    readonly property bool busy: root.editor.busy
    readonly property bool blockDrag: root.editor.blockDrag
    // Tiles beyond the view are made ahead (between frames) only once the first frame with
    // tiles is up.
    property bool buffered: false
    property real scrollSpeed: 0
    // Page id → where its tile was drawn from its cell, noted as a drop keeps the rows in place.
    property var drawnBeforeTakeOver: ({})
    readonly property alias view: grid

    signal zoomRequested(int position)
    signal addRequested

    // The grid position under a point of this item; the page count for the add tile's cell or
    // the empty cells after the last page; -1 elsewhere.
    function indexAt(x: real, y: real): int {
        const cx = x - grid.x + grid.contentX;
        const cy = y - grid.y + grid.contentY;
        const i = grid.indexAt(cx, cy);
        if (i >= 0)
            return i;
        const col = Math.floor(cx / root.cellW);
        const row = Math.floor(cy / root.cellH);
        if (col < 0 || col >= root.layout.columns || row < 0)
            return -1;
        return row * root.layout.columns + col >= root.editor.pageCount ? root.editor.pageCount : -1;
    }
    function dragMoved(id: string, x: real, y: real) {
        root.scrollSpeed = root.editor.scrollSpeedFor(y, root.height);
        const target = root.indexAt(x, y);
        root.hoverIndex = target;
        if (target < 0 || root.editor.isBlockDrag(id))
            return;
        root.editor.dragOver(id, Math.min(target, root.editor.pageCount - 1));
    }
    function dragReleased(id: string, x: real, y: real) {
        const target = root.indexAt(x, y);
        if (target >= 0 && root.editor.isBlockDrag(id))
            root.editor.dropBlock(target);
        root.finishDrag();
    }
    // A drag handler of the grid started or ended: the page under its press is the one dragged.
    function dragActive(handler: var) {
        if (handler.active) {
            const press = handler.centroid.pressPosition;
            const cell = grid.itemAtIndex(grid.indexAt(press.x, press.y));
            if (!cell || root.dragId.length > 0)
                return;
            root.dragId = cell.pageId;
            root.grabOffset = Qt.point((press.x - cell.x) * 1.06, (press.y - cell.y) * 1.06);
            root.editor.dragStart(cell.pageId);
            root.dragFollow(handler);
        } else if (root.dragId.length > 0) {
            const p = grid.contentItem.mapToItem(root, handler.centroid.position.x, handler.centroid.position.y);
            root.dragReleased(root.dragId, p.x, p.y);
        }
    }
    function dragFollow(handler: var) {
        if (!handler.active || root.dragId.length === 0)
            return;
        const p = grid.contentItem.mapToItem(root, handler.centroid.position.x, handler.centroid.position.y);
        ghost.x = p.x - root.grabOffset.x;
        ghost.y = p.y - root.grabOffset.y;
        root.dragMoved(root.dragId, p.x, p.y);
    }
    function finishDrag() {
        root.scrollSpeed = 0;
        root.hoverIndex = -1;
        root.dragId = "";
        root.editor.dragEnd();
    }

    Connections {
        function onRowsAboutToBeTakenOver() {
            const drawn = {};
            // Only the tiles shown now: a tile kept for reuse may still name an old page.
            const children = grid.contentItem.children;
            for (let i = 0; i < children.length; ++i) {
                const child = children[i];
                if (child.pageId !== undefined && grid.itemAtIndex(child.index) === child)
                    drawn[child.pageId] = child.drawnOffset();
            }
            root.drawnBeforeTakeOver = drawn;
        }

        target: root.editor.tiles
    }
    GridView {
        id: grid

        objectName: "pageGrid"
        anchors.fill: parent
        anchors.leftMargin: 12
        // The cells carry the 8 pixels of spacing on their right, the last column too; one
        // pixel more, or rounding in the view's own column count can lose the last column.
        anchors.rightMargin: 3
        topMargin: 8
        bottomMargin: 120
        cellWidth: root.cellW
        cellHeight: root.cellH
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: root.dragId.length === 0
        // Kept while a page is dragged: the tiles it held would be destroyed at the drop and
        // made again after it, and a dropped block is shown by the tiles already made.
        cacheBuffer: root.buffered ? root.cellH * 2 : 0
        // Tiles that scroll out are kept for the ones that scroll in, instead of made anew.
        reuseItems: true
        model: root.editor.tiles
        ScrollBar.vertical: ScrollBar {
        }
        footer: Item {
            width: grid.width
            // The add tile takes the first free cell after the last page.
            height: root.editor.mode === 0 && root.editor.pageCount % root.layout.columns === 0 ? root.cellH : 0

            Rectangle {
                objectName: "pageAddTile"
                visible: root.editor.mode === 0
                // Slightly inside its cell, so it reads as a place for a page, not a page.
                x: root.editor.pageCount % root.layout.columns * root.cellW + Theme.spaceXxs
                y: (root.editor.pageCount % root.layout.columns === 0 ? 0 : -root.cellH) + Theme.spaceXxs
                width: root.layout.tileWidth - 2 * Theme.spaceXxs
                height: root.layout.tileHeight - 2 * Theme.spaceXxs
                radius: Theme.radiusTiny
                color: root.hoverIndex === root.editor.pageCount && root.dragId.length > 0 ? VeltoColors.infoSoft : Theme.transparent
                // Reached by Tab as well: pages from another PDF come in only through it.
                activeFocusOnTab: true
                border.width: activeFocus ? 2.5 : 1.5
                border.color: activeFocus ? VeltoColors.info : VeltoColors.line
                Accessible.role: Accessible.Button
                Accessible.name: "Tambah halaman"
                Accessible.onPressAction: {
                    if (!root.editor.busy)
                        root.addRequested();
                }
                Keys.onSpacePressed: {
                    if (!root.editor.busy)
                        root.addRequested();
                }
                Keys.onReturnPressed: {
                    if (!root.editor.busy)
                        root.addRequested();
                }
                Keys.onEnterPressed: {
                    if (!root.editor.busy)
                        root.addRequested();
                }

                Column {
                    anchors.centerIn: parent
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: Theme.iconAdd
                        size: 32
                        tone: VeltoColors.muted
                    }
                    Label {
                        text: "Tambah halaman"
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: VeltoColors.muted
                    }
                }
                TapHandler {
                    enabled: !root.editor.busy
                    onTapped: root.addRequested()
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
        delegate: Item {
            id: cell

            required property string pageId
            required property int index
            required property var doc
            required property int pageIndex
            required property int turns
            required property string origin
            required property string groupsLabel
            required property int groupColor
            required property bool selected
            required property bool excluded
            required property bool cutMark
            required property bool groupStart
            required property string description
            readonly property bool dragging: root.dragId === cell.pageId
            readonly property int columns: root.layout.columns
            // The slide of a moved tile: it is drawn at slideFrom from its cell and eased back
            // to it; shownAt and shownColumns are its last placement. The animation moves the
            // tile's shift itself, so a frame of many sliding tiles runs no binding per tile.
            property point slideFrom: Qt.point(0, 0)
            property int shownAt: cell.index
            property int shownColumns: cell.columns

            // Where the tile is drawn from its cell at this moment: zero unless it slides.
            function drawnOffset(): point {
                return Qt.point(shift.x, shift.y);
            }
            // Starts the slide from the cell at position from, shifted by drawn.
            function slideFromCell(from: int, columnsBefore: int, drawn: point) {
                const start = root.editor.slideStart(from, cell.index, columnsBefore, cell.columns, root.cellW, root.cellH, drawn);
                cell.shownAt = cell.index;
                cell.shownColumns = cell.columns;
                slide.stop();
                cell.slideFrom = start;
                shift.x = start.x;
                shift.y = start.y;
                if (start.x !== 0 || start.y !== 0)
                    slide.start();
            }
            function place() {
                cell.slideFromCell(cell.shownAt, cell.shownColumns, cell.drawnOffset());
            }
            // A row kept in place by a block drop now shows a page that stood elsewhere: the
            // tile slides in from where that page was drawn, its old cell unless it still slid.
            function takeOver() {
                const from = root.editor.tiles.keptRowFrom(cell.pageId);
                if (from < 0)
                    return;
                const drawn = root.drawnBeforeTakeOver[cell.pageId];
                cell.slideFromCell(from, cell.columns, drawn !== undefined ? drawn : Qt.point(0, 0));
            }

            width: root.cellW
            height: root.cellH
            // The dragged tile stays alive while the auto-scroll carries it out of view.
            GridView.delayRemove: cell.dragging
            GridView.onReused: {
                slide.stop();
                shift.x = 0;
                shift.y = 0;
                cell.shownAt = cell.index;
                cell.shownColumns = cell.columns;
            }
            onIndexChanged: cell.place()
            onPageIdChanged: cell.takeOver()
            Component.onCompleted: {
                if (!root.buffered)
                    bufferLater.start();
            }
            onColumnsChanged: cell.place()

            NumberAnimation {
                id: slide

                target: shift
                properties: "x,y"
                to: 0
                duration: root.slideMs
                easing.type: Easing.OutCubic
            }

            PageTile {
                objectName: "pageTile_" + cell.index
                transform: Translate {
                    id: shift
                }
                width: root.layout.tileWidth
                height: root.layout.tileHeight
                editor: root.editor
                doc: cell.doc
                pageIndex: cell.pageIndex
                turns: cell.turns
                position: cell.index
                origin: cell.origin
                groupsLabel: cell.groupsLabel
                groupColor: cell.groupColor
                selected: cell.selected
                excluded: cell.excluded
                cutMark: cell.cutMark
                groupStart: cell.groupStart
                description: cell.description
                ghost: cell.dragging || (root.blockDrag && cell.selected)
                dropBar: root.blockDrag && root.hoverIndex === cell.index
                selecting: root.selecting
                organizing: root.organizing
                deletable: root.deletable
                busy: root.busy
                onTapped: shift => {
                    if (root.editor.tap(cell.index, shift))
                        root.zoomRequested(cell.index);
                }
                onZoomed: root.zoomRequested(cell.index)
            }
        }

        // The pointer handlers of every tile, made once for the grid rather than per tile: the
        // press finds the tile. Mouse and touch pads drag at once; a finger holds first.
        DragHandler {
            id: mouseDrag

            target: null
            acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
            enabled: !root.busy
            onActiveChanged: root.dragActive(mouseDrag)
            onCentroidChanged: root.dragFollow(mouseDrag)
        }
        TapHandler {
            acceptedDevices: PointerDevice.TouchScreen
            longPressThreshold: 0.28
            onLongPressed: touchDrag.armed = true
        }
        DragHandler {
            id: touchDrag

            property bool armed: false

            target: null
            acceptedDevices: PointerDevice.TouchScreen
            enabled: touchDrag.armed && !root.busy
            onActiveChanged: {
                if (!active)
                    touchDrag.armed = false;
                root.dragActive(touchDrag);
            }
            onCentroidChanged: root.dragFollow(touchDrag)
        }
    }
    // The picture that follows the pointer while a page is dragged.
    Item {
        id: ghost

        visible: root.dragId.length > 0
        width: root.layout.tileWidth * 1.06
        height: root.layout.tileHeight * 1.06
        z: 10

        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusControl
            color: VeltoColors.surface
            border.width: 1.5
            border.color: VeltoColors.info

            PdfPageThumb {
                anchors.fill: parent
                anchors.margins: 6
                document: root.dragId.length > 0 ? root.editor.docOf(root.dragId) : undefined
                pageIndex: root.dragId.length > 0 ? root.editor.indexOf(root.dragId) : 0
                turns: root.dragId.length > 0 ? root.editor.turnsOf(root.dragId) : 0
            }
        }
        Rectangle {
            visible: root.blockDrag
            x: parent.width - 22
            y: -6
            width: 28
            height: 28
            radius: 14
            color: VeltoColors.info

            Label {
                anchors.centerIn: parent
                text: String(root.editor.selectedCount)
                textFormat: Text.PlainText
                font: Theme.badgeLabel
                color: Theme.textOnPrimary
            }
        }
    }
    // After the frame in which the first tiles were made.
    Timer {
        id: bufferLater

        interval: 0
        onTriggered: root.buffered = true
    }
    Timer {
        interval: 16
        repeat: true
        running: root.dragId.length > 0 && root.scrollSpeed !== 0
        onTriggered: {
            const top = grid.originY - grid.topMargin;
            const bottom = Math.max(top, grid.originY + grid.contentHeight + grid.bottomMargin - grid.height);
            grid.contentY = Math.max(top, Math.min(bottom, grid.contentY + root.scrollSpeed));
        }
    }
}
