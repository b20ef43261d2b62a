import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types nor Qt enums.
// qmllint disable

// A usage page: its app bar with the way back, and one scrolling column that can be pulled to
// refresh.
Rectangle {
    id: root

    property string title
    default property alias content: column.data
    property alias refreshing: pull.running

    signal refreshRequested

    color: VeltoColors.paper

    BigAppBar {
        id: bar

        width: parent.width
        title: root.title
        canGoBack: true
        onBack: VeltoOneAppState.router.pop()
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: holder.implicitHeight + Theme.spaceL + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }

        PullToRefresh {
            id: pull

            target: flick
            onTriggered: root.refreshRequested()
        }
        ContentWidth {
            id: holder

            y: Theme.spaceL
            width: flick.width
            maximumWidth: Theme.sizeColumnWidth

            ColumnLayout {
                id: column

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                spacing: Theme.spaceM
            }
        }
    }
}
