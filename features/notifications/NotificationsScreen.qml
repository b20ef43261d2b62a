import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Notifications
import Velto.Widgets

// Delegates reach the screen's state by id.
// qmllint disable unqualified

// The user's notification history: filter chips, day groups in cards, swipe actions, deletion
// with undo; on wide windows the selected notification beside the list.
Rectangle {
    id: root

    required property var route
    readonly property var selectedTile: screen.selected
    readonly property var panel: screen.emptyPanel
    // The notification whose tile has the keyboard focus. The tiles are made anew on every change
    // of the centre (a read, a deletion, a page), and the new tile of that notification takes the
    // focus back, so that Enter or the menu key does not leave the keyboard at the window.
    property string keyboardTileId: ""

    color: VeltoColors.paper

    NotificationsScreenState {
        id: screen

        objectName: "notificationsState"
        wide: split.twoPanes
        onToast: (message, undoId) => toasts.show(message, false, undoId.length > 0 ? "Urungkan" : "", undoId.length > 0 ? () => screen.undoRemove(undoId) : null)
    }
    Component.onCompleted: screen.load()

    DesktopSplit {
        id: split

        anchors.fill: parent
        masterWidth: 420
        master: listSide
        detail: root.selectedTile.id !== undefined ? detail : null
        placeholderGlyph: "notifications_none"
        placeholderTitle: "Pilih notifikasi"
        placeholderMessage: "Isi lengkap tampil di sini."
    }
    NotificationDetail {
        id: detail

        visible: root.selectedTile.id !== undefined
        tile: root.selectedTile
        onOpenTile: id => screen.go(id)
        onDeleteTile: id => {
            screen.clearSelection();
            screen.remove(id);
        }
    }
    Item {
        id: listSide

        BigAppBar {
            id: bar

            objectName: "notificationsBar"
            width: parent.width
            title: "Notifikasi"
            // Without the sidebar nothing else leads away from the page.
            canGoBack: !SidebarScope.present
            onBack: VeltoOneAppState.back()

            KitToolButton {
                objectName: "markAllRead"
                visible: screen.unread > 0
                text: "Tandai dibaca"
                icon.source: ""
                font: Theme.textButton
                onClicked: screen.markAllRead()

                contentItem: Row {
                    spacing: Theme.spaceXs

                    KitIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Theme.iconDoneAll
                        size: Theme.sizeIconSmall
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Tandai dibaca"
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.textButton
                    }
                }
            }
            RoundIconButton {
                objectName: "openSettings"
                glyph: "tune"
                fill: Theme.transparent
                tooltip: "Pengaturan notifikasi"
                onClicked: screen.openSettings()
            }
        }
        ChipRow {
            id: chips

            objectName: "filterChips"
            anchors.top: bar.bottom
            width: parent.width
            model: screen.chips

            delegate: KitChip {
                id: chip

                required property string modelData
                required property int index
                // Whether the row shows the chip, its middle inside the row's view. The
                // accessibility tree knows no clipping: a chip scrolled out of the row stood in
                // it where the row's arrow and the page beside it were, and a press there met
                // no chip.
                readonly property bool inView: {
                    const view = chip.ListView.view;
                    const middle = chip.x + chip.width / 2;
                    return view === null || (middle >= view.contentX && middle <= view.contentX + view.width);
                }

                objectName: "chip_" + chip.index
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                Accessible.ignored: !chip.inView
                text: chip.modelData
                chosen: screen.filter === chip.index
                onClicked: screen.filter = chip.index
            }
        }
        PullToRefresh {
            target: list
            onTriggered: screen.load()
        }
        Flickable {
            id: list

            objectName: "notificationList"
            anchors.top: chips.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentHeight: body.implicitHeight + Theme.spaceXl
            clip: true
            // The next page is asked for while less than 400 px of the list lie below the
            // window: as the list scrolls, and also while it is too short to scroll at all (a
            // filter that keeps few entries of a page), where a wheel moves nothing and the
            // spinner below the last group would otherwise turn for ever. The centre refuses
            // a page while one is loading or when there is none.
            function pageNearEnd() {
                if (list.contentHeight - list.contentY - list.height < 400)
                    screen.loadMore();
            }

            boundsBehavior: Flickable.DragOverBounds
            onContentYChanged: list.pageNearEnd()
            onContentHeightChanged: Qt.callLater(list.pageNearEnd)
            onHeightChanged: Qt.callLater(list.pageNearEnd)

            Column {
                id: body

                x: Theme.spaceL
                width: list.width - 2 * Theme.spaceL
                spacing: Theme.spaceS

                SkeletonList {
                    visible: screen.view === "skeleton"
                    width: parent.width
                    rowCount: 6
                }
                ErrorState {
                    objectName: "notificationsError"
                    visible: screen.view === "error"
                    width: parent.width
                    error: screen.errorText
                    canRetry: true
                    onRetry: screen.load()
                }
                EmptyState {
                    objectName: "notificationsEmpty"
                    visible: screen.view === "empty"
                    width: parent.width
                    glyph: root.panel.glyph
                    title: root.panel.title
                    message: root.panel.message
                    tone: root.panel.ok ? VeltoColors.ok : VeltoColors.ink3
                    hasAction: root.panel.hasAction
                    actionLabel: "Lihat semua notifikasi"
                    actionGlyph: "notifications"
                    onAction: screen.filter = 0
                }
                Repeater {
                    model: screen.view === "list" ? screen.groups : []

                    delegate: Column {
                        id: group

                        required property var modelData

                        width: body.width
                        spacing: Theme.spaceS
                        topPadding: Theme.spaceS

                        Label {
                            text: group.modelData.header
                            textFormat: Text.PlainText
                            color: VeltoColors.muted
                            font: Theme.titleSmall
                            Accessible.role: Accessible.Heading
                        }
                        Entrance {
                            width: parent.width
                            index: group.modelData.index

                            SoftCard {
                                width: parent.width

                                Column {
                                    width: parent.width

                                    Repeater {
                                        id: tiles

                                        model: group.modelData.tiles

                                        delegate: NotificationTile {
                                            required property var modelData
                                            required property int index

                                            tile: modelData
                                            takesFocus: modelData.id === root.keyboardTileId
                                            topRadius: index === 0 ? Theme.radiusCard : 0
                                            bottomRadius: index === tiles.count - 1 ? Theme.radiusCard : 0
                                            onOpenTile: id => screen.open(id)
                                            onMarkTileRead: id => screen.markRead(id)
                                            onDeleteTile: id => screen.remove(id)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                BusyIndicator {
                    visible: screen.view === "list" && screen.hasMore
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 24
                    height: 24
                }
            }
        }
    }
    ToastHost {
        id: toasts
    }
    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    // A page that changes nothing of the list's height (none of its entries pass the filter)
    // is followed by the next one.
    Connections {
        target: screen

        function onChanged() {
            Qt.callLater(list.pageNearEnd);
        }
    }
    Connections {
        target: root.Window.window

        function onActiveFocusItemChanged() {
            const item = root.Window.activeFocusItem;
            if (item === null)
                return;
            // A tile that is made anew hands the focus up to the page: it comes back to the new
            // tile, so that is no move of the person's.
            for (let below = list; below !== null; below = below.parent) {
                if (below === item)
                    return;
            }
            root.keyboardTileId = item.notificationId !== undefined ? item.notificationId : "";
        }
    }
    // qmllint enable
}
