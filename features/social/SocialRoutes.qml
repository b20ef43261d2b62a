import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// The pages under "/social": the community screen, the reels, the composer, a post, a profile,
// a hashtag, the saved posts and the moderation queue, as the location names them. A reel tile
// opens the pager over the grid's reels on this page's own stack.
Item {
    id: root

    required property var route
    readonly property var target: SocialUi.target(String(root.route.location ?? "/social"))
    readonly property var extra: (root.route.args ?? {}).extra

    function leave() {
        if (pages.depth > 1)
            pages.pop();
        else if (!VeltoOneAppState.back())
            VeltoOneAppState.router.go("/");
    }
    function openReels(posts: var, id: string) {
        pages.push(reelsPage, {
                "initialPosts": posts,
                "initialId": id
            });
    }

    objectName: "socialRoutes"

    SocialSheetHost {
        id: sheetHost

        anchors.fill: parent
        z: 5
    }
    StackView {
        id: pages

        anchors.fill: parent
        initialItem: {
            switch (root.target.screen) {
            case "feed":
                return feedPage;
            case "reels":
                return reelsPage;
            case "new":
                return composerPage;
            case "post":
                return detailPage;
            case "user":
                return profilePage;
            case "tag":
                return tagPage;
            case "saved":
                return savedPage;
            case "moderation":
                return moderationPage;
            }
            return unknownPage;
        }
    }
    Component {
        id: unknownPage

        FeatureUnavailablePage {
            route: root.route
        }
    }
    Component {
        id: feedPage

        FeedScreen {
            sheets: sheetHost
            tab: Number(root.target.param)
            onBackRequested: root.leave()
            onReelOpened: (posts, id) => root.openReels(posts, id)
        }
    }
    Component {
        id: reelsPage

        SocialPage {
            id: reelsScreen

            property var initialPosts: []
            property string initialId

            objectName: "reelsScreen"
            title: "Reels"
            dark: true
            onBackRequested: root.leave()
            actions: [
                RoundIconButton {
                    glyph: "add_box"
                    tooltip: "Buat Reels"
                    fill: Theme.transparent
                    ink: Theme.textOnDark
                    onClicked: VeltoOneAppState.router.push("/social/new?reel=1")
                }
            ]

            ReelsView {
                anchors.fill: parent
                sheets: sheetHost
                active: reelsScreen.StackView.status === StackView.Active
                initialPosts: reelsScreen.initialPosts
                initialId: reelsScreen.initialId
                topInset: reelsScreen.barHeight
            }
        }
    }
    Component {
        id: composerPage

        ComposerScreen {
            reel: root.target.reel
            args: SocialUi.composerArgs(root.extra)
            onBackRequested: root.leave()
        }
    }
    Component {
        id: detailPage

        SocialPage {
            objectName: "postDetail"
            title: "Postingan"
            onBackRequested: root.leave()

            PostDetailState {
                id: postState

                postId: root.target.param
                Component.onCompleted: postState.load()
                onReel: post => pages.replace(reelsPage, {
                            "initialPosts": [post],
                            "initialId": post.id
                        })
            }
            ErrorState {
                anchors.top: parent.top
                anchors.topMargin: 48
                width: parent.width
                visible: postState.errorText.length > 0
                error: postState.errorText
                defaultTitle: "Postingan tidak dapat dimuat"
                canRetry: true
                onRetry: postState.load()
            }
            Flickable {
                anchors.fill: parent
                visible: postState.post !== null
                contentHeight: card.height
                clip: true

                // The card is made once the post has come: its bindings all read the post. (The
                // state's id is not the card's own "detail", which a binding inside would read.)
                Loader {
                    id: card

                    width: Math.min(parent.width, Theme.sizeColumnWidth)
                    x: (parent.width - width) / 2
                    active: postState.post !== null

                    sourceComponent: PostCard {
                        post: postState.post
                        sheets: sheetHost
                        detail: true
                        onRemoved: root.leave()
                    }
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                visible: postState.post === null && postState.errorText.length === 0
                running: visible
            }
        }
    }
    Component {
        id: profilePage

        ProfileScreen {
            userId: root.target.param
            sheets: sheetHost
            onBackRequested: root.leave()
            onReelOpened: (posts, id) => root.openReels(posts, id)
        }
    }
    Component {
        id: tagPage

        SocialPage {
            objectName: "hashtagScreen"
            title: "#" + root.target.param
            onBackRequested: root.leave()

            FeedList {
                anchors.fill: parent
                sheets: sheetHost
                hashtag: root.target.param
            }
        }
    }
    Component {
        id: savedPage

        SocialPage {
            title: "Koleksi tersimpan"
            onBackRequested: root.leave()

            PostGrid {
                anchors.fill: parent
                kind: "all"
                saved: true
                onReelOpened: (posts, id) => root.openReels(posts, id)
            }
        }
    }
    Component {
        id: moderationPage

        ModerationScreen {
            onBackRequested: root.leave()
        }
    }
}
