import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Widgets

// One tab of the activity tracker: pulled down it loads again; until its answer is there it shows
// the skeleton, after a failure the error view with retry, then its own content.
Item {
    id: root

    required property TrackerTabState tab
    default property alias content: body.data
    // Room under the content for a floating button.
    property real footerRoom: 0

    Flickable {
        id: scroller

        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * Theme.spaceL + root.footerRoom
        clip: true
        boundsBehavior: Flickable.DragOverBounds

        ScrollBar.vertical: ScrollBar {
        }

        ColumnLayout {
            id: column

            x: Theme.spaceL
            y: Theme.spaceL
            width: scroller.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            SkeletonList {
                visible: root.tab.phase === "loading"
                Layout.fillWidth: true
                Layout.preferredHeight: 5 * Theme.sizeFilledButton
                rowCount: 4
            }
            CenterErrorView {
                visible: root.tab.phase === "failed"
                Layout.fillWidth: true
                Layout.preferredHeight: 6 * Theme.sizeFilledButton
                failure: root.tab.failure
                canRetry: true
                onRetry: root.tab.reload()
            }
            ColumnLayout {
                id: body

                visible: root.tab.phase === "ready"
                Layout.fillWidth: true
                spacing: Theme.spaceM
            }
        }
    }
    PullToRefresh {
        target: scroller
        onTriggered: root.tab.reload()
    }
}
