import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Travel
import Velto.Widgets

// The Qt 6.4 linter does not resolve the feature types' static helpers and map members.
// qmllint disable

// Adds or changes one itinerary entry; finished carries the entry, or undefined when dismissed.
// The entry is a copy: keys the sheet does not know pass through unchanged.
VeltoSheet {
    id: root

    TripFormState {
        id: days
    }

    property var item: ({})
    // The trip's first day ("yyyy-MM-dd"), the default day of an entry without one.
    property string firstDay
    property string day
    property string time
    property string titleError

    // Opens on a copy of entry (an empty map for a new one).
    function edit(entry: var, tripFirstDay: string) {
        root.item = entry;
        root.firstDay = tripFirstDay;
        const own = String(root.item.date ?? "");
        root.day = days.isDay(own) ? own : tripFirstDay;
        root.time = String(root.item.time ?? "");
        titleField.text = String(root.item.title ?? "");
        placeField.text = String(root.item.place ?? "");
        notesField.text = String(root.item.notes ?? "");
        root.titleError = "";
        root.open();
        if (titleField.text.length === 0)
            titleField.forceActiveFocus();
    }

    title: Object.keys(root.item).length === 0 ? "Tambah kegiatan" : "Ubah kegiatan"

    ColumnLayout {
        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        spacing: Theme.spaceM

        KitTextField {
            id: titleField

            objectName: "itineraryTitle"
            Layout.fillWidth: true
            label: "Kegiatan *"
            hint: "mis. Rapat koordinasi dengan PPK"
            color: VeltoColors.text
            onTextEdited: root.titleError = ""
        }
        Label {
            visible: root.titleError.length > 0
            text: root.titleError
            textFormat: Text.PlainText
            color: VeltoColors.bad
            font: Theme.captionRegular
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spaceM

            KitButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "calendar_today"
                text: root.day.length > 0 ? days.dayLabel(root.day) : "Tanggal" // qmllint disable
                onClicked: dayPicker.openOn(days.clampDay(root.day.length > 0 ? root.day : days.today())) // qmllint disable
            }
            KitButton {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                glyph: "schedule"
                text: root.time.length > 0 ? root.time : "Jam"
                onClicked: timePicker.openAt(days.pickerTime(root.time)) // qmllint disable
            }
        }
        KitTextField {
            id: placeField

            Layout.fillWidth: true
            label: "Tempat"
            color: VeltoColors.text
        }
        KitScrollingTextArea {
            id: notesField

            Layout.fillWidth: true
            label: "Catatan"
            lines: 1
            maxLines: 2
        }
        KitButton {
            objectName: "itinerarySave"
            Layout.fillWidth: true
            text: "Simpan"
            fill: CenterUi.tone("accent")
            ink: Theme.textOnAccent
            onClicked: {
                const entry = days.itineraryEntry(root.item, {
                    "title": titleField.text,
                    "place": placeField.text,
                    "notes": notesField.text,
                    "time": root.time,
                    "date": root.day
                });
                if (Object.keys(entry).length === 0)
                    root.titleError = "Isi nama kegiatan";
                else
                    root.closeWith(entry);
            }
        }
    }
    DatePickerDialog {
        id: dayPicker

        parent: Overlay.overlay
        firstDay: days.firstPickable() // qmllint disable
        lastDay: days.lastPickable() // qmllint disable
        onPicked: day => root.day = day
    }
    TimePickerDialog {
        id: timePicker

        parent: Overlay.overlay
        onPicked: (hour, minute) => root.time = days.hhmm(hour, minute)
    }
}
