import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The header and footer are components the list creates, which reach the list through root.
// qmllint disable unqualified

// A paged list of requests: its header content above the rows, the skeleton, the error panel
// or the empty note in their place, the count at the end, and room for the floating button.
ListView {
    id: root

    required property var list
    property bool showEmployee: false
    property string emptyGlyph
    property string emptyTitle
    property string emptyMessage
    property Component headerContent: null

    signal opened(string id)

    model: root.list
    spacing: Theme.spaceSM
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    onContentYChanged: root.list.scrolled(root.contentY - root.originY, root.contentHeight - root.height)
    onDragEnded: {
        if (root.contentY - root.originY < -2 * Theme.spaceXxxl)
            root.list.retry();
    }

    header: Column {
        width: root.width
        topPadding: Theme.spaceL
        bottomPadding: Theme.spaceM
        spacing: Theme.spaceM

        Loader {
            x: Theme.spaceL
            sourceComponent: root.headerContent
        }
        CenterErrorView {
            visible: root.list.placeholder === "error"
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            failure: root.list.failure
            canRetry: true
            onRetry: root.list.retry()
        }
        SkeletonList {
            visible: root.list.placeholder === "skeleton"
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
        }
        EmptyNote {
            objectName: root.objectName + "Empty"
            visible: root.list.placeholder === "empty"
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            glyph: root.emptyGlyph
            title: root.emptyTitle
            message: root.emptyMessage
        }
    }
    delegate: Item {
        id: cell

        required property var row
        required property int index

        width: root.width
        height: tile.implicitHeight

        RequestTile {
            id: tile

            objectName: root.objectName + "_" + cell.index
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            request: cell.row
            onTapped: root.opened(String(cell.row.id))
        }
    }
    footer: Item {
        width: root.width
        height: footerColumn.implicitHeight + Theme.sizeTap + 2 * Theme.spaceXxl

        Column {
            id: footerColumn

            x: Theme.spaceL
            y: Theme.spaceS
            width: parent.width - 2 * Theme.spaceL

            BusyIndicator {
                visible: root.list.footer === "spinner"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.sizeSpinnerSmall
                height: Theme.sizeSpinnerSmall
            }
            ErrorNote {
                visible: root.list.footer === "error"
                width: parent.width
                error: root.list.footerError
                canRetry: true
                onRetry: root.list.retryMore()
            }
            Label {
                visible: root.list.footer === "count"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.list.footerText
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
    }
}
