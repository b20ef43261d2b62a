pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Absensi
import Velto.Absensi.Manage
import Velto.Core
import Velto.Widgets

// The attendance records of a period in pages, filtered by project and search, exported to
// Excel; each record opens a sheet that corrects or deletes it.
Item {
    id: root

    property ManageMeta meta

    signal toast(string message, bool bad)

    AttendanceTabState {
        id: records

        objectName: "recordsState"
        meta: root.meta
        onToast: (message, bad) => root.toast(message, bad)
    }
    AbsensiFiles {
        id: files

        onToast: (message, bad) => root.toast(message, bad)
    }
    Flickable {
        id: flick

        objectName: "recordsFlick"
        anchors.fill: parent
        contentHeight: body.implicitHeight + Theme.spaceXxxl + Theme.spaceL
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onContentYChanged: {
            if (flick.contentY > flick.contentHeight - flick.height - 400)
                records.loadMore();
        }
        PullToRefresh {
            parent: flick.parent
            target: flick
            onTriggered: records.reload()
        }

        ContentWidth {
            x: Theme.spaceL
            y: Theme.spaceSM
            width: flick.width - 2 * Theme.spaceL
            height: body.implicitHeight
            maximumWidth: 820

            ColumnLayout {
                id: body

                width: parent.width
                spacing: Theme.spaceM

                SoftCard {
                    Layout.fillWidth: true
                    innerPadding: Theme.spaceM

                    ColumnLayout {
                        width: parent.width
                        spacing: Theme.spaceSM

                        RowLayout {
                            Layout.fillWidth: true
                            spacing: Theme.spaceS

                            FilterButton {
                                objectName: "recordsPeriod"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                glyph: "date_range"
                                text: records.rangeLabel
                                onClicked: rangePicker.open()
                            }
                            FilterButton {
                                objectName: "recordsProject"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                glyph: "business"
                                text: records.projectName
                                hasAction: records.canPickProject
                                onClicked: picker.pick(root.meta ? root.meta.projects : [], true)
                            }
                        }
                        SearchRow {
                            id: search

                            objectName: "recordsSearch"
                            Layout.fillWidth: true
                            onTextChanged: records.search = search.text
                            onSearch: records.reload()
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true

                    Label {
                        objectName: "recordsCount"
                        Layout.fillWidth: true
                        text: records.countLine
                        textFormat: Text.PlainText
                        font: Theme.titleSmall
                        color: VeltoColors.text
                    }
                    KitButton {
                        objectName: "recordsExcel"
                        fill: VeltoColors.ok
                        ink: Theme.lightInk
                        glyph: Theme.iconDownload
                        text: "Excel"
                        busy: files.busy
                        onClicked: records.exportExcel(files)
                    }
                }
                ErrorState {
                    objectName: "recordsError"
                    visible: records.error.length > 0 && records.rows.length === 0
                    Layout.fillWidth: true
                    defaultTitle: "Gagal memuat"
                    error: records.error
                    canRetry: true
                    onRetry: records.reload()
                }
                SkeletonList {
                    visible: records.error.length === 0 && records.rows.length === 0 && records.loading
                    Layout.fillWidth: true
                    rowCount: 5
                }
                SoftCard {
                    visible: records.rows.length > 0
                    Layout.fillWidth: true

                    Column {
                        width: parent.width

                        Repeater {
                            model: records.rows

                            delegate: AttendanceTile {
                                required property var modelData
                                required property int index

                                objectName: "recordTile"
                                tile: modelData
                                tappable: true
                                last: index === records.rows.length - 1
                                onClicked: {
                                    sheet.record = records.detail(index);
                                    sheet.open();
                                }
                            }
                        }
                    }
                }
                EmptyNote {
                    objectName: "recordsEmpty"
                    visible: records.error.length === 0 && records.rows.length === 0 && !records.loading
                    Layout.fillWidth: true
                    glyph: "event_busy"
                    title: "Tidak ada data"
                    message: "Tidak ada absensi pada filter ini. Ubah periode atau projek di atas."
                }
                ErrorNote {
                    visible: records.rows.length > 0 && records.error.length > 0
                    Layout.fillWidth: true
                    error: records.error
                    canRetry: true
                    onRetry: records.loadMore()
                }
                BusyIndicator {
                    visible: records.rows.length > 0 && records.error.length === 0 && records.loading
                    running: visible
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    Layout.preferredWidth: Theme.spaceXxl
                    Layout.preferredHeight: Theme.spaceXxl
                }
            }
        }
    }
    RecordSheet {
        id: sheet

        onCorrect: record => correction.openFor(record)
        onRemove: record => {
            confirm.record = record;
            confirm.message = record.deleteMessage;
            confirm.open();
        }
    }
    ConfirmDialog {
        id: confirm

        property var record: ({})

        objectName: "deleteConfirm"
        parent: Overlay.overlay
        title: "Hapus catatan absensi?"
        confirmLabel: "Hapus"
        destructive: true
        onAnswered: confirmed => {
            if (confirmed)
                records.remove(confirm.record.index);
        }
    }
    CorrectionSheet {
        id: correction

        onToast: (message, bad) => root.toast(message, bad)
        onDone: saved => {
            if (saved)
                records.reload();
        }
    }
    ProjectPicker {
        id: picker

        onPicked: id => records.setProject(id)
    }
    RangePicker {
        id: rangePicker

        files: files
        title: "Periode absensi"
        onPicked: (from, to) => records.setRange(from, to)
    }
    ExportFlowSheets {
        files: files
    }
}
