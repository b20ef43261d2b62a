import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Center.Marketing
import Velto.Core
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// The ads metrics: entries filtered by dates, campaign and platform under the summary; the
// export; an entry opens its sheet to edit or delete it; new entries one by one or as a batch.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Metrik iklan"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            id: screen

            readonly property var exporting: ads.exportRequest

            color: VeltoColors.paper

            AdsMetricsState {
                id: ads

                objectName: "adsState"
                onToast: (message, bad) => toasts.show(message, bad, "", null)
                onFormRequested: form => pages.push(formPage.createObject(null, {
                        "form": form
                    }))
            }
            StackView {
                id: pages

                anchors.fill: parent
                initialItem: main
            }
            Component {
                id: formPage

                FormPage {
                    id: shownForm

                    onClosed: {
                        pages.pop();
                        shownForm.destroy();
                    }
                }
            }
            Component {
                id: batchPage

                AdsBatchPage {
                    id: shownBatch

                    onToast: (message, bad) => toasts.show(message, bad, "", null)
                    onClosed: saved => {
                        pages.pop();
                        shownBatch.destroy();
                        if (saved)
                            ads.reload();
                    }
                }
            }
            Item {
                id: main

                BigAppBar {
                    id: bar

                    objectName: "adsBar"
                    width: parent.width
                    title: "Metrik iklan"
                    canGoBack: true
                    onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                    ExportAction {
                        path: screen.exporting.path
                        formats: screen.exporting.formats
                        baseName: screen.exporting.baseName
                        filter: screen.exporting.filter
                    }
                }
                CenterListView {
                    id: list

                    objectName: "adsList"
                    anchors.top: bar.bottom
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    pager: ads.list
                    model: ads.list
                    rowGap: Theme.spaceSM
                    emptyGlyph: CenterUi.glyph("query_stats")
                    emptyTitle: "Belum ada data metrik"
                    emptyMessage: "Catat biaya, klik, dan revenue iklan per kampanye untuk melihat ROAS."
                    footerRoom: Theme.sizeFilledButton + 2 * Theme.spaceXl
                    onRefreshRequested: ads.reload()

                    headerContent: Column {
                        spacing: Theme.spaceM

                        Flow {
                            width: parent.width
                            spacing: Theme.spaceS

                            KitChip {
                                objectName: "adsDateChip"
                                text: ads.dateChip
                                trailingGlyph: "arrow_drop_down"
                                chosen: ads.rangeSet
                                onClicked: {
                                    rangePicker.start = ads.dateFrom;
                                    rangePicker.end = ads.dateTo;
                                    rangePicker.open();
                                }
                            }
                            TextLinkButton {
                                visible: ads.rangeSet
                                text: "Hapus rentang"
                                onClicked: ads.clearRange()
                            }
                            KitChip {
                                objectName: "adsCampaignChip"
                                text: ads.campaignChip
                                trailingGlyph: "arrow_drop_down"
                                chosen: ads.campaignSet
                                onClicked: {
                                    campaignSheet.picker = ads.campaignPicker();
                                    campaignSheet.open();
                                }
                            }
                        }
                        FilterChips {
                            width: parent.width
                            allLabel: "Semua platform"
                            options: ads.platformOptions
                            value: ads.platform
                            onSelected: value => ads.setPlatform(value)
                        }
                        AdsSummary {
                            width: parent.width
                            summary: ads.summary
                        }
                        SectionHeader {
                            width: parent.width
                            title: "Data metrik"
                        }
                    }
                    delegate: Item {
                        id: cell

                        required property var row
                        readonly property var entry: ads.row(cell.row)

                        width: list.width
                        height: card.implicitHeight + Theme.spaceSM

                        RowCard {
                            id: card

                            x: Theme.spaceL
                            width: parent.width - 2 * Theme.spaceL
                            tappable: true
                            icon: "query_stats"
                            color: cell.entry.color
                            title: cell.entry.title
                            subtitle: cell.entry.subtitle
                            meta: cell.entry.meta
                            trailing: cell.entry.roas
                            trailingSub: "ROAS"
                            trailingColor: VeltoColors.ok
                            onTapped: {
                                entrySheet.row = cell.row;
                                entrySheet.entry = ads.sheet(cell.row);
                                entrySheet.open();
                            }
                        }
                    }
                }
                KitButton {
                    objectName: "adsFab"
                    visible: ads.canCreate
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    anchors.margins: Theme.spaceXl
                    text: "Metrik"
                    glyph: "add"
                    fill: Theme.accent
                    ink: Theme.textOnAccent
                    onClicked: createSheet.open()
                }
            }
            ActionSheet {
                id: createSheet

                objectName: "adsCreateSheet"
                parent: Overlay.overlay
                title: "Tambah metrik"
                rows: [
                    {
                        "id": "one",
                        "label": "Satu entri",
                        "icon": "add_chart"
                    },
                    {
                        "id": "batch",
                        "label": "Input massal (beberapa platform/periode)",
                        "icon": "playlist_add"
                    }
                ]
                onFinished: value => {
                    if (value === "one")
                        ads.createOne();
                    else if (value === "batch")
                        pages.push(batchPage.createObject(null));
                }
            }
            AdsEntrySheet {
                id: entrySheet

                property var row: ({})

                parent: Overlay.overlay
                canEdit: ads.canEdit
                canDelete: ads.canDelete
                onFinished: value => {
                    if (value === "edit")
                        ads.edit(entrySheet.row);
                    else if (value === "delete") {
                        confirm.row = entrySheet.row;
                        confirm.message = entrySheet.entry.title;
                        confirm.open();
                    }
                }
            }
            ConfirmDialog {
                id: confirm

                property var row: ({})

                parent: Overlay.overlay
                title: "Hapus metrik?"
                confirmLabel: "Hapus"
                destructive: true
                onAnswered: confirmed => {
                    if (confirmed)
                        ads.remove(confirm.row);
                }
            }
            DateRangePickerDialog {
                id: rangePicker

                objectName: "adsRangePicker"
                parent: Overlay.overlay
                firstDay: "2020-01-01"
                lastDay: "2100-01-01"
                onPicked: (start, end) => ads.setRange(start, end)
                // Closed without a choice, the picker leaves no range: every date again.
                onRejected: ads.clearRange()
            }
            SearchPickerSheet {
                id: campaignSheet

                parent: Overlay.overlay
                onFinished: value => {
                    if (value !== undefined)
                        ads.chooseCampaign(value);
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
