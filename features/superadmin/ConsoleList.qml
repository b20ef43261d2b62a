import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types nor Qt enums.
// qmllint disable

// A console list: one scrolling column in the reading width that can be pulled to refresh.
Flickable {
    id: root

    default property alias content: column.data
    property alias refreshing: pull.running
    // The gap between the list's parts.
    property alias spacing: column.spacing

    signal refreshRequested

    contentWidth: width
    contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
    boundsBehavior: Flickable.DragOverBounds
    clip: true
    ScrollBar.vertical: ScrollBar {
    }

    PullToRefresh {
        id: pull

        target: root
        onTriggered: root.refreshRequested()
    }
    ContentWidth {
        id: holder

        y: Theme.spaceL
        width: root.width
        maximumWidth: Theme.sizeColumnWidth

        ColumnLayout {
            id: column

            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM
        }
    }
}
