import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets
import Velto.Insights

// The Qt 6.4 linter reads the state's maps and lists as C++ types and knows neither the
// controls' focus policy nor the layouts' attached alignment; the views use them as QML does.
// qmllint disable

// The tender radar: the packages by status tab under one set of filters, the saved presets and
// the opportunity filter.
Rectangle {
    id: root

    property string tab: "baru"
    property int currentTab: Math.max(0, ["baru", "dipantau", "ikut", "lewat"].indexOf(root.tab))

    signal openRequested(string location, var done)
    signal backRequested

    color: VeltoColors.paper

    TenderRadarState {
        id: radar

        objectName: "tenderRadar"
        onToast: (message, bad) => VeltoOneAppState.showToast(message, bad)
    }
    BigAppBar {
        id: bar

        objectName: "tenderBar"
        width: parent.width
        title: "Radar Tender"
        canGoBack: true
        onBack: root.backRequested()

        IconToolButton {
            objectName: "addTender"
            visible: radar.canCreate
            glyph: "add"
            tooltip: "Tambah tender"
            onClicked: root.openRequested("/insights/tenders/new", () => radar.refreshAll())
        }
        IconToolButton {
            objectName: "radarFilter"
            glyph: "filter_list"
            tooltip: "Filter"
            onClicked: filterSheet.openWith(radar.filters)
        }
        IconToolButton {
            objectName: "savePreset"
            glyph: "bookmark_add"
            tooltip: "Simpan filter"
            onClicked: presetName.ask("Simpan filter", "", "", 1, null)
        }
        IconToolButton {
            objectName: "radarMore"
            glyph: "more_vert"
            tooltip: "Lainnya"
            onClicked: {
                moreMenu.title = "";
                moreMenu.rows = [{
                        "id": "sources",
                        "label": "Sumber radar",
                        "icon": "rss_feed"
                    }, {
                        "id": "notify",
                        "label": "Notifikasi radar",
                        "icon": "notifications"
                    }];
                moreMenu.open();
            }
        }
    }
    CountTabBar {
        id: tabBar

        objectName: "tenderTabs"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spaceL
        anchors.rightMargin: Theme.spaceL
        tabs: radar.tabs
        currentIndex: root.currentTab
        onChosen: index => root.currentTab = index
    }
    Item {
        anchors.top: tabBar.bottom
        anchors.topMargin: Theme.spaceXs
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            model: radar.tabs

            Loader {
                id: page

                required property var modelData
                required property int index
                readonly property bool shown: page.index === root.currentTab

                anchors.fill: parent
                visible: page.shown
                active: page.shown || page.item !== null
                sourceComponent: CenterListView {
                    id: list

                    objectName: "tenderList_" + page.modelData.key
                    model: radar.list(page.modelData.key)
                    pager: list.model
                    rowGap: Theme.spaceSM
                    emptyGlyph: "radar"
                    emptyTitle: "Belum ada tender"
                    emptyMessage: "Tender yang cocok dengan filter akan tampil di sini."
                    onRefreshRequested: radar.refreshAll()

                    headerContent: Column {
                        spacing: Theme.spaceSM

                        SearchBox {
                            width: parent.width
                            hint: "Cari judul, instansi, kode…"
                            onChanged: query => radar.setQuery(query)
                        }
                        ChipRow {
                            visible: radar.presets.length > 0
                            width: parent.width
                            margin: 0
                            implicitHeight: Theme.sizeChip + Theme.spaceXs
                            model: radar.presets

                            delegate: KitChip {
                                required property var modelData

                                text: modelData.name
                                glyph: modelData.isDefault ? "star" : "bookmark"
                                chosen: modelData.active
                                onClicked: radar.applyPreset(modelData.id)
                                onPressAndHold: {
                                    presetMenu.presetId = modelData.id;
                                    presetMenu.title = modelData.name;
                                    presetMenu.rows = [{
                                            "id": "default",
                                            "label": modelData.isDefault ? "Jangan jadikan bawaan" : "Jadikan bawaan saat dibuka",
                                            "icon": modelData.isDefault ? "star" : "star_border"
                                        }, {
                                            "id": "delete",
                                            "label": "Hapus preset",
                                            "icon": "delete",
                                            "danger": true
                                        }];
                                    presetMenu.open();
                                }
                            }
                        }
                        FilterChips {
                            width: parent.width
                            options: radar.opportunityChips.slice(1).map(c => ({
                                            "value": c.key,
                                            "label": c.label
                                        }))
                            allLabel: "Semua peluang"
                            value: radar.opportunityChips.find(c => c.active)?.key ?? ""
                            onSelected: value => radar.setOpportunity(value)
                        }
                        Flow {
                            width: parent.width
                            spacing: Theme.spaceS

                            KitChip {
                                text: "Milik saya"
                                glyph: radar.mine ? "check" : "person"
                                chosen: radar.mine
                                onClicked: radar.setMine(!radar.mine)
                            }
                            KitChip {
                                text: radar.sort === "deadline" ? "Urut: tenggat" : "Urut: skor"
                                glyph: "sort"
                                onClicked: radar.setSort(radar.sort === "deadline" ? "score" : "deadline")
                            }
                        }
                    }
                    delegate: TenderTile {
                        id: tenderTile

                        required property var row

                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        tile: radar.tile(tenderTile.row)
                        onTapped: root.openRequested(InsightsLinks.tender(tenderTile.tile.id), () => radar.refreshAll())
                    }
                }
            }
        }
    }
    PromptDialog {
        id: presetName

        objectName: "presetName"
        parent: Overlay.overlay
        label: "Nama preset"
        required: true
        okLabel: "Simpan"
        helper: "Contoh: \"Konsultan Jalan Jabar\" atau \"Tender cepat > 1 M\""
        onAnswered: text => {
            if (text !== undefined)
                radar.savePreset(text);
        }
    }
    ActionSheet {
        id: presetMenu

        property string presetId

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                radar.presetAction(presetMenu.presetId, value);
        }
    }
    ActionSheet {
        id: moreMenu

        parent: Overlay.overlay
        onFinished: value => {
            if (value === "sources")
                root.openRequested("/insights/tenders/sources", () => radar.refreshAll());
            else if (value === "notify")
                root.openRequested("/insights/tenders/settings", null);
        }
    }
    TenderFilterSheet {
        id: filterSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                radar.setFilters(value);
        }
    }
}
