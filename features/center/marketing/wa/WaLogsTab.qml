import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Wa
import Velto.Core
import Velto.Widgets

// The list's header and rows are created by its Loaders, which a bound component refuses: they
// reach the tab's objects by id.
// qmllint disable unqualified

// The log tab: the totals as they were when the tab opened, the search and the filters by status
// and trigger over the messages; a message opens its whole text.
Item {
    id: root

    WaLogsTabState {
        id: logs

        objectName: "waLogsState"
    }
    CenterListView {
        id: list

        objectName: "waLogsList"
        anchors.fill: parent
        pager: logs.list
        model: logs.list
        rowGap: Theme.spaceSM
        emptyGlyph: "chat"
        emptyTitle: "Belum ada log"
        emptyMessage: "Riwayat pesan WhatsApp yang dikirim tampil di sini."
        onRefreshRequested: logs.refresh()

        headerContent: Column {
            spacing: Theme.spaceM

            KpiGrid {
                objectName: "waLogTotals"
                visible: logs.tiles.length > 0
                width: parent.width
                tiles: logs.tiles
            }
            SearchBox {
                width: parent.width
                hint: "Cari nomor, nama, isi"
                onChanged: query => logs.setSearch(query)
            }
            FilterChips {
                objectName: "waStatusChips"
                width: parent.width
                options: logs.statusOptions
                value: logs.status
                onSelected: value => logs.setStatus(value)
            }
            FilterChips {
                objectName: "waTriggerChips"
                width: parent.width
                allLabel: "Semua pemicu"
                options: logs.triggerOptions
                value: logs.trigger
                onSelected: value => logs.setTrigger(value)
            }
        }
        delegate: Item {
            id: cell

            required property var row
            readonly property var entry: logs.row(cell.row)

            width: list.width
            height: card.implicitHeight + Theme.spaceSM

            RowCard {
                id: card

                x: Theme.spaceL
                width: parent.width - 2 * Theme.spaceL
                tappable: true
                icon: "chat"
                color: CenterUi.statusColor(cell.entry.status)
                title: cell.entry.title
                subtitle: cell.entry.subtitle
                meta: cell.entry.meta
                badge: CenterUi.statusLabel(cell.entry.status)
                badgeColor: CenterUi.statusColor(cell.entry.status)
                onTapped: {
                    message.title = cell.entry.title;
                    message.text = cell.entry.body;
                    message.open();
                }
            }
        }
    }
    // A page's rows are placed in the list as soon as they arrive rather than while the next
    // frame is prepared: placed there, moving the list's end asked for one more frame.
    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: logs.list

        function onRowsInserted() {
            Qt.callLater(list.forceLayout);
        }
    }
    // qmllint enable
    WaTextDialog {
        id: message

        objectName: "waLogMessage"
        parent: Overlay.overlay
    }
}
