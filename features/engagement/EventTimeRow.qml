import QtQuick
import Velto.Core
import Velto.Widgets

// Qt 6.4's linter does not resolve every type used here.
// qmllint disable

// One time of the event form: the chosen date-time (else the label), a clear button for an
// optional time that is set, and a tap that opens the picker.
MenuRow {
    id: root

    // {key, glyph, label, set, optional, title, subtitle}.
    required property var row

    signal pick
    signal clear

    objectName: "eventTime_" + root.row.key
    glyph: root.row.glyph
    title: root.row.title
    subtitle: root.row.subtitle
    tappable: true
    Accessible.name: root.row.label
    onActivated: root.pick()
    trailing: (root.row.optional && root.row.set) ? clearButton : calendarIcon

    Component {
        id: clearButton

        IconToolButton {
            glyph: Theme.iconClose
            tooltip: "Hapus " + root.row.label
            onClicked: root.clear()
        }
    }
    Component {
        id: calendarIcon

        KitIcon {
            glyph: "edit_calendar"
            tone: VeltoColors.muted
        }
    }
}
