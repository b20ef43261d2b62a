import QtQuick
import QtQuick.Controls
import Velto.Core

// Its components are created by Loaders of other contexts (a screen's panels, the header and
// footer), which a bound component refuses: they reach the view by id.
// qmllint disable unqualified

// The one list view of server data: the screen's header views, then in place of the rows the
// loading skeleton, the failure panel (with its retry, only while nothing is shown) or the empty
// note; the rows; and a footer with the spinner of the next page, its error with a retry, or the
// count. The next page is asked for within 400 px of the end, and pulling the list down
// refreshes it. A paged state (placeholder, failure, footer, footerError, footerText, scrolled,
// retry, retryMore) drives it all through pager; a screen with a state of its own sets the same
// properties and answers the signals.
ListView {
    id: root

    // The paged state the list follows, or null.
    property var pager: null
    // What stands in place of the rows: "skeleton", "error", "empty" or "" (the rows).
    property string placeholder: root.pager ? root.pager.placeholder : ""
    // The failure panel's content: {title, message, retry, ...} as the state gives it.
    property var failure: root.pager ? root.pager.failure : ({})
    // Under the rows: "spinner", "error" (with footerError), "count" (with footerText) or "".
    property string footerState: root.pager ? root.pager.footer : ""
    property string footerError: root.pager ? root.pager.footerError : ""
    property string footerText: root.pager ? root.pager.footerText : ""
    property int skeletonRows: 5
    property string emptyGlyph: Theme.iconInbox
    property string emptyTitle: "Belum ada data"
    property string emptyMessage: "Data yang cocok akan tampil di sini."
    // The empty note's button (a component), when the list offers one.
    property Component emptyAction: null
    // Views above the rows that scroll with them (search box, chips, summaries).
    property Component headerContent: null
    // The failure panel; the default one shows the failure's message with "Coba lagi".
    property Component errorPanel: defaultError
    property bool pullToRefresh: true
    // A refresh asked for by pulling is on its way.
    property bool refreshing: false
    property real sidePadding: Theme.spaceL
    property real rowGap: 0
    // Room under the footer (a floating button over the list's end).
    property real footerRoom: 0
    readonly property real trigger: 400
    // The view shows its very top. A header that grows or shrinks after the first layout (a
    // summary card or chips that arrive with the data) would otherwise leave the view scrolled
    // into it, the card cut under the view's top edge.
    property bool atTop: true

    // Pulled down far enough.
    signal refreshRequested
    // The failure panel's "Coba lagi".
    signal retryRequested
    // The footer error's "Coba lagi".
    signal moreRetryRequested
    // Scrolled within 400 px of the end (without a pager, which fetches by itself).
    signal nearEnd

    // The failure panel's retry as the panel calls it.
    function retry() {
        if (root.pager)
            root.pager.retry();
        root.retryRequested();
    }

    // No row is current: a current row would take the keyboard from a search box or chip in the
    // header each time the list reloads. Rows are reached with Tab, as every other control.
    currentIndex: -1
    clip: true
    spacing: root.rowGap
    boundsBehavior: root.pullToRefresh ? Flickable.DragOverBounds : Flickable.StopAtBounds
    // Only a list longer than the view can be scrolled towards its end: a short first page, or
    // the panel standing in for the rows, asks for nothing when the header changes size.
    onContentYChanged: {
        const position = root.contentY - root.originY;
        root.atTop = position <= 1;
        const maxExtent = root.contentHeight - root.height;
        if (maxExtent <= 0)
            return;
        if (root.pager)
            root.pager.scrolled(position, maxExtent);
        else if (position > maxExtent - root.trigger)
            root.nearEnd();
    }

    onOriginYChanged: {
        if (root.atTop && !root.dragging && !root.flicking)
            root.contentY = root.originY;
    }

    header: Column {
        width: root.width
        topPadding: Theme.spaceS
        bottomPadding: root.placeholder.length > 0 || root.headerContent !== null ? Theme.spaceSM : 0

        Loader {
            objectName: "listHeader"
            x: root.sidePadding
            width: parent.width - 2 * root.sidePadding
            active: root.headerContent !== null
            sourceComponent: root.headerContent
        }
        Item {
            x: root.sidePadding
            width: parent.width - 2 * root.sidePadding
            height: root.placeholder.length > 0 ? stand.implicitHeight : 0
            visible: root.placeholder.length > 0

            Column {
                id: stand

                width: parent.width
                topPadding: Theme.spaceS

                Loader {
                    objectName: "listError"
                    width: parent.width
                    active: root.placeholder === "error"
                    visible: active
                    sourceComponent: root.errorPanel
                }
                SkeletonList {
                    objectName: "listSkeleton"
                    visible: root.placeholder === "skeleton"
                    width: parent.width
                    rowCount: root.skeletonRows
                }
                EmptyNote {
                    objectName: "listEmpty"
                    visible: root.placeholder === "empty"
                    width: parent.width
                    glyph: root.emptyGlyph
                    title: root.emptyTitle
                    message: root.emptyMessage
                    actionControl: root.emptyAction
                }
            }
        }
    }
    footer: Item {
        width: root.width
        height: tail.implicitHeight + Theme.spaceXxl + root.footerRoom

        Column {
            id: tail

            x: root.sidePadding
            y: Theme.spaceS
            width: parent.width - 2 * root.sidePadding

            BusyIndicator {
                objectName: "listMoreSpinner"
                // Below the view it neither turns nor shows: each of its turns, and its showing
                // and hiding around every page, would draw the whole window again for nothing
                // the user can see.
                readonly property bool inView: root.footerItem !== null && root.footerItem.y < root.contentY + root.height

                visible: root.footerState === "spinner" && inView
                running: visible
                anchors.horizontalCenter: parent.horizontalCenter
                width: Theme.sizeSpinnerSmall
                height: Theme.sizeSpinnerSmall
            }
            ErrorNote {
                objectName: "listMoreError"
                visible: root.footerState === "error"
                width: parent.width
                error: root.footerError
                canRetry: true
                onRetry: {
                    if (root.pager)
                        root.pager.retryMore();
                    root.moreRetryRequested();
                }
            }
            Label {
                objectName: "listCount"
                visible: root.footerState === "count"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.footerText
                textFormat: Text.PlainText
                font: Theme.captionRegular
                color: VeltoColors.muted
            }
        }
    }

    Component {
        id: defaultError

        ErrorNote {
            error: root.failure.message ?? ""
            canRetry: root.failure.retry !== false
            onRetry: root.retry()
        }
    }
    PullToRefresh {
        id: pull

        parent: root.parent
        target: root
        visible: root.pullToRefresh && (pull.running || pull.pulled > 0)
        running: root.refreshing
        onTriggered: {
            if (root.pager)
                root.pager.retry();
            root.refreshRequested();
        }
    }
}
