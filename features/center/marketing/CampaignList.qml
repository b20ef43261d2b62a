import QtQuick
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The header and the rows are made by the kit list view, which a bound component refuses: they
// reach the list by id.
// qmllint disable unqualified

// The campaigns as a paged list, searched and filtered by status and channel.
CenterListView {
    id: root

    required property CampaignsScreenState campaigns

    signal campaignOpened(string id)

    objectName: "campaignList"
    pager: root.campaigns.list
    model: root.campaigns.list
    rowGap: Theme.spaceSM
    emptyGlyph: CenterUi.glyph("campaign")
    emptyTitle: "Belum ada kampanye"
    emptyMessage: "Kampanye yang cocok dengan filter tampil di sini."
    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
    onRefreshRequested: root.campaigns.reload()

    headerContent: Column {
        spacing: Theme.spaceS

        SearchBox {
            width: parent.width
            hint: "Cari kampanye"
            onChanged: query => root.campaigns.setSearch(query)
        }
        FilterChips {
            width: parent.width
            allLabel: "Semua status"
            options: root.campaigns.statusOptions
            value: root.campaigns.status
            onSelected: value => root.campaigns.setStatus(value)
        }
        FilterChips {
            width: parent.width
            allLabel: "Semua kanal"
            options: root.campaigns.channelOptions
            value: root.campaigns.channel
            onSelected: value => root.campaigns.setChannel(value)
        }
    }
    delegate: Item {
        id: cell

        required property var row
        readonly property var campaign: root.campaigns.row(cell.row)

        width: root.width
        height: card.implicitHeight + Theme.spaceSM

        RowCard {
            id: card

            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            tappable: true
            icon: "campaign"
            color: cell.campaign.color
            title: cell.campaign.title
            subtitle: cell.campaign.subtitle
            meta: cell.campaign.meta
            badge: cell.campaign.statusLabel
            badgeColor: CenterUi.statusColor(cell.campaign.status)
            onTapped: root.campaignOpened(cell.campaign.id)
        }
    }
}
