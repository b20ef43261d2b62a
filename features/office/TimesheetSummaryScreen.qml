import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Office
import Velto.Widgets

// The page is a component that the loader below creates once the session is there; a bound
// component cannot be created by it, so its delegates reach the page's objects by id.
// qmllint disable unqualified

// Hours logged over a range, by project, person or day: totals, a chart and a row per group;
// the range's entries export as a workbook.
Item {
    id: root

    required property var route

    CenterSessionGate {
        id: gate

        anchors.fill: parent
        title: root.route.gate ?? "Ringkasan jam kerja"
    }
    Loader {
        anchors.fill: parent
        active: gate.ready
        sourceComponent: page
    }
    Component {
        id: page

        Rectangle {
            color: VeltoColors.paper

            TimesheetSummaryState {
                id: summary

                objectName: "summaryState"
                Component.onCompleted: summary.open()
            }
            BigAppBar {
                id: bar

                objectName: "summaryBar"
                width: parent.width
                title: "Ringkasan jam kerja"
                canGoBack: true
                onBack: root.StackView.view ? root.StackView.view.pop() : CenterUi.back()

                KitToolButton {
                    objectName: "exportExcel"
                    ToolTip.text: "Ekspor Excel"
                    ToolTip.visible: hovered
                    Accessible.name: ToolTip.text
                    onClicked: {
                        const request = summary.exportRequest();
                        offer.download(request.path, request.fileName, request.mime, request.query);
                    }

                    contentItem: KitIcon {
                        glyph: "table_chart"
                    }
                }
            }
            ListView {
                id: listView

                // Until the user scrolls, the list starts at its header: a header that grows
                // once the data arrived would otherwise push its top out of view.
                property bool scrolledByUser: false

                objectName: "summaryList"
                onMovementStarted: listView.scrolledByUser = true
                onOriginYChanged: {
                    if (!listView.scrolledByUser)
                        listView.positionViewAtBeginning();
                }
                anchors.top: bar.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true
                spacing: Theme.spaceS
                boundsBehavior: Flickable.DragOverBounds
                model: summary.content === "shown" ? summary.rows : []
                onDragEnded: {
                    if (listView.contentY - listView.originY < -2 * Theme.spaceXxxl)
                        summary.reload();
                }

                header: Column {
                    width: listView.width
                    padding: Theme.spaceL
                    spacing: Theme.spaceM

                    FilterChips {
                        objectName: "presetChips"
                        width: parent.width - 2 * Theme.spaceL
                        options: summary.presets
                        value: summary.preset
                        showAll: false
                        onSelected: value => {
                            if (value === "custom") {
                                rangePicker.firstDay = "2024-01-01";
                                rangePicker.lastDay = summary.today();
                                rangePicker.openOn(summary.from, summary.to);
                            } else {
                                summary.choosePreset(value);
                            }
                        }
                    }
                    SegmentedControl {
                        objectName: "groupChoice"
                        width: Math.min(parent.width - 2 * Theme.spaceL, 480)
                        options: summary.groups
                        value: summary.group
                        onSelected: value => summary.chooseGroup(value)
                    }
                    SkeletonList {
                        visible: summary.content === "loading"
                        width: parent.width - 2 * Theme.spaceL
                        rowCount: 4
                    }
                    CenterErrorView {
                        visible: summary.content === "failed"
                        width: parent.width - 2 * Theme.spaceL
                        failure: summary.failure
                        canRetry: true
                        onRetry: summary.reload()
                    }
                    Label {
                        objectName: "summaryCaption"
                        visible: summary.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        text: summary.caption
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Theme.bodySmall
                        color: VeltoColors.muted
                    }
                    KpiGrid {
                        visible: summary.content === "shown"
                        width: parent.width - 2 * Theme.spaceL
                        tiles: summary.tiles.map(tile => ({
                                    "value": tile.value,
                                    "label": tile.label,
                                    "icon": tile.icon,
                                    "color": VeltoColors[tile.tone]
                                }))
                    }
                    SoftCard {
                        visible: summary.content === "shown" && summary.chart.kind !== "none"
                        width: parent.width - 2 * Theme.spaceL
                        innerPadding: Theme.spaceL

                        Column {
                            width: parent.width

                            MiniBarChart {
                                visible: summary.chart.kind === "day"
                                width: parent.width
                                labels: summary.chart.labels ?? []
                                values: summary.chart.values ?? []
                                seriesName: "Jam"
                                valueTexts: summary.chart.texts ?? []
                                color: VeltoColors.accentCenter
                                barHeight: Theme.sizeChart
                            }
                            HBarList {
                                visible: summary.chart.kind === "bars"
                                width: parent.width
                                items: summary.chart.items ?? []
                                color: VeltoColors.accentCenter
                            }
                        }
                    }
                    EmptyNote {
                        objectName: "summaryEmpty"
                        visible: summary.content === "shown" && summary.chart.kind === "none"
                        width: parent.width - 2 * Theme.spaceL
                        glyph: "insights"
                        title: "Belum ada jam tercatat"
                        message: "Coba rentang tanggal lain."
                    }
                }
                delegate: RowCard {
                    id: card

                    required property var modelData

                    x: Theme.spaceL
                    width: listView.width - 2 * Theme.spaceL
                    icon: card.modelData.icon
                    color: VeltoColors.accentCenter
                    title: card.modelData.title
                    subtitle: card.modelData.subtitle
                    trailing: card.modelData.trailing
                }
                footer: Item {
                    width: listView.width
                    height: Theme.spaceXxl
                }
            }
            DateRangePickerDialog {
                id: rangePicker

                objectName: "rangePicker"
                parent: Overlay.overlay
                title: "Rentang ringkasan"
                onPicked: (start, end) => summary.chooseRange(start, end)
            }
            DownloadOffer {
                id: offer

                onOfferReady: title => {
                    offerSheet.title = title;
                    offerSheet.open();
                }
                onToast: (message, bad) => toasts.show(message, bad, "", null)
            }
            ActionSheet {
                id: offerSheet

                parent: Overlay.overlay
                rows: [
                    {
                        "id": "open",
                        "label": "Buka",
                        "icon": "open_in_new"
                    },
                    {
                        "id": "share",
                        "label": "Bagikan / simpan",
                        "icon": "share"
                    }
                ]
                onFinished: value => {
                    if (value === "open")
                        offer.open();
                    else if (value === "share")
                        offer.share();
                }
            }
            Popup {
                objectName: "downloadProgress"
                parent: Overlay.overlay
                anchors.centerIn: parent
                modal: true
                visible: offer.active
                closePolicy: Popup.NoAutoClose
                padding: Theme.spaceXxl
                width: Theme.sizeProgressDialog

                background: Rectangle {
                    radius: Theme.radiusSheet
                    color: VeltoColors.surface2
                }
                contentItem: Column {
                    spacing: Theme.spaceML

                    Label {
                        text: "Menyiapkan berkas…"
                        textFormat: Text.PlainText
                        color: VeltoColors.text
                        font: Theme.listTitle
                    }
                    ProgressBar {
                        width: parent.width
                        indeterminate: offer.progress <= 0
                        value: offer.progress
                    }
                }
            }
            ToastHost {
                id: toasts
            }
        }
    }
}
