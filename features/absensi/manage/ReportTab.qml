pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// "Laporan": each employee's punctuality in one month and project, with the bucket counts, a
// filter, a sort and the Excel export.
Rectangle {
    id: root

    property ManageMeta meta

    color: VeltoColors.paper

    ReportTabState {
        id: report

        objectName: "reportState"
        meta: root.meta
    }
    SkeletonList {
        visible: !report.started && report.error.length === 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        rowCount: 5
    }
    ErrorNote {
        objectName: "reportFirstError"
        visible: !report.started && report.error.length > 0
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spaceL
        error: report.error
        canRetry: true
        onRetry: report.reload()
    }
    Flickable {
        id: flick

        objectName: "reportFlick"
        visible: report.started
        anchors.fill: parent
        contentHeight: body.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
        }
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: report.reload()
        }

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceL
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: 840

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                ReportHero {
                    Layout.fillWidth: true
                    report: report
                    onPickProject: picker.pick(report.projects, true)
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spaceS

                    Flickable {
                        Layout.fillWidth: true
                        Layout.preferredHeight: chips.implicitHeight
                        contentWidth: chips.implicitWidth
                        flickableDirection: Flickable.HorizontalFlick
                        clip: true

                        Row {
                            id: chips

                            spacing: Theme.spaceS

                            Repeater {
                                model: [{
                                        "value": "semua",
                                        "label": "Semua"
                                    }, {
                                        "value": "bagus",
                                        "label": "Bagus"
                                    }, {
                                        "value": "cukup",
                                        "label": "Cukup"
                                    }, {
                                        "value": "buruk",
                                        "label": "Buruk"
                                    }]

                                delegate: ManageChip {
                                    required property var modelData

                                    objectName: "bucketChip"
                                    text: modelData.label
                                    selected: report.bucket === modelData.value
                                    onClicked: report.bucket = modelData.value
                                }
                            }
                        }
                    }
                    RoundIconButton {
                        id: sortButton

                        objectName: "reportSort"
                        glyph: "sort"
                        tooltip: "Urutkan"
                        fill: Theme.transparent
                        onClicked: sortMenu.popupUnder(sortButton)
                    }
                    RoundIconButton {
                        objectName: "reportExport"
                        glyph: Theme.iconDownload
                        tooltip: "Export Excel"
                        fill: Theme.transparent
                        enabled: !report.files.busy
                        onClicked: report.exportExcel()
                        contentItem: KitIcon {
                            glyph: Theme.iconDownload
                            size: 22
                            tone: VeltoColors.ok
                        }
                    }
                }
                ProgressBar {
                    objectName: "reportProgress"
                    visible: report.loading
                    Layout.fillWidth: true
                    indeterminate: true
                }
                ErrorNote {
                    objectName: "reportError"
                    visible: report.error.length > 0
                    Layout.fillWidth: true
                    error: report.error
                    canRetry: true
                    onRetry: report.reload()
                }
                SkeletonList {
                    visible: !report.hasReport && report.loading
                    Layout.fillWidth: true
                    rowCount: 3
                }
                EmptyNote {
                    objectName: "reportEmpty"
                    visible: report.hasReport && report.rows.length === 0
                    Layout.fillWidth: true
                    glyph: "insights"
                    title: "Belum ada data"
                    message: "Tidak ada data kinerja untuk filter ini."
                }
                SoftCard {
                    visible: report.hasReport && report.rows.length > 0
                    Layout.fillWidth: true
                    cornerRadius: 16

                    Column {
                        width: parent.width

                        Repeater {
                            model: report.rows

                            delegate: ReportRow {
                                required property var modelData
                                required property int index

                                objectName: "reportRow"
                                width: parent ? parent.width : 0
                                row: modelData
                                last: index === report.rows.length - 1
                            }
                        }
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: "Persentase keterlambatan dihitung dari seluruh catatan absensi pegawai (sama dengan laporan web). Kolom bulan menunjukkan kehadiran & keterlambatan pada bulan terpilih."
                    textFormat: Text.PlainText
                    font: Theme.bodySmall
                    color: VeltoColors.muted
                    wrapMode: Text.Wrap
                }
            }
        }
    }
    KitMenu {
        id: sortMenu

        // The chosen order carries a tick.
        entries: [{
                "action": "nama",
                "glyph": report.sort === "nama" ? "check" : "",
                "label": "Nama A–Z"
            }, {
                "action": "telat",
                "glyph": report.sort === "telat" ? "check" : "",
                "label": "Keterlambatan tertinggi"
            }, {
                "action": "hadir",
                "glyph": report.sort === "hadir" ? "check" : "",
                "label": "Kehadiran bulan ini terbanyak"
            }]
        onFinished: value => {
            if (value !== undefined)
                report.sort = value;
        }
    }
    ProjectPicker {
        id: picker

        onPicked: id => report.selectProject(id)
    }
    ExportFlowSheets {
        files: report.files
    }
    // The Qt 6.4 linter does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        target: report.files

        function onToast(message: string, bad: bool) {
            toasts.show(message, bad, "", null);
        }
    }
    // qmllint enable
    ToastHost {
        id: toasts

        objectName: "reportToasts"
    }
}
