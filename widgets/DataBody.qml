import QtQuick
import Velto.Core
import Velto.Widgets

// A screen's list body: the loading placeholder, the empty panel, the error panel or the
// content, inside a frame that can always be pulled to refresh. Data already shown stays while
// it reloads or when a reload fails.
Item {
    id: root

    property bool loading: false
    property var error: null
    property bool empty: false
    property Component content: null
    property Component emptyPanel: null
    property Component loadingPlaceholder: null
    property real padLeft: Theme.spaceL
    property real padTop: Theme.spaceS
    property real padRight: Theme.spaceL
    property real padBottom: Theme.spaceXxxl

    // Asks the screen to reload; the screen clears loading when done.
    signal refresh

    readonly property int mode: UiKit.bodyMode(root.loading, root.error !== null && root.error !== undefined, root.empty)

    Loader {
        objectName: "dataBodyContent"
        anchors.fill: parent
        active: root.mode === UiKit.Content
        sourceComponent: root.content
    }
    Flickable {
        id: frame

        anchors.fill: parent
        visible: root.mode !== UiKit.Content
        contentWidth: width
        contentHeight: placeholder.height + root.padTop + root.padBottom
        boundsBehavior: Flickable.DragOverBounds
        // The frame's content is exactly its own height: without a direction of its own it would
        // never take a vertical drag, and a pull on an empty or failed list would do nothing.
        flickableDirection: Flickable.VerticalFlick
        PullToRefresh {
            parent: frame.parent
            target: frame
            onTriggered: root.refresh()
        }

        Loader {
            id: placeholder

            objectName: "dataBodyPlaceholder"
            // Nothing stands behind the content: a failure panel is made only when it shows.
            active: root.mode !== UiKit.Content
            x: root.padLeft
            y: root.padTop
            width: frame.width - root.padLeft - root.padRight
            height: Math.max(0, frame.height - root.padTop - root.padBottom, item ? item.implicitHeight : 0) // qmllint disable
            sourceComponent: root.mode === UiKit.Loading ? (root.loadingPlaceholder ?? defaultLoading) : (root.mode === UiKit.Empty ? (root.emptyPanel ?? defaultEmpty) : errorPanel)
        }
    }
    Component {
        id: defaultLoading

        SkeletonList {
            rowCount: 5
        }
    }
    Component {
        id: defaultEmpty

        Item {
            id: emptyBox

            EmptyState {
                anchors.centerIn: emptyBox
                width: emptyBox.width
                glyph: Theme.iconInbox
                title: "Belum ada data"
            }
        }
    }
    Component {
        id: errorPanel

        Item {
            id: errorBox

            ErrorState {
                objectName: "dataBodyError"
                anchors.centerIn: errorBox
                width: errorBox.width
                error: root.error // qmllint disable
                defaultTitle: "Gagal memuat"
                canRetry: true
                onRetry: root.refresh() // qmllint disable
            }
        }
    }
}
