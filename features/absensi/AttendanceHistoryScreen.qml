pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Core
import Velto.Widgets

// The employee's own attendance month by month: month chips, the month's counts, the records in
// pages with a detail sheet each, and the Excel export.
Rectangle {
    id: root

    readonly property real pullDistance: 64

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
    ListView {
        id: chips

        objectName: "monthChips"
        anchors.top: bar.bottom
        width: parent.width
        height: 60
        orientation: ListView.Horizontal
        spacing: Theme.spaceS
        leftMargin: Theme.spaceL
        rightMargin: Theme.spaceL
        clip: true
        model: history.months

        delegate: Button {
            id: chip

            required property var modelData

            objectName: "monthChip"
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            text: chip.modelData.label
            font: Theme.chip
            checkable: false
            highlighted: chip.modelData.selected
            Accessible.role: Accessible.RadioButton
            Accessible.checked: chip.modelData.selected
            contentItem: Label {
                text: chip.text
                textFormat: Text.PlainText
                font: Theme.chip
                color: chip.modelData.selected ? Theme.lightInk : VeltoColors.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            background: Rectangle {
                implicitHeight: 36
                radius: Theme.radiusPill
                color: chip.modelData.selected ? VeltoColors.ink : VeltoColors.surface
                border.width: chip.modelData.selected ? 0 : Theme.sizeHairline
                border.color: VeltoColors.line
            }
            onClicked: history.selectMonth(chip.modelData.key)
        }
    }
    Flickable {
        id: flick

        objectName: "historyFlick"
        anchors.top: chips.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: body.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: {
            if (flick.contentY > flick.contentHeight - flick.height - 400)
                history.loadMore();
        }
        onDragEnded: {
            if (flick.contentY < -root.pullDistance)
                history.reload();
        }

        ContentWidth {
            x: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: 720

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                HeroCard {
                    Layout.fillWidth: true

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
                                        font: Theme.stat
                                        fontSizeMode: Text.HorizontalFit
                                        color: Theme[column.modelData.tone]
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: column.modelData.label
                                        textFormat: Text.PlainText
                                        font: Theme.caption
                                        color: Theme.textOnDarkMuted
                                        elide: Text.ElideRight
                                    }
                                }
                            }
                        }
                    }
                }
                ErrorState {
                    objectName: "historyError"
                    visible: history.error.length > 0 && history.rows.length === 0
                    Layout.fillWidth: true
                    defaultTitle: "Gagal memuat"
                    error: history.error
                    canRetry: true
                    onRetry: history.reload()
                }
                SkeletonList {
                    visible: history.error.length === 0 && history.rows.length === 0 && history.loading
                    Layout.fillWidth: true
                    rowCount: 5
                }
                SoftCard {
                    visible: history.rows.length > 0
                    Layout.fillWidth: true

                    Column {
                        width: parent.width

                        Repeater {
                            model: history.rows

                            delegate: AttendanceTile {
                                required property var modelData
                                required property int index

                                objectName: "historyTile"
                                tile: modelData
                                tappable: true
                                last: index === history.rows.length - 1
                                onClicked: {
                                    sheet.record = history.detail(index);
                                    sheet.open();
                                }
                            }
                        }
                    }
                }
                EmptyState {
                    objectName: "historyEmpty"
                    visible: history.error.length === 0 && history.rows.length === 0 && !history.loading
                    Layout.fillWidth: true
                    glyph: "event_busy"
                    title: "Belum ada catatan"
                    message: "Tidak ada absensi pada periode ini. Pilih bulan lain di atas."
                }
                ErrorNote {
                    visible: history.rows.length > 0 && history.error.length > 0
                    Layout.fillWidth: true
                    error: history.error
                    canRetry: true
                    onRetry: history.loadMore()
                }
                BusyIndicator {
                    visible: history.rows.length > 0 && history.error.length === 0 && history.loading
                    running: visible
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    Layout.preferredWidth: Theme.spaceXxl
                    Layout.preferredHeight: Theme.spaceXxl
                }
                Label {
                    objectName: "allShown"
                    visible: history.rows.length > 0 && history.error.length === 0 && !history.loading && !history.hasMore
                    Layout.fillWidth: true
                    text: "Semua catatan sudah ditampilkan"
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                    horizontalAlignment: Text.AlignHCenter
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
