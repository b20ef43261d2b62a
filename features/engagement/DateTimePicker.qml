import QtQuick
import QtQuick.Controls
import Velto.Engagement
import Velto.Widgets

// Qt 6.4's linter does not resolve every type used here.
// qmllint disable

// Picks a local date, then a time; picked carries the date-time, dismissing either picker picks
// nothing.
Item {
    id: root

    property string day

    signal picked(date when)

    // Starts at initial (null: a day from now) with first (null: none) as the earliest day.
    function pick(initial, first) {
        limits.begin(initial ?? new Date(NaN), first ?? new Date(NaN));
        days.firstDay = limits.firstDay;
        days.lastDay = limits.lastDay;
        days.openOn(limits.startDay);
    }

    DateTimePickState {
        id: limits
    }
    DatePickerDialog {
        id: days

        parent: Overlay.overlay
        onPicked: chosen => {
            root.day = chosen;
            time.openAt(limits.startTime);
        }
    }
    TimePickerDialog {
        id: time

        parent: Overlay.overlay
        onPicked: (hour, minute) => root.picked(limits.combine(root.day, hour, minute))
    }
}
