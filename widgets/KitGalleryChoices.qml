import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core

// The gallery's choosing parts: pill chips, the segmented control, the date-range picker and
// the list view in its states (rows with the count, loading, empty and failed).
ColumnLayout {
    id: root

    property string chip: "all"
    property string segment: "team"
    property string range: ""
    property string listState: ""
    // The height of the summary over the list's rows, which data may change after the first
    // layout.
    property real listSummaryHeight: 0

    spacing: Theme.spaceM

    SectionHeader {
        Layout.fillWidth: true
        title: "Pilihan"
        padTop: 8
        padBottom: 8
    }
    ChipChoice {
        objectName: "galleryChips"
        Layout.fillWidth: true
        value: root.chip
        options: [
            {
                "value": "all",
                "label": "Semua"
            },
            {
                "value": "unread",
                "label": "Belum dibaca"
            },
            {
                "value": "chat",
                "label": "Chat",
                "glyph": "chat"
            }
        ]
        onSelected: value => root.chip = value
    }
    SegmentedControl {
        objectName: "gallerySegments"
        Layout.fillWidth: true
        Layout.maximumWidth: 480
        value: root.segment
        options: [
            {
                "value": "team",
                "label": "Tim saya"
            },
            {
                "value": "all",
                "label": "Semua karyawan"
            },
            {
                "value": "mine",
                "label": "Saya"
            }
        ]
        onSelected: value => root.segment = value
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceM

        KitTextButton {
            objectName: "galleryRangeButton"
            text: "Rentang tanggal"
            onClicked: rangePicker.openOn("2026-03-02", "2026-03-06")
        }
        Label {
            objectName: "galleryRange"
            Layout.fillWidth: true
            text: root.range
            textFormat: Text.PlainText
            color: VeltoColors.text
            font: Theme.bodyMedium
        }
    }
    ChipChoice {
        objectName: "galleryListStates"
        Layout.fillWidth: true
        value: root.listState
        options: [
            {
                "value": "",
                "label": "Baris"
            },
            {
                "value": "skeleton",
                "label": "Memuat"
            },
            {
                "value": "empty",
                "label": "Kosong"
            },
            {
                "value": "error",
                "label": "Gagal"
            }
        ]
        onSelected: value => root.listState = value
    }
    SoftCard {
        Layout.fillWidth: true
        Layout.preferredHeight: 320

        KitListView {
            objectName: "galleryList"
            width: parent.width
            height: 320
            placeholder: root.listState
            failure: ({
                    "message": "Tidak dapat terhubung ke server. Periksa koneksi Anda."
                })
            footerState: root.listState.length === 0 ? "count" : ""
            footerText: "3 dari 3"
            model: root.listState.length === 0 ? ["Satu", "Dua", "Tiga"] : []
            headerContent: Rectangle {
                implicitHeight: root.listSummaryHeight // qmllint disable unqualified
                radius: Theme.radiusCard
                color: VeltoColors.surface2
            }

            delegate: MenuRow {
                required property string modelData

                width: ListView.view.width
                title: modelData
            }
        }
    }
    DateRangePickerDialog {
        id: rangePicker

        objectName: "galleryRangePicker"
        title: "Pilih rentang"
        firstDay: "2026-01-01"
        lastDay: "2026-12-31"
        onPicked: (start, end) => root.range = start + " – " + end
    }
}
