import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The header and the rows are made by the kit list view, which a bound component refuses: they
// reach the list by id.
// qmllint disable unqualified

// The leads as a paged list, searched and filtered by stage and source.
CenterListView {
    id: root

    required property LeadsScreenState leads

    signal leadOpened(string id)

    objectName: "leadList"
    pager: root.leads.list
    model: root.leads.list
    rowGap: Theme.spaceSM
    emptyGlyph: CenterUi.glyph("filter_alt")
    emptyTitle: "Belum ada lead"
    emptyMessage: "Lead yang cocok dengan filter tampil di sini."
    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
    onRefreshRequested: root.leads.reload()

    headerContent: Column {
        spacing: Theme.spaceS

        SearchBox {
            objectName: "leadSearch"
            width: parent.width
            hint: "Cari nama, perusahaan, kontak"
            onChanged: query => root.leads.setSearch(query)
        }
        FilterChips {
            objectName: "leadStageChips"
            width: parent.width
            allLabel: "Semua tahap"
            options: root.leads.stageOptions
            value: root.leads.stage
            onSelected: value => root.leads.setStage(value)
        }
        FilterChips {
            objectName: "leadSourceChips"
            width: parent.width
            allLabel: "Semua sumber"
            options: root.leads.sourceOptions
            value: root.leads.source
            onSelected: value => root.leads.setSource(value)
        }
    }
    delegate: Item {
        id: cell

        required property var row
        readonly property var lead: root.leads.row(cell.row)

        width: root.width
        height: card.implicitHeight + Theme.spaceSM

        SoftCard {
            id: card

            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            innerPadding: Theme.spaceML
            tappable: true
            accessibleLabel: cell.lead.title
            onTapped: root.leadOpened(cell.lead.id)

            RowLayout {
                width: card.availableWidth
                spacing: Theme.spaceM

                AvatarCircle {
                    Layout.alignment: Qt.AlignTop // qmllint disable
                    size: Theme.sizeRowIcon
                    initials: cell.lead.initials
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceXxs

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Theme.spaceS

                        Label {
                            Layout.fillWidth: true
                            text: cell.lead.title
                            textFormat: Text.PlainText
                            font: Theme.listTitle
                            color: VeltoColors.text
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                        Badge2 {
                            text: cell.lead.badge
                            tone: cell.lead.badgeColor
                        }
                    }
                    Label {
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: cell.lead.subtitle
                        textFormat: Text.PlainText
                        font: Theme.bodySmall
                        color: VeltoColors.ink3
                        elide: Text.ElideRight
                    }
                    Label {
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: cell.lead.meta
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        color: VeltoColors.muted
                        elide: Text.ElideRight
                    }
                }
                Label {
                    visible: text.length > 0
                    text: cell.lead.trailing
                    textFormat: Text.PlainText
                    font: Theme.badgeLabel
                    color: VeltoColors.text
                }
            }
        }
    }
}
