import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// The header is created by the list view's Loader, which a bound component refuses: it and the
// rows reach this file's objects by id.
// qmllint disable unqualified

// A letter list tab: search, status chips, the type and date filters, then the letters page by
// page.
CenterListView {
    id: root

    required property LetterListState tab
    required property bool incoming

    signal opened(string id)
    signal rangeRequested

    model: root.tab.list // qmllint disable
    pager: root.tab.list // qmllint disable
    // The line above ends the file's own disabling in this linter: it is renewed here.
    // qmllint disable unqualified
    rowGap: Theme.spaceSM
    emptyGlyph: root.incoming ? CenterUi.glyph("move_to_inbox") : CenterUi.glyph("outbox")
    emptyTitle: "Belum ada surat"
    emptyMessage: "Surat yang cocok dengan filter tampil di sini."
    onRefreshRequested: root.tab.reload()
    headerContent: Column {
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceS
        bottomPadding: Theme.spaceS

        SearchBox {
            width: parent.width
            hint: "Cari nomor, perihal, pihak"
            onChanged: query => root.tab.setSearch(query)
        }
        FilterChips {
            width: parent.width
            showAll: false
            options: root.tab.statusOptions
            value: root.tab.status
            onSelected: value => root.tab.setStatus(value)
        }
        RowLayout {
            width: parent.width
            spacing: Theme.spaceS

            LetterFilterChip {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                objectName: "typeFilter"
                glyph: CenterUi.glyph("category")
                text: root.tab.typeLabel
                chosen: root.tab.hasType
                onClicked: root.tab.pickType()
                onCleared: root.tab.clearType()
            }
            LetterFilterChip {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                objectName: "rangeFilter"
                glyph: CenterUi.glyph("date_range")
                text: root.tab.rangeLabel
                chosen: root.tab.hasRange
                onClicked: root.rangeRequested()
                onCleared: root.tab.clearRange()
            }
        }
    }

    delegate: Item {
        id: cell

        required property var row

        width: root.width
        height: card.implicitHeight

        LetterCard {
            id: card

            x: Theme.spaceL
            width: parent.width - 2 * Theme.spaceL
            letter: cell.row
            onTapped: root.opened(String(cell.row.id))
        }
    }
}
