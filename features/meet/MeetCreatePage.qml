pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Meet
import Velto.Widgets

// A new meeting: title and agenda, start now or later with its end, an optional custom link
// checked while typing, guest PIN, moderators and guest access.
Rectangle {
    id: root

    property bool pickingEnd: false
    // The title was handed the keyboard from the page once: later the page keeps what the person
    // chose.
    property bool titleHadFocus: false
    property string pickedDay

    signal cancelled
    signal created(var meeting, string pin, bool startNow)

    objectName: "meetCreatePage"
    color: VeltoColors.paper
    // The page stack hands the keyboard to the page it pushes, after the title took it: the title
    // takes it back at once, so what is typed first lands there.
    onActiveFocusChanged: {
        if (root.activeFocus && !root.titleHadFocus) {
            root.titleHadFocus = true;
            titleField.forceActiveFocus();
        }
    }

    MeetCreateScreenState {
        id: form

        objectName: "createState"
        onCreated: (meeting, pin, startNow) => root.created(meeting, pin, startNow)
    }
    BigAppBar {
        id: bar

        width: parent.width
        title: "Meeting baru"
        canGoBack: true
        onBack: root.cancelled()
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: actions.top
        width: parent.width
        contentHeight: column.implicitHeight + Theme.spaceXl
        clip: true

        ColumnLayout {
            id: column

            width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            x: (root.width - width) / 2
            spacing: Theme.spaceM

            SoftCard {
                Layout.fillWidth: true
                innerPadding: Theme.spaceL

                ColumnLayout {
                    width: parent.width

                    KitTextField {
                        id: titleField

                        objectName: "titleField"
                        label: "Judul meeting"
                        hint: "Contoh: Weekly Operation Review"
                        Layout.fillWidth: true
                        focus: true
                        Component.onCompleted: forceActiveFocus()
                        onAccepted: description.forceActiveFocus()
                    }
                    KitScrollingTextArea {
                        id: description

                        objectName: "descriptionField"
                        Layout.fillWidth: true
                        label: "Deskripsi / agenda (opsional)"
                        hint: "Agenda atau konteks meeting…"
                        lines: 2
                        maxLines: 6
                    }
                }
            }
            MeetCreateTimeCard {
                Layout.fillWidth: true
                form: form
                onPick: end => {
                    root.pickingEnd = end;
                    datePicker.firstDay = form.pickerFirstDay(end);
                    datePicker.lastDay = form.pickerLastDay();
                    datePicker.openOn(form.dayOf(end));
                }
            }
            MeetCreateAccessCard {
                id: access

                Layout.fillWidth: true
                form: form
            }
            ErrorNote {
                objectName: "createError"
                Layout.fillWidth: true
                visible: form.error.length > 0
                error: form.error
            }
        }
    }
    Rectangle {
        id: actions

        anchors.bottom: parent.bottom
        width: parent.width
        implicitHeight: submit.implicitHeight + 2 * Theme.spaceM
        color: VeltoColors.paper

        AccentButton {
            id: submit

            objectName: "createSubmit"
            anchors.centerIn: parent
            width: Math.min(root.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            text: form.startNow ? "Buat & gabung" : "Jadwalkan meeting"
            glyph: form.startNow ? "videocam" : "event_available"
            busy: form.busy
            onClicked: form.submit(titleField.text, description.text, access.slugText, access.pinText, access.moderatorsText)
        }
    }
    DatePickerDialog {
        id: datePicker

        onPicked: day => {
            root.pickedDay = day;
            timePicker.openAt(form.timeOf(root.pickingEnd));
        }
    }
    TimePickerDialog {
        id: timePicker

        onPicked: (hour, minute) => form.pickAt(root.pickingEnd, root.pickedDay, hour, minute)
    }
}
