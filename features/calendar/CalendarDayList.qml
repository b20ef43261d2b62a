pragma ComponentBehavior: Bound
// Qt 6.4's linter does not resolve the kit's layout attachments.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The list of one day: a header (month view) or the holiday and weekend note (day view), then
// the day's events in one card, or the empty note.
ColumnLayout {
    id: root

    required property var tiles
    property bool header: true
    property string headerText
    // {kind, text} of the day view's note.
    property var note: ({})

    signal openRequested(int index)

    spacing: Theme.spaceS

    SectionHeader {
        visible: root.header
        Layout.fillWidth: true
        title: root.headerText
    }
    InfoLine {
        visible: !root.header && (root.note.kind ?? "") !== ""
        Layout.fillWidth: true
        glyph: root.note.kind === "holiday" ? "flag" : "weekend"
        tone: root.note.kind === "holiday" ? VeltoColors.bad : VeltoColors.muted
        text: root.note.text ?? ""
    }
    SoftCard {
        visible: root.tiles.length > 0
        Layout.fillWidth: true
        implicitHeight: list.implicitHeight

        Column {
            id: list

            width: parent.width

            Repeater {
                model: root.tiles

                CalendarEventTile {
                    required property var modelData
                    required property int index

                    objectName: "calendarDayTile_" + index
                    width: list.width
                    tile: modelData
                    last: index === root.tiles.length - 1
                    onClicked: root.openRequested(modelData.index)
                }
            }
        }
    }
    EmptyNote {
        visible: root.tiles.length === 0
        Layout.fillWidth: true
        glyph: "event_available"
        title: "Tidak ada agenda"
        message: "Hari ini kosong. Meeting, cuti, tugas, dan acara akan muncul di sini."
    }
}
