import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Social

// qmllint disable

// A person as the feed sees them: avatar, counts, name, position and bio, the buttons (compose
// on one's own profile, "Kirim pesan" on anybody else's) and their posts, reels and, on one's
// own, the saved posts.
Rectangle {
    id: root

    required property string userId
    required property var sheets
    property int tab: 0

    signal backRequested
    signal reelOpened(var posts, string id)

    objectName: "profileScreen"
    color: VeltoColors.paper
    Component.onCompleted: profile.load()

    SocialProfileState {
        id: profile

        userId: root.userId
        onToast: (text, bad) => VeltoOneAppState.showToast(text, bad)
        onOpenChat: location => VeltoOneAppState.router.push(location)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: profile.loading || profile.errorText.length > 0 ? "Profil" : profile.title
        canGoBack: true
        onBack: root.backRequested()
    }
    ErrorState {
        anchors.top: bar.bottom
        anchors.topMargin: 48
        width: parent.width
        visible: profile.errorText.length > 0
        error: profile.errorText
        defaultTitle: "Profil tidak dapat dimuat"
        canRetry: true
        onRetry: profile.load()
    }
    // While the profile loads: the shape of its header.
    Rectangle {
        objectName: "profileLoading"
        anchors.top: bar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Theme.sizeColumnWidth)
        height: placeholder.implicitHeight + 2 * Theme.spaceL
        visible: profile.loading
        color: VeltoColors.surface
        Accessible.role: Accessible.StaticText
        Accessible.name: "Memuat profil"

        Column {
            id: placeholder

            x: Theme.spaceL
            y: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            spacing: Theme.spaceM

            Row {
                width: parent.width
                spacing: Theme.spaceL

                Skeleton {
                    width: 80
                    height: 80
                    cornerRadius: 40
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 80 - Theme.spaceL
                    spacing: (width - 3 * 52) / 2

                    Repeater {
                        model: 3

                        Skeleton {
                            width: 52
                            height: 34
                        }
                    }
                }
            }
            Skeleton {
                width: 160
                height: 16
            }
            Skeleton {
                width: 220
                height: 12
            }
            Skeleton {
                width: parent.width
                height: 46
            }
        }
    }
    // The header scrolls away under the app bar; the tab bar then stays at the top and the
    // grid of the open tab scrolls on below it.
    Flickable {
        id: body

        objectName: "profileBody"
        readonly property real gridScroll: Math.max(0, body.contentY - header.height)
        readonly property var openGrid: [postsPage, reelsPage, savedPage][root.tab].item

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, Theme.sizeColumnWidth)
        visible: !profile.loading && profile.errorText.length === 0
        clip: true
        contentWidth: width
        contentHeight: header.height + tabs.height + Math.max(body.openGrid ? body.openGrid.contentExtent : 0, body.height - tabs.height)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
        }

        Rectangle {
            id: header

            width: body.width
            height: headerColumn.implicitHeight + Theme.spaceL
            color: VeltoColors.surface

            ColumnLayout {
                id: headerColumn

                width: parent.width
                spacing: Theme.spaceS
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: Theme.spaceL
                    spacing: Theme.spaceL

                    SocialAvatar {
                        objectName: "profileAvatar"
                        userId: profile.id
                        name: profile.name
                        hasAvatar: profile.hasAvatar
                        size: 80
                        viewable: true
                    }
                    // A positioner, not the layout: the counts are made anew with every load of the
                    // profile, and a Qt 6.4 layout moved while its Repeater replaces its items reads
                    // an item already being destroyed.
                    Row {
                        id: stats

                        Layout.fillWidth: true

                        Repeater {
                            model: [{
                                    "value": profile.posts,
                                    "label": "Postingan"
                                }, {
                                    "value": profile.reels,
                                    "label": "Reels"
                                }, {
                                    "value": profile.likes,
                                    "label": "Suka"
                                }]

                            ColumnLayout {
                                required property var modelData

                                width: stats.width / 3
                                spacing: 0
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.value + " " + modelData.label

                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.maximumWidth: stats.width / 3
                                    text: modelData.value
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.text
                                    font: Theme.sans(18, Font.Bold, 0)
                                }
                                Label {
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.maximumWidth: stats.width / 3
                                    text: modelData.label
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    color: VeltoColors.muted
                                    font: Theme.bodySmall
                                }
                            }
                        }
                    }
                }
                Label {
                    objectName: "profileName"
                    Layout.leftMargin: Theme.spaceL
                    text: profile.name
                    textFormat: Text.PlainText
                    color: VeltoColors.text
                    font: Theme.sans(Theme.titleMedium.pixelSize, Font.Bold, 0)
                    Accessible.role: Accessible.Heading
                }
                Label {
                    visible: profile.subtitle.length > 0
                    Layout.leftMargin: Theme.spaceL
                    text: profile.subtitle
                    textFormat: Text.PlainText
                    color: VeltoColors.muted
                    font: Theme.bodySmall
                }
                Label {
                    visible: profile.bio.length > 0
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    text: profile.bio
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: VeltoColors.text
                    font: Theme.bodyMedium
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.leftMargin: Theme.spaceL
                    Layout.rightMargin: Theme.spaceL
                    spacing: Theme.spaceS

                    KitButton {
                        visible: profile.me
                        Layout.fillWidth: true
                        text: "Postingan"
                        glyph: "add_a_photo"
                        fill: Theme.accent
                        ink: Theme.textOnAccent
                        onClicked: VeltoOneAppState.router.push("/social/new")
                    }
                    KitButton {
                        visible: profile.me
                        Layout.fillWidth: true
                        text: "Reels"
                        glyph: "slow_motion_video"
                        onClicked: VeltoOneAppState.router.push("/social/new?reel=1")
                    }
                    KitButton {
                        visible: !profile.me
                        Layout.fillWidth: true
                        text: "Kirim pesan"
                        glyph: "chat_bubble_outline"
                        onClicked: profile.message()
                    }
                }
            }
        }
        KitTabBar {
            id: tabs

            objectName: "profileTabs"
            y: Math.max(header.height, body.contentY)
            z: 2
            width: body.width
            currentIndex: root.tab
            onCurrentIndexChanged: {
                root.tab = tabs.currentIndex;
                body.returnToBounds();
            }
            background: Rectangle {
                color: VeltoColors.surface
            }

            Repeater {
                model: profile.me ? [["grid_on", "Postingan"], ["slow_motion_video", "Reels"], ["bookmark_border", "Tersimpan"]] : [["grid_on", "Postingan"], ["slow_motion_video", "Reels"]]

                KitTabButton {
                    required property var modelData

                    ToolTip.visible: hovered
                    ToolTip.text: modelData[1]
                    Accessible.name: modelData[1]
                    contentItem: KitIcon {
                        glyph: parent.modelData[0]
                    }
                }
            }
        }
        StackLayout {
            y: header.height + tabs.height + body.gridScroll
            width: body.width
            height: body.height - tabs.height
            currentIndex: root.tab

            Loader {
                id: postsPage

                active: profile.id.length > 0
                sourceComponent: PostGrid {
                    kind: "post"
                    userId: profile.id
                    scrolledBy: body.gridScroll
                    onReelOpened: (posts, id) => root.reelOpened(posts, id)
                }
            }
            Loader {
                id: reelsPage

                active: profile.id.length > 0 && (root.tab === 1 || item !== null)
                sourceComponent: PostGrid {
                    kind: "reel"
                    userId: profile.id
                    scrolledBy: body.gridScroll
                    onReelOpened: (posts, id) => root.reelOpened(posts, id)
                }
            }
            Loader {
                id: savedPage

                active: profile.me && (root.tab === 2 || item !== null)
                sourceComponent: PostGrid {
                    kind: "all"
                    saved: true
                    scrolledBy: body.gridScroll
                    onReelOpened: (posts, id) => root.reelOpened(posts, id)
                }
            }
        }
    }
}
