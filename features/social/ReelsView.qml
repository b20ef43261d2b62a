import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// The reels pager: one reel per page, swiped up and down, in pages of 8 (the next asked for
// three reels before the end), one sound switch for all of them; only the current reel plays,
// and nothing plays while the program is in the background or the tab is not shown.
Item {
    id: root

    readonly property PostListState reels: reelsHolder.list

    required property var sheets
    property bool active: true
    property var initialPosts: []
    property string initialId
    property bool muted: false
    // The height of a see-through bar over the pager (the community screen's): the pages keep
    // their top buttons under it.
    property real topInset: 0
    readonly property bool foreground: Qt.application.state === Qt.ApplicationActive

    objectName: "reelsView"

    PostFeed {
        id: reelsHolder

        Component.onCompleted: {
            const list = reelsHolder.list;
            list.objectName = "reelsState";
            list.kind = "reel";
            list.pageSize = 8;
            list.live = true;
            if (root.initialPosts && root.initialPosts.length > 0)
                pager.currentIndex = list.startWith(root.initialPosts, root.initialId);
            else
                list.refresh();
        }
    }
    BusyIndicator {
        anchors.centerIn: parent
        visible: reels.loading
        running: visible
        Accessible.name: "Memuat Reels"
    }
    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * Theme.spaceXl, 360)
        visible: !reels.loading && reels.count === 0
        spacing: Theme.spaceM

        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            glyph: reels.errorText.length > 0 ? "cloud_off" : "videocam"
            size: 48
            tone: Theme.textOnDarkMuted
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: reels.errorText.length > 0 ? "Reels gagal dimuat" : "Belum ada Reels"
            textFormat: Text.PlainText
            color: Theme.textOnDark
            font: Theme.titleMedium
        }
        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: reels.errorText.length > 0 ? reels.errorText : "Bagikan video vertikal singkat (maks. 90 detik)."
            textFormat: Text.PlainText
            color: Theme.textOnDarkMuted
            font: Theme.bodyMedium
        }
        KitButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: reels.errorText.length > 0 ? "Coba lagi" : "Buat Reels"
            glyph: reels.errorText.length > 0 ? Theme.iconRetry : "videocam"
            fill: reels.errorText.length > 0 ? Theme.transparent : Theme.accent
            ink: Theme.textOnDark
            onClicked: reels.errorText.length > 0 ? reels.refresh() : VeltoOneAppState.router.push("/social/new?reel=1")
        }
    }
    ListView {
        id: pager

        objectName: "reelsPager"
        anchors.fill: parent
        visible: reels.count > 0
        model: reels
        orientation: ListView.Vertical
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: Math.max(1, height)
        clip: true
        // A list that fills after a reset keeps no current page: the first reel becomes it, so
        // that one page is active and plays.
        onCountChanged: {
            if (pager.currentIndex < 0 && pager.count > 0)
                pager.currentIndex = 0;
        }
        onCurrentIndexChanged: {
            if (pager.currentIndex >= reels.count - 3)
                reels.loadMore();
        }
        delegate: ReelPage {
            id: page

            required property int index

            width: pager.width
            height: pager.height
            sheets: root.sheets
            active: root.active && root.foreground && pager.currentIndex === page.index
            muted: root.muted
            topInset: root.topInset
            onMuteToggled: root.muted = !root.muted
            onRemoved: reels.removeId(page.post.id)
        }
        Keys.onUpPressed: pager.decrementCurrentIndex()
        Keys.onDownPressed: pager.incrementCurrentIndex()
    }
}
