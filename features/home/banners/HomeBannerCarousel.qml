import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Home.Banners
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The banners of the home screen: a pager of banner pages that moves on every 6 seconds, its
// dots, the "Kelola" pill for banner managers and, when there is none yet, an invitation to add
// one. Takes no space while loading fails or when there is nothing to show.
Item {
    id: root

    readonly property bool hasContent: carousel.phase === "loading" || (carousel.phase === "data" && (carousel.pages.length > 0 || carousel.canManage))
    // Forwarded to the screen's toast host by the home screen.
    signal toast(string message)

    implicitHeight: root.hasContent ? Theme.spaceML + column.implicitHeight : 0
    visible: root.hasContent

    HomeBannerCarouselState {
        id: carousel

        objectName: "bannerCarouselState"
        shown: root.visible
        window: root.Window.window
        onToast: message => root.toast(message)
    }
    Component.onCompleted: carousel.load()

    // Brings the pager to the current page, sliding there or at once; a swipe in progress has the
    // page already.
    function showPage(animated: bool) {
        if (pager.moving)
            return;
        const to = pager.originX + carousel.currentIndex * pager.width;
        slide.stop();
        if (animated && pager.contentX !== to) {
            slide.from = pager.contentX;
            slide.to = to;
            slide.start();
        } else {
            pager.contentX = to;
        }
    }

    // Loads the banners again (the home screen's pull-to-refresh and return to the foreground).
    function reload() {
        carousel.load();
    }

    Column {
        id: column

        y: Theme.spaceML
        width: root.width
        spacing: Theme.spaceS

        Skeleton {
            visible: carousel.phase === "loading"
            width: parent.width
            height: parent.width / 2.3
            cornerRadius: 22
        }
        SoftCard {
            objectName: "bannerInvite"
            visible: carousel.phase === "data" && carousel.pages.length === 0 && carousel.canManage
            width: parent.width
            innerPadding: Theme.spaceL
            tappable: true
            accessibleLabel: "Belum ada banner Beranda. Tambahkan untuk pengumuman visual per audiens."
            onTapped: carousel.manage()

            Row {
                width: parent.width
                spacing: Theme.spaceM

                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "view_carousel"
                    tone: VeltoColors.kraftDark
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * Theme.sizeIcon - 2 * Theme.spaceM
                    text: "Belum ada banner Beranda. Tambahkan untuk pengumuman visual per audiens."
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium
                    color: VeltoColors.text
                }
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Theme.iconAdd
                    tone: VeltoColors.muted
                }
            }
        }
        Item {
            visible: carousel.phase === "data" && carousel.pages.length > 0
            width: parent.width
            height: visible ? parent.width / 2.3 : 0

            Rectangle {
                id: mask

                anchors.fill: parent
                radius: 22
                color: Theme.transparent
                clip: true

                // The automatic move is a 450 ms ease-out-cubic slide of the view; a swipe snaps
                // to a page and sets the current index as it passes a page's middle. The pages
                // are drawn as they are, not cached as layers: a layer is a translucent picture,
                // which a software rasteriser blends over the page on every frame of a move,
                // dearer than the opaque gradient and the few texts it would stand for.
                ListView {
                    id: pager

                    // The page the view is at, or is sliding to.
                    readonly property int pageAt: pager.width > 0 ? Math.round((pager.contentX - pager.originX) / pager.width) : 0

                    objectName: "bannerPager"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    snapMode: ListView.SnapOneItem
                    boundsBehavior: Flickable.StopAtBounds
                    // The arrow keys move a page as the timer does, with the same slide.
                    keyNavigationEnabled: false
                    Keys.onLeftPressed: carousel.currentIndex = Math.max(0, carousel.currentIndex - 1)
                    Keys.onRightPressed: carousel.currentIndex = Math.min(pager.count - 1, carousel.currentIndex + 1)
                    // Every page is kept, so that a move creates none.
                    cacheBuffer: Math.max(0, pager.width * (pager.count - 1))
                    clip: true
                    model: carousel.pages
                    onPageAtChanged: if (pager.moving && !slide.running)
                        carousel.currentIndex = pager.pageAt
                    onMovementStarted: slide.stop()
                    onMovementEnded: carousel.currentIndex = pager.pageAt
                    // A new list of banners puts the view back at its start; the page stays (a
                    // slide under way goes on setting the position itself).
                    onModelChanged: Qt.callLater(() => {
                        if (!slide.running)
                            root.showPage(false);
                    })
                    onCountChanged: root.showPage(false)
                    onWidthChanged: root.showPage(false)

                    delegate: BannerPage {
                        width: pager.width
                        height: pager.height
                        onOpen: link => carousel.openLink(link)
                    }
                }
                NumberAnimation {
                    id: slide

                    target: pager
                    property: "contentX"
                    duration: 450
                    easing.type: Easing.OutCubic
                }
                Connections {
                    target: carousel

                    function onCurrentIndexChanged() {
                        root.showPage(!Motion.reduced);
                    }
                }
                CornerCover {
                    objectName: "bannerCorners"
                    cornerRadius: mask.radius
                }
            }
            AbstractButton {
                objectName: "bannerManage"
                visible: carousel.canManage
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: Theme.spaceSM
                implicitHeight: manageRow.implicitHeight + Theme.spaceXs * 2
                implicitWidth: manageRow.implicitWidth + Theme.spaceSM * 2
                Accessible.role: Accessible.Button
                Accessible.name: "Kelola"
                onClicked: carousel.manage()

                background: Rectangle {
                    radius: Theme.radiusPill
                    color: Theme.bannerManageFill
                }
                contentItem: Row {
                    id: manageRow

                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Theme.iconSettings
                        size: 14
                        tone: Theme.bannerInk
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Kelola"
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: Theme.bannerInk
                    }
                }
            }
        }
        Row {
            objectName: "bannerDots"
            visible: carousel.phase === "data" && carousel.pages.length >= 2
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 3

            Repeater {
                model: carousel.pages.length

                delegate: Rectangle {
                    required property int index

                    width: index === carousel.currentIndex ? 18 : 6
                    height: 6
                    radius: 3
                    color: index === carousel.currentIndex ? VeltoColors.text : VeltoColors.line

                    Behavior on width  {
                        NumberAnimation {
                            duration: Theme.motionNormal
                            easing.type: Easing.OutCubic
                        }
                    }
                }
            }
        }
    }
}
