import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights
import Velto.Office

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// One list tab of the compliance screen: its header (figures or the review note), the search
// and category filters, and the items of that status page by page.
CenterListView {
    id: root

    required property ComplianceScreenState screen
    required property string tab
    readonly property bool selectable: root.tab === "review" && root.screen.manage

    signal openItem(string id)

    objectName: "complianceList_" + root.tab
    model: root.tab === "review" ? root.screen.reviewList : root.tab === "active" ? root.screen.activeList : root.tab === "all" ? root.screen.allList : null
    pager: root.model
    rowGap: Theme.spaceSM
    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
    emptyGlyph: root.tab === "review" ? "fact_check" : root.tab === "active" ? "event_available" : Theme.iconInbox
    emptyTitle: root.tab === "review" ? "Tidak ada yang perlu ditinjau" : root.tab === "active" ? "Belum ada pengingat aktif" : "Belum ada data"
    emptyMessage: root.tab === "review" ? "Hasil pemindaian pustaka yang perlu dicek akan muncul di sini." : root.tab === "active" ? "Kontrak, termin, dan sertifikat yang dipantau akan tampil di sini." : "Data yang cocok akan tampil di sini."
    onRefreshRequested: root.screen.refreshAll()

    headerContent: Column {
        spacing: 0

        RowLayout {
            visible: root.tab === "active"
            width: parent.width
            spacing: Theme.spaceS

            MiniStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.screen.stats.overdue ?? "0"
                label: "Lewat tempo"
                tone: VeltoColors.bad
            }
            MiniStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.screen.stats.due30 ?? "0"
                label: "≤ 30 hari"
                tone: VeltoColors.warn
            }
            MiniStat {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                value: root.screen.stats.due90 ?? "0"
                label: "≤ 90 hari"
                tone: VeltoColors.info
            }
        }
        Item {
            visible: root.tab === "active"
            width: 1
            height: Theme.spaceM
        }
        Label {
            visible: root.tab === "review"
            width: parent.width
            bottomPadding: Theme.spaceSM
            text: "Kandidat tenggat dari pemindaian dokumen. Periksa lalu konfirmasi atau abaikan. Tekan lama untuk memilih beberapa sekaligus."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.bodySmall
            color: VeltoColors.muted
        }
        SearchBox {
            objectName: "complianceSearch"
            width: parent.width
            hint: "Cari judul, klien, nomor…"
            onChanged: query => root.screen.setQuery(query)
        }
        Item {
            width: 1
            height: Theme.spaceSM
        }
        FilterChips {
            width: parent.width
            options: [{
                    "value": "contract",
                    "label": "Kontrak"
                }, {
                    "value": "finance",
                    "label": "Keuangan"
                }, {
                    "value": "certificate",
                    "label": "Sertifikat & izin"
                }]
            value: root.screen.category
            onSelected: value => root.screen.setCategory(value)
        }
        Item {
            width: 1
            height: Theme.spaceM
        }
    }
    delegate: ComplianceTile {
        id: tile

        required property var row

        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        item: tile.row
        showStatus: root.tab === "all"
        selecting: root.selectable && root.screen.selection.length > 0
        selected: root.screen.selection.indexOf(tile.tile.id) >= 0
        longPressable: root.selectable
        onTapped: {
            if (root.selectable && root.screen.selection.length > 0)
                root.screen.toggle(tile.tile.id);
            else
                root.openItem(tile.tile.id);
        }
        onLongPressed: {
            if (root.selectable)
                root.screen.toggle(tile.tile.id);
        }
    }
}
