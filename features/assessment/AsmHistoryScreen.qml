import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Assessment

// qmllint disable

// Every attempt of the user, newest first; a row opens its result, or the runner while it runs.
Rectangle {
    id: root

    // Shown on top: a return from a page it opened loads the list again.
    property bool onTop: true
    // A pull's own load is on its way: only then the spinner turns, not on a reload on return.
    property bool pulled: false

    signal openRequested(string location)
    signal backRequested

    objectName: "asmHistoryScreen"
    color: VeltoColors.paper
    Component.onCompleted: history.load()
    onOnTopChanged: {
        if (root.onTop)
            history.load();
    }

    HistoryState {
        id: history

        onChanged: {
            if (!history.loading)
                root.pulled = false;
        }
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Riwayat asesmen"
        canGoBack: true
        onBack: root.backRequested()
    }
    DataBody {
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        loading: !history.loaded && history.errorText === ""
        error: !history.loaded && history.errorText !== "" ? history.errorText : null
        empty: history.loaded && history.rows.length === 0
        onRefresh: history.load()
        loadingPlaceholder: SkeletonList {
            rowCount: 4
        }
        emptyPanel: EmptyState {
            glyph: "history"
            title: "Belum ada riwayat"
            message: "Tes yang Anda ikuti akan tercatat di sini."
        }

        content: Flickable {
            id: flick

            contentWidth: width
            contentHeight: holder.implicitHeight + Theme.spaceXxxl
            boundsBehavior: Flickable.DragOverBounds
            // Short content still takes a vertical drag, so the list can always be pulled.
            flickableDirection: Flickable.VerticalFlick
            clip: true
            ScrollBar.vertical: ScrollBar {
            }
            PullToRefresh {
                objectName: "asmHistoryPull"
                target: flick
                running: root.pulled && history.loading
                onTriggered: {
                    root.pulled = true;
                    history.load();
                }
            }

            ContentWidth {
                id: holder

                y: Theme.spaceL
                width: flick.width
                maximumWidth: Theme.sizeColumnWidth

                SoftCard {
                    x: Theme.spaceL
                    width: parent.width - 2 * Theme.spaceL

                    Column {
                        width: parent.width

                        Repeater {
                            model: history.rows

                            AttemptRow {
                                required property var modelData
                                required property int index

                                width: parent.width
                                row: modelData
                                last: index === history.rows.length - 1
                                onTapped: root.openRequested(modelData.location)
                            }
                        }
                    }
                }
            }
        }
    }
}
