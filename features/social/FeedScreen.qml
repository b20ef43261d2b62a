import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat
import Velto.Social

// qmllint disable

// "Komunitas": the feed, the reels and the explore grid in three tabs, the create actions and
// the menu that leads to the saved posts and, for administrators, to the moderation queue.
Rectangle {
    id: root

    required property var sheets
    property int tab: 0
    readonly property bool reels: root.tab === 1

    signal backRequested
    signal reelOpened(var posts, string id)

    objectName: "feedScreen"
    color: root.reels ? Theme.nearBlack : VeltoColors.paper
    Component.onCompleted: home.open()

    SocialHomeState {
        id: home
    }

    BigAppBar {
        id: bar

        z: 2
        width: parent.width
        title: "Komunitas"
        canGoBack: true
        // Over the reels the bar is see-through, its title and icons white.
        fill: root.reels ? Theme.transparent : VeltoColors.paper
        titleShadow: root.reels
        ink: root.reels ? Theme.textOnDark : VeltoColors.text
        onBack: root.backRequested()

        RoundIconButton {
            objectName: "createPost"
            glyph: "add_box"
            tooltip: "Buat"
            fill: Theme.transparent
            ink: bar.ink
            onClicked: VeltoOneAppState.router.push("/social/new")
        }
        RoundIconButton {
            glyph: "account_circle"
            tooltip: "Profil saya"
            fill: Theme.transparent
            ink: bar.ink
            onClicked: VeltoOneAppState.router.push("/social/u/me")
        }
        RoundIconButton {
            objectName: "feedMenu"
            glyph: "more_vert"
            tooltip: "Menu lainnya"
            fill: Theme.transparent
            ink: bar.ink
            onClicked: {
                const items = [{
                        "key": "reel",
                        "label": "Buat Reels",
                        "glyph": "video_call",
                        "bad": false
                    }, {
                        "key": "saved",
                        "label": "Koleksi tersimpan",
                        "glyph": "bookmarks",
                        "bad": false
                    }];
                if (home.admin)
                    items.push({
                            "key": "moderation",
                            "label": "Moderasi (admin)",
                            "glyph": "shield",
                            "bad": false
                        });
                menu.items = items;
                menu.open();
            }
        }
    }
    OptionsSheet {
        id: menu

        objectName: "feedMenuSheet"
        onFinished: key => {
            if (key === "reel")
                VeltoOneAppState.router.push("/social/new?reel=1");
            else if (key === "saved")
                VeltoOneAppState.router.push("/social/saved");
            else if (key === "moderation")
                VeltoOneAppState.router.push("/social/moderation");
        }
    }
    KitTabBar {
        id: tabs

        objectName: "feedTabs"
        z: 2
        anchors.top: bar.bottom
        width: parent.width
        currentIndex: root.tab
        onCurrentIndexChanged: root.tab = tabs.currentIndex
        background: Rectangle {
            color: root.reels ? Theme.transparent : VeltoColors.surface
        }

        Repeater {
            model: ["Feed", "Reels", "Jelajah"]

            KitTabButton {
                id: tab

                required property string modelData
                required property int index

                objectName: "feedTab_" + tab.modelData
                text: tab.modelData
                Material.accent: Theme.accent
                // Over the reels the labels are white, the others at 60 %; elsewhere the kit's.
                contentItem: Text {
                    objectName: "feedTabLabel"
                    text: tab.text
                    textFormat: Text.PlainText
                    font: tab.font
                    color: root.reels ? (tab.checked ? Theme.textOnDark : Theme.textOnDarkFaint) : (tab.checked ? VeltoColors.text : VeltoColors.muted)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
            }
        }
    }
    // Over the reels the body reaches behind the see-through bar and its tabs.
    StackLayout {
        anchors.top: root.reels ? parent.top : tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        currentIndex: root.tab

        FeedList {
            id: feedList

            sheets: root.sheets
            // The story rings ride above the first post and scroll away with the feed, so the
            // posts keep the window once a person starts reading.
            header: Component {
                Rectangle {
                    objectName: "feedStoryBand"
                    width: feedList.width
                    height: feedStrip.implicitHeight + Theme.spaceS
                    color: VeltoColors.surface

                    StatusStrip {
                        id: feedStrip

                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        height: feedStrip.implicitHeight
                    }
                }
            }
        }
        Loader {
            active: root.tab === 1 || item !== null
            sourceComponent: ReelsView {
                sheets: root.sheets
                active: root.tab === 1
                topInset: tabs.y + tabs.height
            }
        }
        Loader {
            active: root.tab === 2 || item !== null
            sourceComponent: ExploreTab {
                sheets: root.sheets
                onReelOpened: (posts, id) => root.reelOpened(posts, id)
            }
        }
    }
    KitRoundButton {
        id: createPostFab

        objectName: "createPostFab"
        visible: root.tab === 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.spaceXl
        width: 56
        height: 56
        Material.background: Theme.accent
        ToolTip.visible: hovered
        ToolTip.text: "Buat postingan"
        Accessible.name: "Buat postingan"
        onClicked: VeltoOneAppState.router.push("/social/new")
        contentItem: KitIcon {
            glyph: "add_a_photo"
            tone: Theme.textOnDark
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
