pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Personal

// The "Riwayat" tab: the history of every field, fetched when the tab is first shown and kept
// while the user switches tabs.
Item {
    id: root

    property bool active: false
    property bool started: false

    onActiveChanged: {
        if (root.active && !root.started) {
            root.started = true;
            history.load();
        }
    }

    PersonalHistoryState {
        id: history
    }
    SkeletonList {
        visible: history.loading
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 4
    }
    ErrorState {
        visible: !history.loading && Object.keys(history.failure).length > 0
        anchors.top: parent.top
        anchors.topMargin: Theme.spaceXxxl
        width: parent.width
        error: history.failure
        defaultTitle: "Gagal memuat"
        canRetry: true
        onRetry: history.load()
    }
    EmptyState {
        visible: !history.loading && Object.keys(history.failure).length === 0 && history.entries.length === 0 && root.started
        anchors.top: parent.top
        anchors.topMargin: Theme.spaceXxxl
        width: parent.width
        glyph: "history"
        title: "Belum ada riwayat"
        message: "Setiap perubahan data akan tercatat di sini."
    }
    ListView {
        id: list

        visible: !history.loading && Object.keys(history.failure).length === 0
        anchors.fill: parent
        clip: true
        boundsBehavior: Flickable.DragOverBounds
        model: history.entries
        ScrollBar.vertical: ScrollBar {}
        delegate: HistoryTile {
            required property var modelData

            x: Math.max(Theme.spaceL, (list.width - Theme.sizeFormWidth) / 2)
            width: Math.min(list.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            entry: modelData
            showField: true
        }

        PullToRefresh {
            parent: list.parent
            target: list
            onTriggered: history.load()
        }
    }
}
