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
    property int currentTab: radar.tabIndex(root.tab)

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

        Item {
            implicitWidth: filterButton.implicitWidth
            implicitHeight: filterButton.implicitHeight

            IconToolButton {
                id: filterButton

                objectName: "radarFilter"
                glyph: "tune"
                tooltip: radar.filterTip
                Accessible.name: radar.filterTip
                onClicked: filterSheet.openWith(radar.filters)
            }
            CountBadge {
                objectName: "radarFilterBadge"
                visible: radar.filterCount > 0
                count: radar.filterCount
                anchors.right: parent.right
                anchors.top: parent.top
                scale: 0.8
            }
        }
        IconToolButton {
            objectName: "radarSort"
            glyph: "sort"
            tooltip: "Urutkan"
            onClicked: {
                sortMenu.title = "Urutkan";
                sortMenu.rows = radar.sortOptions.map(o => ({
                            "id": o.value,
                            "label": o.label,
                            "selected": o.current
                        }));
                sortMenu.open();
            }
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
                    emptyTitle: radar.emptyTitle(page.modelData.key)
                    emptyMessage: radar.emptyText(page.modelData.key)
                    onRefreshRequested: radar.refreshAll()

                    headerContent: Column {
                        spacing: Theme.spaceSM

                        SearchBox {
                            width: parent.width
                            hint: "Cari judul, instansi, satker…"
                            text: radar.query
                            onChanged: query => radar.setQuery(query)
                        }
                        // The views and the saved presets, then the button that saves one.
                        ChipRow {
                            objectName: "radarViews"
                            width: parent.width
                            margin: 0
                            implicitHeight: Theme.sizeChip + Theme.spaceXs
                            model: radar.viewChips.concat([{
                                    "key": "save",
                                    "label": "Simpan filter",
                                    "tooltip": "",
                                    "chosen": false,
                                    "preset": false
                                }])

                            delegate: KitChip {
                                id: viewChip

                                required property var modelData

                                objectName: "viewChip_" + modelData.key
                                text: modelData.label
                                glyph: modelData.key === "save" ? "bookmark" : ""
                                tooltip: modelData.tooltip
                                chosen: modelData.chosen
                                onClicked: {
                                    if (modelData.key === "save")
                                        presetName.ask("Simpan filter", "", "", 1, null);
                                    else if (modelData.preset)
                                        radar.applyPreset(modelData.presetId);
                                    else
                                        radar.setView(modelData.key.slice(5));
                                }
                                onPressAndHold: root.openPresetMenu(modelData)
                                // At a desk the preset menu also opens on a right click and on
                                // the menu key (or Shift+F10) of the focused chip.
                                Keys.onPressed: event => {
                                    if (event.key === Qt.Key_Menu || (event.key === Qt.Key_F10 && (event.modifiers & Qt.ShiftModifier))) {
                                        event.accepted = true;
                                        root.openPresetMenu(modelData);
                                    }
                                }

                                TapHandler {
                                    acceptedButtons: Qt.RightButton
                                    onTapped: root.openPresetMenu(viewChip.modelData)
                                }
                            }
                        }
                        Rectangle {
                            objectName: "radarViewNote"
                            visible: page.modelData.key === "baru" && radar.viewNote.shown
                            width: parent.width
                            height: visible ? noteRow.implicitHeight + 2 * Theme.spaceSM : 0
                            radius: Theme.radiusControl
                            color: VeltoColors.tint(InsightsUi.color("info"))

                            RowLayout {
                                id: noteRow

                                anchors.fill: parent
                                anchors.margins: Theme.spaceSM
                                spacing: Theme.spaceS

                                KitIcon {
                                    Layout.alignment: Qt.AlignTop
                                    glyph: "filter_alt"
                                    size: 18
                                    tone: InsightsUi.color("info")
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: radar.viewNote.text
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: Theme.bodySmall
                                    color: VeltoColors.text
                                }
                                TextLinkButton {
                                    visible: radar.viewNote.showAll
                                    text: "Tampilkan semua"
                                    onClicked: radar.setView("all")
                                }
                            }
                        }
                        // The detailed filters, each removable.
                        Flow {
                            objectName: "radarFilterSummary"
                            visible: radar.filterCount > 0
                            width: parent.width
                            spacing: Theme.spaceXs

                            Repeater {
                                model: radar.filterSummary

                                Rectangle {
                                    id: summaryChip

                                    required property var modelData

                                    width: summaryRow.implicitWidth + Theme.spaceSM
                                    height: Theme.sizeChip
                                    radius: Theme.radiusPill
                                    color: VeltoColors.surface
                                    border.width: 1
                                    border.color: VeltoColors.line

                                    Row {
                                        id: summaryRow

                                        anchors.left: parent.left
                                        anchors.leftMargin: Theme.spaceSM
                                        anchors.verticalCenter: parent.verticalCenter

                                        Label {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: summaryChip.modelData.label
                                            textFormat: Text.PlainText
                                            font: Theme.chip
                                            color: VeltoColors.text
                                        }
                                        IconToolButton {
                                            anchors.verticalCenter: parent.verticalCenter
                                            glyph: "close"
                                            iconSize: 16
                                            tooltip: "Hapus filter"
                                            Accessible.name: "Hapus filter " + summaryChip.modelData.label
                                            onClicked: radar.removeFilter(summaryChip.modelData.key)
                                        }
                                    }
                                }
                            }
                        }
                        Row {
                            width: parent.width
                            spacing: Theme.spaceS

                            FilterChips {
                                id: opportunityRow

                                // As wide as its chips, so "Saya" stands right after them.
                                width: Math.min(opportunityRow.view.contentWidth, parent.width - mineChip.width - parent.spacing)
                                options: radar.opportunityChips.slice(1).map(c => ({
                                            "value": c.key,
                                            "label": c.label
                                        }))
                                allLabel: "Semua peluang"
                                value: radar.opportunity
                                onSelected: value => radar.setOpportunity(value)
                            }
                            KitChip {
                                id: mineChip

                                objectName: "radarMine"
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Saya"
                                tooltip: "Hanya yang ditugaskan ke saya"
                                chosen: radar.mine
                                onClicked: radar.setMine(!radar.mine)
                            }
                        }
                        FilterChips {
                            width: parent.width
                            options: radar.scoreChips.slice(1).map(c => ({
                                        "value": c.key,
                                        "label": c.label
                                    }))
                            allLabel: "Semua skor"
                            value: radar.minScore
                            onSelected: value => radar.setMinScore(value)
                        }
                    }
                    delegate: TenderTile {
                        id: tenderTile

                        required property var row

                        x: Theme.spaceL
                        width: list.width - 2 * Theme.spaceL
                        tender: tenderTile.row
                        onTapped: root.openRequested(InsightsLinks.tender(tenderTile.tile.id), () => radar.refreshAll())
                    }
                }
            }
        }
        AccentButton {
            objectName: "addTender"
            visible: radar.canCreate
            fullWidth: false
            glyph: "add"
            text: "Tambah tender"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: Theme.spaceL
            onClicked: root.openRequested("/insights/tenders/new", () => radar.refreshAll())
        }
    }
    PromptDialog {
        id: presetName

        objectName: "presetName"
        parent: Overlay.overlay
        label: "Nama preset"
        required: true
        okLabel: "Simpan"
        helper: "Contoh: \"Alih media SPSE\", \"Perpustakaan Jabar\""
        onAnswered: text => {
            if (text !== undefined)
                radar.savePreset(text);
        }
    }
    ActionSheet {
        id: presetMenu

        property string presetId

        objectName: "presetMenu"
        parent: Overlay.overlay
        onFinished: value => {
            if (value === "default" || value === "delete")
                radar.presetAction(presetMenu.presetId, value);
        }
    }
    ActionSheet {
        id: sortMenu

        objectName: "radarSortMenu"
        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                radar.setSort(value);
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
                radar.applyFilters(value);
        }
    }

    // The menu of one preset chip: make it the default, stop that, or delete it.
    function openPresetMenu(chip) {
        if (!chip.preset)
            return;
        presetMenu.presetId = chip.presetId;
        const isDefault = chip.label.startsWith("★ ");
        presetMenu.title = isDefault ? chip.label.slice(2) : chip.label;
        presetMenu.rows = [{
                "id": "",
                "label": presetMenu.title,
                "subtitle": "Preset filter",
                "icon": "bookmark"
            }, {
                "id": "default",
                "label": isDefault ? "Jangan jadikan bawaan" : "Jadikan bawaan saat dibuka",
                "icon": isDefault ? "star" : "star_border"
            }, {
                "id": "delete",
                "label": "Hapus preset",
                "icon": "delete",
                "danger": true
            }];
        presetMenu.open();
    }
}
