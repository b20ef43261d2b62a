import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// A paged three-column grid of posts (explore, saved, a profile): pages of 24, the next asked
// for 400 px before the end, a post never twice. A reel opens the pager over the grid's reels,
// any other post its own page.
Item {
    id: root

    readonly property PostListState posts: postsHolder.list

    property string kind: "all"
    property string hashtag
    property string userId
    property bool saved: false
    property string query
    readonly property real tileHeight: root.kind === "reel" ? grid.cellWidth / 0.5625 : grid.cellWidth
    // Set by a page whose own scrolling carries the grid (a profile under its header): how far
    // the grid is scrolled; the grid then does not flick itself. -1: the grid scrolls itself.
    property real scrolledBy: -1
    readonly property real contentExtent: grid.contentHeight

    signal reelOpened(var posts, string id)

    function refresh() {
        posts.refresh();
    }

    PostFeed {
        id: postsHolder

        Component.onCompleted: {
            const list = postsHolder.list;
            list.objectName = "gridState";
            list.kind = root.kind;
            list.hashtag = root.hashtag;
            list.userId = root.userId;
            list.saved = root.saved;
            list.query = root.query;
            list.pageSize = 24;
            list.keepWhileLoading = false;
            list.refresh();
        }
    }
    Binding {
        target: postsHolder.list
        property: "query"
        value: root.query
    }
    Binding {
        target: postsHolder.list
        property: "hashtag"
        value: root.hashtag
    }
    GridView {
        id: grid

        objectName: "postGrid"
        anchors.fill: parent
        visible: posts.count > 0 && !posts.loading && posts.errorText.length === 0
        cellWidth: Math.floor(width / 3)
        cellHeight: root.tileHeight
        model: posts
        clip: true
        interactive: root.scrolledBy < 0
        footer: Item {
            width: 1
            height: 80
        }
        onContentYChanged: {
            if (grid.contentHeight - (grid.contentY - grid.originY) - grid.height < 400)
                posts.loadMore();
        }
        delegate: Item {
            id: cell

            required property Post post
            required property string postId

            width: grid.cellWidth
            height: grid.cellHeight

            PostGridTile {
                anchors.fill: parent
                anchors.margins: 1
                post: cell.post
                onTapped: {
                    if (cell.post.reel)
                        root.reelOpened(posts.reelList(), cell.postId);
                    else
                        VeltoOneAppState.router.push(SocialUi.postRoute(cell.postId));
                }
            }
        }
    }
    Binding {
        target: grid
        property: "contentY"
        value: grid.originY + root.scrolledBy
        when: root.scrolledBy >= 0
    }
    Grid {
        visible: posts.loading
        columns: 3
        spacing: 2
        Accessible.role: Accessible.StaticText
        Accessible.name: "Memuat postingan"

        Repeater {
            model: 9

            Skeleton {
                width: (root.width - 4) / 3
                height: root.kind === "reel" ? width / 0.5625 : width
            }
        }
    }
    // The empty and error panels can always be pulled down to load again, however short.
    Flickable {
        id: panels

        objectName: "gridPanels"
        anchors.fill: parent
        visible: !posts.loading && (posts.count === 0 || posts.errorText.length > 0)
        contentWidth: width
        contentHeight: height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds

        EmptyState {
            anchors.top: parent.top
            anchors.topMargin: Theme.spaceXxl
            width: parent.width
            compact: true
            visible: !posts.loading && posts.count === 0 && posts.errorText.length === 0
            glyph: root.saved ? "bookmark_border" : (root.query.length > 0 ? "search_off" : "grid_on")
            title: root.saved ? "Belum ada yang disimpan" : (root.query.length > 0 ? "Tidak ditemukan" : "Belum ada postingan")
            message: root.saved ? "Ketuk ikon simpan pada postingan untuk menyimpannya di sini." : (root.query.length > 0 ? "Coba kata kunci atau #hashtag lain." : "")
        }
        ErrorState {
            anchors.top: parent.top
            anchors.topMargin: Theme.spaceXxl
            width: parent.width
            visible: !posts.loading && posts.errorText.length > 0
            error: posts.errorText
            canRetry: true
            onRetry: posts.refresh()
        }
    }
    // Once let go the skeleton takes the panels' place, so the ring does not spin on.
    PullToRefresh {
        target: panels
        onTriggered: posts.refresh()
    }
}
