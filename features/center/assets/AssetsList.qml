import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Assets
import Velto.Core
import Velto.Widgets

// The list view creates its header from the component below, outside this file's context, so the
// header reaches the list by id.
// qmllint disable unqualified

// The inventory's list tab: the search, the status chips, the three drop-down chips and the asset
// rows; a long press selects a row.
CenterListView {
    id: root

    required property AssetsScreenState assets

    signal pickLocation
    signal pickChip(string key)

    objectName: "assetsList"
    pager: root.assets.list
    model: root.assets.list
    rowGap: Theme.spaceSM
    emptyGlyph: CenterUi.glyph("inventory_2")
    emptyTitle: "Aset tidak ditemukan"
    emptyMessage: "Ubah filter atau tambah aset baru."
    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
    onRefreshRequested: root.assets.refresh()

    headerContent: Column {
        spacing: Theme.spaceS

        SearchBox {
            objectName: "assetsSearch"
            width: parent.width
            hint: "Cari nama, kode, nomor seri"
            onChanged: query => root.assets.setSearch(query)
        }
        FilterChips {
            objectName: "assetsStatus"
            width: parent.width
            allLabel: "Semua status"
            options: root.assets.statusOptions
            value: root.assets.status
            onSelected: value => root.assets.setStatus(value)
        }
        Flickable {
            width: parent.width
            height: dropRow.implicitHeight
            contentWidth: dropRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Row {
                id: dropRow

                spacing: Theme.spaceS

                Repeater {
                    model: root.assets.dropChips

                    KitChip {
                        id: chip

                        required property var modelData

                        objectName: "assetsChip_" + chip.modelData.key
                        text: chip.modelData.text
                        trailingGlyph: "arrow_drop_down"
                        chosen: chip.modelData.active
                        onClicked: chip.modelData.key === "location" ? root.pickLocation() : root.pickChip(chip.modelData.key)
                    }
                }
            }
        }
        Label {
            width: parent.width
            text: "Tahan kartu untuk memilih beberapa aset lalu cetak label."
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            color: VeltoColors.muted
            font: Theme.captionRegular
        }
    }
    delegate: Item {
        id: cell

        required property var row
        required property int index
        readonly property var card: root.assets.card(cell.row)
        // From the notified selection, not from card(): a function's result is not re-read when
        // the selection changes.
        readonly property bool selected: root.assets.selection.indexOf(cell.card.id) >= 0

        width: root.width
        height: rowCard.implicitHeight + Theme.spaceSM

        RowCard {
            id: rowCard

            objectName: "asset_" + cell.card.code
            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            icon: cell.selected ? "check" : cell.card.icon
            color: cell.selected ? VeltoColors.info : VeltoColors.kraftDark
            title: cell.card.name
            subtitle: cell.card.subtitle
            meta: cell.card.meta
            badge: CenterUi.statusLabel(cell.card.status)
            badgeColor: CenterUi.statusColor(cell.card.status)
            highlighted: cell.selected
            tappable: true
            longPressable: true
            accessibleLabel: cell.selected ? "Dipilih, " + cell.card.name : cell.card.name
            onTapped: root.assets.tap(cell.row)
            onLongPressed: root.assets.toggle(cell.card.id)
        }
    }
}
