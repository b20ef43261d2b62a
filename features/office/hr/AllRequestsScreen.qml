import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Office.Hr
import Velto.Widgets

// Qt 6.4's linter does not resolve every type, role and delegate property used here.
// qmllint disable

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// Every employee's leave and administrative requests, filtered by status and kind.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Semua pengajuan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: pageRoot

            color: VeltoColors.paper
            // Back from a request's detail: the list starts over so a decision shows at once.
            onVisibleChanged: {
                if (pageRoot.visible)
                    requests.returned();
            }

            AllRequestsState {
                id: requests

                objectName: "allRequestsState"
                Component.onCompleted: {
                    requests.status = root.route.args?.status ?? "";
                    requests.open();
                }
            }
            BigAppBar {
                id: bar

                objectName: "allRequestsBar"
                width: parent.width
                title: "Semua pengajuan"
                canGoBack: true
                onBack: CenterUi.back()
            }
            CenterListView {
                id: listView

                objectName: "allRequestsList"
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                pager: requests.list
                model: requests.list
                emptyGlyph: "inbox"
                emptyTitle: "Tidak ada pengajuan"
                emptyMessage: "Ubah filter untuk melihat pengajuan lain."
                headerContent: Column {
                    spacing: Theme.spaceS

                    FilterChips {
                        objectName: "statusChips"
                        width: parent.width
                        showAll: false
                        options: requests.statuses
                        value: requests.status
                        onSelected: value => requests.chooseStatus(value)
                    }
                    FilterChips {
                        objectName: "kindChips"
                        width: parent.width
                        showAll: false
                        options: requests.kinds
                        value: requests.kind
                        onSelected: value => requests.chooseKind(value)
                    }
                }

                delegate: Item {
                    id: cell

                    required property var row
                    required property int index
                    readonly property var card: requests.tile(cell.row)

                    width: listView.width
                    height: rowCard.implicitHeight + Theme.spaceSM

                    RowCard {
                        id: rowCard

                        objectName: "request_" + cell.index
                        x: Theme.spaceL
                        width: parent.width - 2 * Theme.spaceL
                        icon: cell.card.icon
                        color: CenterUi.tone(cell.card.tone)
                        title: cell.card.title
                        subtitle: cell.card.subtitle
                        meta: cell.card.meta
                        badge: cell.card.statusLabel
                        badgeColor: CenterUi.tone(cell.card.statusTone)
                        tappable: true
                        onTapped: requests.openRequest(cell.card.id)
                    }
                }
            }
        }
    }
}
