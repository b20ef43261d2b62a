pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Chat

// The Qt 6.4 linter resolves neither Layout attached types nor members of maps handed over
// from C++.
// qmllint disable

// One conversation ("/chat/<id>"): header or search bar, the waiting banner, the history drawn
// from the bottom up with its typing row, the jump button and the composer. Files dropped
// anywhere on it are sent here.
Rectangle {
    id: root

    // The router's description of this page: args "id", "focus", "q" and the opener's "extra".
    property var route: ({})

    objectName: "conversationScreen"
    color: screenState.look.background

    ConversationScreenState {
        id: screenState

        objectName: "conversationState"
        conversationId: root.route.args?.id ?? ""
        focusId: root.route.args?.focus ?? ""
        query: root.route.args?.q ?? ""
        initial: root.route.args?.extra ?? ({})
        // The person's own message: the list goes to it, above the typing row as a message that
        // arrives does, and stays with the newest while the row takes its height and an answer
        // comes in, until the reader scrolls away.
        onJumpRequested: {
            list.followNewest = true;
            list.showNewest();
        }
        onScrollRequested: row => list.positionViewAtIndex(row, ListView.Center)
        onMenuRequested: (id, reactions) => messageMenu.openFor(id, reactions)
        onImageViewRequested: (url, title, fileName, from) => root.built(imageViewer, "ImageViewer.qml").show(url, title, fileName, from)
        onVideoViewRequested: (url, title, fileName, localPath) => root.built(videoViewer, "viewers/VideoViewer.qml").show(url, title, fileName, localPath)
        // Both sheets follow the state; once built they show and hide by themselves.
        onChanged: {
            if (detailSheet.status === Loader.Null && screenState.detailSheet.kind !== undefined)
                root.built(detailSheet, "MessageDetailsSheet.qml");
            if (notificationSheet.status === Loader.Null && screenState.notificationSheet !== null) {
                notificationSheet.setSource("ConversationNotificationsSheet.qml", {
                    sheet: screenState.notificationSheet
                });
                notificationSheet.item.sheet = Qt.binding(() => screenState.notificationSheet);
                notificationSheet.item.dismissed.connect(() => screenState.closeNotifications());
            }
        }
    }
    // The sheets and viewers over the conversation are built the first time they are asked for,
    // then kept: most visits to a conversation open none of them.
    function built(loader: Loader, file: string): var {
        if (loader.status === Loader.Null)
            loader.setSource(file, {
                conv: screenState
            });
        return loader.item;
    }
    Component.onCompleted: screenState.start()
    // Seen again after another page stood over it.
    function shownAgain() {
        screenState.shownAgain();
    }

    Connections {
        target: Qt.application

        function onStateChanged() {
            screenState.setForeground(Qt.application.state === Qt.ApplicationActive);
        }
    }

    DesktopDropZone {
        anchors.fill: parent
        label: "Lepas untuk mengirim ke percakapan ini"
        onFiles: paths => screenState.sendDropped(paths)

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            ConversationHeader {
                objectName: "conversationHeader"
                Layout.fillWidth: true
                conv: screenState
            }
            // Messages that wait for the network.
            Rectangle {
                objectName: "queuedBanner"
                Layout.fillWidth: true
                visible: screenState.queuedBanner
                implicitHeight: banner.implicitHeight + Theme.spaceM
                color: VeltoColors.warnSoft

                RowLayout {
                    id: banner

                    anchors.fill: parent
                    anchors.leftMargin: Theme.spaceL
                    anchors.rightMargin: Theme.spaceL
                    spacing: Theme.spaceS

                    KitIcon {
                        glyph: Theme.iconCloudOff
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "Pesan menunggu koneksi dan akan dikirim otomatis."
                        wrapMode: Text.Wrap
                        color: VeltoColors.text
                    }
                    Label {
                        text: "Kirim ulang"
                        font.weight: Font.Bold
                        color: VeltoColors.text
                    }
                }
                TapHandler {
                    onTapped: screenState.flushOutbox()
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true

                // The chat's wallpaper fills the area behind the history, whatever the state.
                ChatWallpaper {
                    objectName: "conversationWallpaper"
                    anchors.fill: parent
                    wallpaper: screenState.look.wallpaper
                    wallpaperPath: screenState.look.wallpaperPath
                    dark: screenState.look.dark
                    background: screenState.look.background
                    Accessible.ignored: true
                }
                ConversationSkeleton {
                    anchors.fill: parent
                    visible: screenState.loading
                }
                SoftCard {
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2 * 24, 420)
                    visible: !screenState.loading && screenState.errorText.length > 0
                    ErrorState {
                        objectName: "conversationError"
                        width: parent.width
                        error: screenState.errorText
                        defaultTitle: "Gagal memuat percakapan"
                        canRetry: true
                        onRetry: screenState.retry()
                    }
                }
                ListView {
                    id: list

                    readonly property real fromNewest: list.contentHeight - list.height - (list.contentY - list.originY)

                    objectName: "messageList"
                    Accessible.role: Accessible.List
                    Accessible.name: "Riwayat pesan"
                    anchors.fill: parent
                    visible: !screenState.loading && screenState.errorText.length === 0 && (list.count > 0 || screenState.aiThinking)
                    verticalLayoutDirection: ListView.BottomToTop
                    model: screenState.messages
                    reuseItems: true
                    cacheBuffer: 600
                    // The margin the list was last laid out with.
                    property real shownMargin: Theme.spaceS

                    // The typing row stands in the space under the newest message.
                    bottomMargin: typingBubble.visible ? typingBubble.height + Theme.spaceS : Theme.spaceS
                    topMargin: Theme.spaceS
                    // A margin that grows does not move the view by itself: a list that showed
                    // its newest message keeps showing it above the typing row.
                    onBottomMarginChanged: {
                        const wasAtNewest = list.fromNewest <= 2 - list.shownMargin;
                        list.shownMargin = list.bottomMargin;
                        if (wasAtNewest)
                            list.showNewest();
                    }
                    function showNewest() {
                        list.contentY = list.originY + list.contentHeight - list.height + list.bottomMargin;
                    }
                    // Whether the newest message was in view when the next one arrived.
                    property bool newestShown: false
                    // A message that arrived while the newest was in view stays above the typing
                    // row while the list lays it out and it grows to its height; the list alone
                    // would leave it under the row. Given up once the reader scrolls away.
                    property bool followNewest: false

                    Connections {
                        target: list.model

                        function onRowsAboutToBeInserted(parent, first, last) {
                            list.newestShown = first === 0 && list.fromNewest <= 2 - list.shownMargin;
                        }
                        function onRowsInserted(parent, first, last) {
                            if (!list.newestShown)
                                return;
                            list.newestShown = false;
                            list.followNewest = true;
                            list.showNewest();
                        }
                    }
                    onContentHeightChanged: {
                        if (list.followNewest)
                            list.showNewest();
                    }
                    onOriginYChanged: {
                        if (list.followNewest)
                            list.showNewest();
                    }
                    ScrollBar.vertical: ScrollBar {}
                    // Whether the reader has scrolled away from the newest message. Asked once
                    // the list has laid out what moved it: a row that arrives first moves the
                    // view by its height, and only then does following it bring the view back.
                    function checkFollowing() {
                        if (list.followNewest && list.fromNewest > 60 - list.shownMargin)
                            list.followNewest = false;
                    }
                    onContentYChanged: {
                        if (list.followNewest)
                            Qt.callLater(list.checkFollowing);
                        if (list.contentY - list.originY < 300 && screenState.hasMore && !screenState.loadingMore)
                            screenState.loadMore();
                    }
                    delegate: MessageRow {
                        id: messageRow

                        width: list.width
                        conv: screenState
                        onMenuAskedAt: (id, at) => messageMenu.askAt(id, at)
                        // A row kept for reuse is only culled, which a screen reader does not
                        // see: it would still read the message the row last showed.
                        ListView.onPooled: {
                            messageRow.visible = false;
                            messageRow.settled = false;
                        }
                        ListView.onReused: {
                            messageRow.visible = true;
                            messageRow.enter();
                        }
                    }
                }
                // Who is typing, under the newest message.
                TypingBubble {
                    id: typingBubble

                    objectName: "typingRow"
                    visible: screenState.typingVisible && list.visible
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spaceL
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: Theme.spaceXs
                    label: screenState.typingLabel
                    color: screenState.look.bubbleOther
                    ink: screenState.look.muted
                }
                BusyIndicator {
                    anchors.top: parent.top
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: screenState.loadingMore
                    width: 18
                    height: 18
                    Accessible.name: "Memuat pesan lama"
                }
                // Empty conversation.
                SoftCard {
                    objectName: "emptyCard"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 2 * 24, 360)
                    innerPadding: Theme.spaceXl
                    tone: screenState.look.chip
                    visible: !screenState.loading && screenState.errorText.length === 0 && list.count === 0 && !screenState.aiThinking
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: Theme.spaceS
                        KitIcon {
                            objectName: "emptyPicture"
                            Layout.alignment: Qt.AlignHCenter
                            glyph: screenState.ai ? "auto_awesome" : "waving_hand"
                            size: 30
                            tone: screenState.ai ? screenState.look.rose : screenState.look.kraftDark
                            Accessible.ignored: true
                        }
                        Label {
                            objectName: "emptyTitle"
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: screenState.ai ? "Tanya apa saja ke Velto AI." : "Belum ada pesan. Sapa dulu!"
                            textFormat: Text.PlainText
                            font.weight: Font.DemiBold
                            color: screenState.look.text
                        }
                        Label {
                            objectName: "emptyNote"
                            Layout.fillWidth: true
                            visible: screenState.ai
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "Jawaban dapat menyertakan dokumen VelDrive yang relevan."
                            font: Theme.sans(12.5, Font.Normal, 0)
                            color: screenState.look.muted
                        }
                    }
                }
                KitRoundButton {
                    id: jumpButton

                    objectName: "jumpButton"
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spaceL
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: screenState.mentions.length > 0 ? 270 : 70
                    visible: list.visible && list.fromNewest > 600
                    Material.background: screenState.look.surface
                    Material.foreground: screenState.look.text
                    font.family: Theme.iconFamily
                    text: "keyboard_double_arrow_down"
                    ToolTip.visible: hovered
                    ToolTip.text: "Ke pesan terbaru"
                    Accessible.name: "Ke pesan terbaru"
                    onClicked: {
                        const from = list.contentY;
                        list.positionViewAtBeginning();
                        if (Motion.reduced)
                            return;
                        // Glides down from where the reader was instead of cutting.
                        jumpGlide.to = list.contentY;
                        list.contentY = from;
                        jumpGlide.from = from;
                        jumpGlide.restart();
                    }
                }
                NumberAnimation {
                    id: jumpGlide

                    target: list
                    property: "contentY"
                    duration: Motion.duration(300)
                    easing.type: Easing.OutCubic
                    // Rows built on the way can move the estimate: the end is settled for sure.
                    onFinished: list.positionViewAtBeginning()
                }
            }
            ConversationComposer {
                Layout.fillWidth: true
                conv: screenState
            }
        }
    }
    Loader {
        id: notificationSheet
    }
    Loader {
        id: detailSheet
    }
    MessageMenu {
        id: messageMenu

        conv: screenState
    }
    Loader {
        id: imageViewer
    }
    Loader {
        id: videoViewer
    }
}
