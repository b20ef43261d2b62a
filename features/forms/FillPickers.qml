import QtQuick
import QtQuick.Controls
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The date and time pickers of a form being filled: made the first time a date or time question
// asks for them, so that a form without one never builds them.
Item {
    id: pickers

    required property FormFillState fill
    property string questionId
    property string type
    property string day

    function start(id: string, type: string) {
        const s = pickers.fill.pickerStart(id);
        pickers.questionId = id;
        pickers.type = type;
        if (type === "time") {
            timePicker.openAt(s.time);
            return;
        }
        datePicker.firstDay = s.firstDay;
        datePicker.lastDay = s.lastDay;
        pickers.day = "";
        timePicker.startTime = s.time;
        datePicker.openOn(s.day);
    }

    DatePickerDialog {
        id: datePicker

        parent: Overlay.overlay
        onPicked: day => {
            if (pickers.type === "datetime") {
                pickers.day = day;
                timePicker.openAt(timePicker.startTime);
            } else {
                pickers.fill.setPicked(pickers.questionId, day, 0, 0);
            }
        }
    }
    TimePickerDialog {
        id: timePicker

        property string startTime: "09:00"

        parent: Overlay.overlay
        onPicked: (hour, minute) => pickers.fill.setPicked(pickers.questionId, pickers.day, hour, minute)
    }
}
