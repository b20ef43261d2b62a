// Qt 6.4's linter does not resolve the kit's layout attachments.
// qmllint disable

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// The agenda: the days of the shown month that have events, each under its heading, or the
// empty note with the way to the next month.
ColumnLayout {
    id: root

    // [{heading, red, tiles}] as the calendar state gives them.
    required property var days
    property string emptyText

    signal openRequested(int index)
    signal nextMonth

    spacing: Theme.spaceS

    Repeater {
        model: root.days

        ColumnLayout {
            id: day

            required property var modelData

            Layout.fillWidth: true
            spacing: Theme.spaceS

            Label {
                Layout.topMargin: Theme.spaceS
                text: day.modelData.heading
                textFormat: Text.PlainText
                color: day.modelData.red ? VeltoColors.bad : VeltoColors.muted
                font: Theme.labelSmall
                Accessible.role: Accessible.Heading
            }
            SoftCard {
                Layout.fillWidth: true
                implicitHeight: tiles.implicitHeight

                Column {
                    id: tiles

                    width: parent.width

                    Repeater {
                        model: day.modelData.tiles

                        CalendarEventTile {
                            required property var modelData
                            required property int index

                            width: tiles.width
                            tile: modelData
                            last: index === day.modelData.tiles.length - 1
                            onClicked: root.openRequested(modelData.index)
                        }
                    }
                }
            }
        }
    }
    EmptyNote {
        visible: root.days.length === 0
        Layout.fillWidth: true
        glyph: "calendar_month"
        title: "Agenda kosong"
        message: root.emptyText
        actionControl: Component {
            KitButton {
                text: "Bulan berikutnya"
                onClicked: root.nextMonth()
            }
        }
    }
}
