import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The Center's notifications with a read filter: opening one marks it read and opens its
// record; "Baca semua" marks every one read.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Notifikasi Center"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

            Rectangle {
                color: VeltoColors.paper

                CenterNotificationsState {
                    id: notifications

                    objectName: "notificationsState"
                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                    onPageRequested: screen => pages.push(CenterUi.viewFor(screen), {
                            "route": {
                                "screen": screen
                            }
                        })
                }
                BigAppBar {
                    id: bar

                    objectName: "notificationsBar"
                    width: parent.width
                    title: "Notifikasi Center"
                    canGoBack: true
                    onBack: CenterUi.back()

                    ToolButton {
                        objectName: "readAll"
                        text: "Baca semua"
                        font.capitalization: Font.MixedCase
                        onClicked: notifications.readAll()
                    }
                }
                StackView {
                    id: pages

                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    initialItem: listView
                }
                ListView {
                    id: listView

                    objectName: "notificationList"
                    model: notifications.list
                    spacing: 0
                    clip: true
                    boundsBehavior: Flickable.DragOverBounds
                    onContentYChanged: notifications.list.scrolled(listView.contentY - listView.originY, listView.contentHeight - listView.height)
                    onDragEnded: {
                        if (listView.contentY - listView.originY < -64)
                            notifications.list.retry();
                    }

                    header: Column {
                        width: listView.width
                        topPadding: Theme.spaceS
                        bottomPadding: Theme.spaceS

                        Flow {
                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            spacing: Theme.spaceS

                            Repeater {
                                model: notifications.filters

                                Button {
                                    id: chip

                                    required property var modelData

                                    objectName: "filter_" + chip.modelData.value
                                    text: chip.modelData.label
                                    checkable: true
                                    checked: notifications.filter === chip.modelData.value
                                    highlighted: chip.checked
                                    flat: !chip.checked
                                    font.weight: Font.DemiBold
                                    font.capitalization: Font.MixedCase
                                    onClicked: notifications.filter = chip.modelData.value
                                }
                            }
                        }
                        Item {
                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            height: placeholder.implicitHeight
                            visible: notifications.list.placeholder.length > 0

                            Column {
                                id: placeholder

                                width: parent.width

                                CenterErrorView {
                                    visible: notifications.list.placeholder === "error"
                                    width: parent.width
                                    failure: notifications.list.failure
                                    canRetry: true
                                    onRetry: notifications.list.retry()
                                }
                                SkeletonList {
                                    visible: notifications.list.placeholder === "skeleton"
                                    width: parent.width
                                }
                                EmptyNote {
                                    objectName: "notificationsEmpty"
                                    visible: notifications.list.placeholder === "empty"
                                    width: parent.width
                                    glyph: CenterUi.glyph("notifications_off")
                                    title: "Tidak ada notifikasi"
                                    message: "Pemberitahuan dari Velto Center akan tampil di sini."
                                }
                            }
                        }
                    }
                    delegate: Item {
                        id: cell

                        required property var row
                        required property int index
                        readonly property var card: notifications.card(cell.row)

                        width: listView.width
                        height: rowCard.implicitHeight + Theme.spaceSM

                        RowCard {
                            id: rowCard

                            objectName: "notification_" + cell.index
                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            icon: cell.card.icon
                            color: cell.card.unread ? CenterUi.tone("accent") : VeltoColors.muted
                            title: cell.card.title
                            subtitle: cell.card.subtitle
                            meta: cell.card.meta
                            badge: ""
                            tappable: true
                            onTapped: notifications.open(cell.index)
                        }
                        Rectangle {
                            visible: cell.card.unread
                            anchors.right: rowCard.right
                            anchors.top: rowCard.top
                            anchors.margins: Theme.spaceML
                            width: Theme.sizeDot
                            height: Theme.sizeDot
                            radius: width / 2
                            color: CenterUi.tone("accent")
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "Belum dibaca"
                        }
                    }
                    footer: Item {
                        width: listView.width
                        height: footerColumn.implicitHeight + Theme.spaceXxl

                        Column {
                            id: footerColumn

                            x: Theme.spaceL
                            y: Theme.spaceS
                            width: parent.width - 2 * Theme.spaceL

                            BusyIndicator {
                                visible: notifications.list.footer === "spinner"
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: Theme.sizeSpinnerSmall
                                height: Theme.sizeSpinnerSmall
                            }
                            ErrorNote {
                                visible: notifications.list.footer === "error"
                                width: parent.width
                                error: notifications.list.footerError
                                canRetry: true
                                onRetry: notifications.list.retryMore()
                            }
                            Label {
                                objectName: "notificationsCount"
                                visible: notifications.list.footer === "count"
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: notifications.list.footerText
                                textFormat: Text.PlainText
                                font: Theme.captionRegular
                                color: VeltoColors.muted
                            }
                        }
                    }
                }
                ToastHost {
                    id: toasts
                }
            }
    }
}
