import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// The feed: post cards in pages of 12 (the next asked for 600 px before the end), pull to
// refresh, the empty and error states, and the "<n> postingan baru" chip for posts others
// published meanwhile.
Item {
    id: root

    readonly property PostListState feed: feedHolder.list

    required property var sheets
    property string hashtag
    property Component header: null
    // The posts' column: the kit's content width (ContentWidth's 640), centred in a wide window.
    readonly property real columnWidth: 640

    function refresh() {
        feed.refresh();
    }

    // The list of this view: its parameters bound to the view's.
    PostFeed {
        id: feedHolder

        Component.onCompleted: {
            const list = feedHolder.list;
            list.objectName = "feedState";
            list.kind = "all";
            list.hashtag = root.hashtag;
            list.pageSize = 12;
            list.live = true;
            list.refresh();
        }
    }
    Connections {
        target: SocialUi

        function onPublished(reel: bool) {
            if (!reel)
                feed.refresh();
        }
    }
    ListView {
        id: list

        objectName: "feedList"
        anchors.fill: parent
        model: feed
        boundsBehavior: Flickable.DragOverBounds
        reuseItems: false
        cacheBuffer: 800
        header: root.header
        onContentYChanged: {
            if (list.contentHeight - (list.contentY - list.originY) - list.height < 600)
                feed.loadMore();
        }
        delegate: Item {
            id: cell

            required property Post post
            required property string postId

            width: list.width
            height: card.implicitHeight

            PostCard {
                id: card

                width: Math.min(cell.width, root.columnWidth)
                anchors.horizontalCenter: parent.horizontalCenter
                post: cell.post
                sheets: root.sheets
                onRemoved: feed.removeId(cell.postId)
            }
        }
        footer: Item {
            width: list.width
            height: feed.loading ? skeletons.implicitHeight : (feed.count > 0 ? 96 + (feed.loadingMore ? 40 : 0) : Math.max(320, list.height - 120))

            Column {
                id: skeletons

                visible: feed.loading
                width: Math.min(parent.width, root.columnWidth)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spaceL
                Accessible.role: Accessible.StaticText
                Accessible.name: "Memuat postingan"

                Repeater {
                    model: 2

                    Column {
                        id: skeletonCard

                        required property int index

                        width: parent.width
                        spacing: Theme.spaceS

                        Row {
                            spacing: Theme.spaceS
                            leftPadding: Theme.spaceL

                            Skeleton {
                                width: 38
                                height: 38
                                cornerRadius: 19
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: Theme.spaceXs

                                Skeleton {
                                    width: skeletonCard.index === 0 ? 120 : 150
                                    height: 12
                                }
                                Skeleton {
                                    width: 80
                                    height: 10
                                }
                            }
                        }
                        Skeleton {
                            width: parent.width
                            height: parent.width
                        }
                        Skeleton {
                            x: Theme.spaceL
                            width: parent.width * 0.6
                            height: 12
                        }
                    }
                }
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 20
                width: 22
                height: 22
                visible: feed.loadingMore
                running: visible
            }
            EmptyState {
                anchors.top: parent.top
                anchors.topMargin: Theme.spaceXxl
                width: parent.width
                visible: !feed.loading && feed.count === 0 && feed.errorText.length === 0
                glyph: root.hashtag.length > 0 ? "tag" : "dynamic_feed"
                title: "Belum ada postingan"
                message: root.hashtag.length > 0 ? "Belum ada postingan dengan #" + root.hashtag + "." : "Bagikan momen kerja, proyek, atau pencapaian tim Anda."
                hasAction: root.hashtag.length === 0
                actionLabel: "Buat postingan"
                actionGlyph: "add_a_photo"
                onAction: VeltoOneAppState.router.push("/social/new")
            }
            ErrorState {
                anchors.top: parent.top
                anchors.topMargin: Theme.spaceXxl
                width: parent.width
                visible: !feed.loading && feed.count === 0 && feed.errorText.length > 0
                error: feed.errorText
                canRetry: true
                onRetry: feed.refresh()
            }
        }
    }
    PullToRefresh {
        target: list
        running: feed.loading
        onTriggered: feed.refresh()
    }
    // Back to the top after the chip was pressed; none when motion is reduced.
    NumberAnimation {
        id: toTop

        target: list
        property: "contentY"
        to: list.originY
        duration: Motion.duration(280)
        easing.type: Easing.OutCubic
    }
    AbstractButton {
        id: chip

        objectName: "newPostsChip"
        visible: feed.newCount > 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10
        z: 2
        height: 36
        leftPadding: Theme.spaceL
        rightPadding: Theme.spaceL
        hoverEnabled: true
        Accessible.name: feed.newCount + " postingan baru"
        Keys.onReturnPressed: event => UiKit.pressFromKeys(chip, event)
        Keys.onEnterPressed: event => UiKit.pressFromKeys(chip, event)
        onClicked: {
            feed.refresh();
            list.cancelFlick();
            if (toTop.duration > 0) {
                toTop.restart();
            } else {
                list.positionViewAtBeginning();
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }

        background: Rectangle {
            radius: 18
            color: VeltoColors.text
            opacity: chip.hovered || chip.pressed ? 0.86 : 1
        }
        contentItem: Row {
            spacing: Theme.spaceXs

            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: "arrow_upward"
                size: Theme.sizeIconSmall
                tone: VeltoColors.paper
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: root.feed.newCount + " postingan baru"
                textFormat: Text.PlainText
                color: VeltoColors.paper
                font: Theme.labelLarge
            }
        }
    }
}
