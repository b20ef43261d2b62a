import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Calendar

// One line to the next holiday or collective-leave day; a tap opens the calendar on it. Takes
// no room while there is none.
AbstractButton {
    id: root

    objectName: "nextHolidayLine"
    visible: CalendarSummary.hasHoliday
    implicitHeight: visible ? row.implicitHeight + 2 * Theme.spaceXs : 0
    implicitWidth: row.implicitWidth
    focusPolicy: Qt.StrongFocus // qmllint disable
    Accessible.role: Accessible.Button
    Accessible.name: CalendarSummary.line + ". Buka kalender"
    Component.onCompleted: CalendarSummary.watch()
    onClicked: VeltoOneAppState.router.push(CalendarSummary.route)

    contentItem: Item {}

    FocusRing {
        focusItem: root
    }

    RowLayout {
        id: row

        y: Theme.spaceXs
        width: root.width
        spacing: Theme.spaceS

        KitIcon {
            glyph: "event"
            size: 16
            tone: CalendarSummary.collective ? Theme.accent : VeltoColors.bad
            Accessible.ignored: true
        }
        Label {
            objectName: "nextHolidayText"
            Layout.fillWidth: true
            text: CalendarSummary.line
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: VeltoColors.muted
            font: Theme.labelSmall
            Accessible.ignored: true
        }
    }
}
