pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The lower part of the hub: this month's counts, the placement and the last 30 days.
ColumnLayout {
    id: root

    // {hadir, terlambat, izin, alpha}
    property var summary: ({})
    // {name, codeLine, project, location, schedule, scheduleTimes}
    property var placement: ({})
    property var recent: []

    signal seeAll

    spacing: Theme.spaceM

    SectionHeader {
        Layout.fillWidth: true
        padTop: Theme.spaceS
        title: "Bulan ini"
    }
    GridLayout {
        Layout.fillWidth: true
        columns: 2
        columnSpacing: Theme.spaceM
        rowSpacing: Theme.spaceM

        StatTile {
            objectName: "statHadir"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            value: root.summary.hadir ?? "0"
            label: "Hadir"
            glyph: Theme.iconSuccess
            iconTone: VeltoColors.ok
        }
        StatTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            value: root.summary.terlambat ?? "0"
            label: "Terlambat"
            glyph: Theme.iconClock
            iconTone: VeltoColors.warn
        }
        StatTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            value: root.summary.izin ?? "0"
            label: "Izin"
            glyph: "sticky_note_2"
            iconTone: VeltoColors.info
        }
        StatTile {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            value: root.summary.alpha ?? "0"
            label: "Alpha"
            glyph: "cancel"
            iconTone: VeltoColors.bad
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        padTop: Theme.spaceS
        title: "Penempatan"
    }
    SoftCard {
        Layout.fillWidth: true

        Column {
            width: parent.width

            MenuRow {
                objectName: "placementName"
                width: parent.width
                glyph: "badge"
                title: root.placement.name ?? ""
                subtitle: root.placement.codeLine ?? ""
            }
            MenuRow {
                width: parent.width
                glyph: "place"
                title: root.placement.project ?? ""
                subtitle: root.placement.location ?? ""
            }
            MenuRow {
                objectName: "placementSchedule"
                width: parent.width
                glyph: Theme.iconClock
                title: root.placement.schedule ?? ""
                subtitle: root.placement.scheduleTimes ?? ""
                last: true
            }
        }
    }
    SectionHeader {
        Layout.fillWidth: true
        padTop: Theme.spaceS
        title: "30 hari terakhir"
        actionLabel: "Lihat semua"
        onAction: root.seeAll()
    }
    EmptyNote {
        visible: root.recent.length === 0
        Layout.fillWidth: true
        glyph: "event_busy"
        title: "Belum ada catatan"
        message: "Belum ada absensi dalam 30 hari terakhir."
    }
    SoftCard {
        visible: root.recent.length > 0
        Layout.fillWidth: true

        Column {
            width: parent.width

            Repeater {
                model: root.recent

                delegate: AttendanceTile {
                    required property var modelData
                    required property int index

                    objectName: "recentTile"
                    tile: modelData
                    last: index === root.recent.length - 1
                }
            }
        }
    }
}
