import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Activity

// qmllint disable

// "Rekan": the colleagues' activities, a page at a time, with kudos.
Item {
    id: root

    property int generation: 0

    readonly property var feed: feedState.items

    onGenerationChanged: root.feed.load()
    Component.onCompleted: root.feed.load()

    ActivityFeedState {
        id: feedState
    }
    // Cleared here, not when the spinner stops: writing it from there re-enters the binding.
    Connections {
        target: root.feed

        function onStateChanged() {
            if (!root.feed.loading)
                pull.asked = false;
        }
    }
    SkeletonList {
        anchors.fill: parent
        visible: !root.feed.loaded && root.feed.error.length === 0
        rowCount: 3
    }
    ErrorState {
        anchors.centerIn: parent
        width: parent.width
        visible: !root.feed.loaded && root.feed.error.length > 0
        error: root.feed.error
        canRetry: true
        onRetry: root.feed.load()
    }
    // The header grows once the data arrive; the list then keeps its old offset and the top of
    // the header stays scrolled out of view unless it is put back at the beginning.
    Connections {
        target: list.headerItem

        function onHeightChanged() {
            if (list.contentY <= list.originY + list.headerItem.height)
                list.positionViewAtBeginning();
        }
    }
    ListView {
        id: list

        objectName: "activityFeedList"
        anchors.fill: parent
        visible: root.feed.loaded
        clip: true
        spacing: 10
        bottomMargin: 96
        boundsBehavior: Flickable.DragOverBounds
        model: root.feed
        // The room above the first card lies in the header, not in a top margin: the pull
        // indicator then reads a list at rest as not pulled.
        header: Column {
            width: list.width
            topPadding: Theme.spaceL

            EmptyNote {
                visible: root.feed.count === 0
                width: list.width
                height: visible ? implicitHeight : 0
                glyph: "group"
                title: "Belum ada aktivitas rekan"
                message: "Aktivitas rekan internal VELTO & rekan projek Anda tampil di sini. Beri kudos untuk menyemangati!"
            }
        }
        delegate: Item {
            required property var activity
            required property var card
            required property string activityId

            width: list.width
            height: activityCard.height

            ActivityCard {
                id: activityCard

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                activity: parent.activity
                card: parent.card
                activityId: parent.activityId
                model: root.feed
            }
        }
        footer: Item {
            width: list.width
            height: more.visible ? more.height + Theme.spaceL : 0

            TextLinkButton {
                id: more

                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.feed.hasMore
                text: "Muat lebih banyak"
                onClicked: root.feed.more()
            }
        }
    }
    // Pulling the feed down loads it again from its first page.
    PullToRefresh {
        id: pull

        property bool asked: false

        objectName: "feedPull"
        target: list
        visible: list.visible && (running || pulled > 0)
        // Spins for the reload it asked for, not for the next page.
        running: pull.asked && root.feed.loading
        onTriggered: {
            pull.asked = true;
            root.feed.load();
        }
    }
}
