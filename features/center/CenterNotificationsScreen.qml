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
                    onPageRequested: (screen, id) => pages.push(CenterUi.viewFor(screen), {
                            "route": {
                                "screen": screen,
                                "args": {
                                    "id": id
                                }
                            }
                        })
                }
                // The list page and the records opened from it share one stack: a record
                // replaces the whole page, its own bar in place of this one.
                StackView {
                    id: pages

                    anchors.fill: parent
                    initialItem: listPage
                }
                Item {
                    id: listPage

                    BigAppBar {
                        id: bar

                        objectName: "notificationsBar"
                        width: parent.width
                        title: "Notifikasi Center"
                        canGoBack: true
                        onBack: CenterUi.back()

                        TextLinkButton {
                            objectName: "readAll"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Baca semua"
                            onClicked: notifications.readAll()
                        }
                    }
                    CenterListView {
                        id: listView

                        anchors.top: bar.bottom
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        objectName: "notificationList"
                        pager: notifications.list
                        model: notifications.list
                        emptyGlyph: CenterUi.glyph("notifications_off")
                        emptyTitle: "Tidak ada notifikasi"
                        emptyMessage: "Pemberitahuan dari Velto Center akan tampil di sini."
                        headerContent: FilterChips {
                            objectName: "notificationFilters"
                            showAll: false
                            options: notifications.filters
                            value: notifications.filter
                            onSelected: value => notifications.filter = value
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
                                titleDot: cell.card.unread ? "Belum dibaca" : ""
                                tappable: true
                                onTapped: notifications.open(cell.index)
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
