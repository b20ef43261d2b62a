import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// Its panels are created by the shared list view's Loaders, which a bound component refuses:
// they reach the screen's objects by id.
// qmllint disable unqualified

// The employee's own attendance month by month: month chips, the month's counts, the records in
// pages with a detail sheet each, and the Excel export.
Rectangle {
    id: root


    signal back

    color: VeltoColors.paper

    HistoryScreenState {
        id: history

        objectName: "historyState"
    }
    AbsensiFiles {
        id: files

        onToast: (message, bad) => toasts.show(message, bad, "", null)
    }
    BigAppBar {
        id: bar

        objectName: "historyBar"
        width: parent.width
        title: "Riwayat kehadiran"
        canGoBack: true
        onBack: root.back()

        RoundIconButton {
            objectName: "historyExport"
            glyph: Theme.iconDownload
            tooltip: "Export Excel"
            fill: Theme.transparent
            onClicked: exportFlow.start()
        }
    }
    ChipRow {
        id: chips

        objectName: "monthChips"
        anchors.top: bar.bottom
        width: parent.width
        height: 60
        model: history.months

        delegate: KitChip {
            id: chip

            required property var modelData

            objectName: "monthChip"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: chip.modelData.label
            chosen: chip.modelData.selected
            onClicked: history.selectMonth(chip.modelData.key)
        }
    }
    KitListView {
        id: list

        objectName: "historyList"
        anchors.top: chips.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sidePadding: Math.max(Theme.spaceL, (list.width - 720) / 2)
        placeholder: history.rows.length > 0 ? "" : (history.error.length > 0 ? "error" : (history.loading ? "skeleton" : "empty"))
        failure: ({
                "message": history.error
            })
        errorPanel: ErrorState {
            objectName: "historyError"
            defaultTitle: "Gagal memuat"
            error: history.error
            canRetry: true
            onRetry: history.reload()
        }
        footerState: history.rows.length === 0 ? "" : (history.error.length > 0 ? "error" : (history.loading ? "spinner" : (history.hasMore ? "" : "count")))
        footerError: history.error
        footerText: "Semua catatan sudah ditampilkan"
        emptyGlyph: "event_busy"
        emptyTitle: "Belum ada catatan"
        emptyMessage: "Tidak ada absensi pada periode ini. Pilih bulan lain di atas."
        model: history.rows
        headerContent: Column {
            bottomPadding: Theme.spaceM

            HeroCard {
                width: parent.width

                ColumnLayout {
                    width: parent.width
                    spacing: Theme.spaceS

                    Label {
                        objectName: "periodTitle"
                        text: history.periodTitle
                        textFormat: Text.PlainText
                        font: Theme.listTitle
                        color: Theme.textOnDarkMuted
                    }
                    Label {
                        objectName: "totalLine"
                        text: history.totalLine
                        textFormat: Text.PlainText
                        font: Theme.titleLarge
                        color: Theme.textOnDark
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: history.summary.length > 0

                        Repeater {
                            model: history.summary

                            delegate: ColumnLayout {
                                id: column

                                required property var modelData

                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                spacing: 0

                                Label {
                                    Layout.fillWidth: true
                                    text: column.modelData.value
                                    textFormat: Text.PlainText
                                    font: Theme.sans(24, Font.ExtraBold, 0)
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPointSize: 8
                                    color: Theme[column.modelData.tone]
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: column.modelData.label
                                    textFormat: Text.PlainText
                                    font: Theme.sans(12, Font.Normal, 0)
                                    color: Theme.fade(Theme.textOnDark, 0.75)
                                    elide: Text.ElideRight
                                }
                            }
                        }
                    }
                }
            }
        }
        onNearEnd: history.loadMore()
        onMoreRetryRequested: history.loadMore()
        onRefreshRequested: history.reload()
        ScrollBar.vertical: ScrollBar {}

        // The records share one card: the first rounds its top corners, the last its bottom.
        delegate: Item {
            id: cell

            required property var modelData
            required property int index
            readonly property bool first: cell.index === 0
            readonly property bool last: cell.index === history.rows.length - 1

            x: list.sidePadding
            width: list.width - 2 * list.sidePadding
            height: tile.implicitHeight
            clip: true

            Rectangle {
                anchors.fill: parent
                anchors.topMargin: cell.first ? 0 : -Theme.radiusCard
                anchors.bottomMargin: cell.last ? 0 : -Theme.radiusCard
                radius: Theme.radiusCard
                color: VeltoColors.surface
                border.width: 1
                border.color: VeltoColors.lineSoft
            }
            AttendanceTile {
                id: tile

                objectName: "historyTile"
                width: parent.width
                tile: cell.modelData
                tappable: true
                last: cell.last
                onClicked: {
                    sheet.record = history.detail(cell.index);
                    sheet.open();
                }
            }
        }
    }
    RecordDetailSheet {
        id: sheet

        objectName: "recordSheet"
        onOpenAttachment: target => files.openAttachment(target)
    }
    ExportFlowSheets {
        id: exportFlow

        files: files
    }
    ToastHost {
        id: toasts

        objectName: "historyToasts"
    }
}
