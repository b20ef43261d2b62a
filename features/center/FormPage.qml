pragma ComponentBehavior: Bound

import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Core
import Velto.Widgets

// The generic Center form page: the title bar, one control per field under its section, the
// failure of the last submit, and the submit button at the bottom. closed carries the submit's
// result, or undefined when the user leaves without a successful submit.
Rectangle {
    id: root

    required property FormPageState form
    property string pickingKey
    // Shown above the fields (what the form is about: a picked file, a link), or null.
    property Component headerContent: null

    signal closed(var result)

    color: VeltoColors.paper
    focus: true
    Keys.onEscapePressed: root.closed(undefined)

    // Works around the Qt 6.4 linter, which does not resolve this QtQml type here.
    // qmllint disable
    Connections {
        function onFinished(result: var) {
            root.closed(result);
        }
        function onToast(message: string, bad: bool) {
            toast.show(message, bad, "", null);
        }

        target: root.form
    }
    // qmllint enable
    BigAppBar {
        id: bar

        objectName: "formBar"
        width: parent.width
        title: root.form.title
        subtitle: root.form.subtitle
        canGoBack: true
        onBack: root.closed(undefined)
    }
    Flickable {
        id: flick

        anchors.top: bar.bottom
        anchors.bottom: bottom.top
        width: parent.width
        contentHeight: body.implicitHeight + Theme.spaceXxxl
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        MouseArea {
            // A tap outside the fields takes the keyboard focus away.
            width: flick.width
            height: Math.max(flick.height, flick.contentHeight)
            onClicked: root.forceActiveFocus()
        }
        ColumnLayout {
            id: body

            x: Math.max(Theme.spaceL, (flick.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceL
            width: Math.min(flick.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            spacing: Theme.spaceL

            Loader {
                Layout.fillWidth: true
                active: root.headerContent !== null
                visible: active
                sourceComponent: root.headerContent
            }
            Repeater {
                // A count, not the maps: the fields reach each delegate as a required property.
                model: root.form.fields.length

                delegate: FormField {
                    required property int index

                    Layout.fillWidth: true
                    form: root.form
                    field: root.form.fields[index]
                    onTapped: (key, kind) => root.openPicker(key, kind)
                }
            }
            ErrorNote {
                objectName: "formError"
                visible: root.form.submitError.length > 0
                Layout.fillWidth: true
                error: root.form.submitError
            }
        }
    }
    Rectangle {
        id: bottom

        anchors.bottom: parent.bottom
        width: parent.width
        height: submit.implicitHeight + Theme.spaceXxxl
        color: VeltoColors.surface

        Rectangle {
            width: parent.width
            height: 1
            color: VeltoColors.lineSoft
        }
        AccentButton {
            id: submit

            objectName: "formSubmit"
            x: Math.max(Theme.spaceL, (parent.width - Theme.sizeFormWidth) / 2)
            y: Theme.spaceL
            width: Math.min(parent.width - 2 * Theme.spaceL, Theme.sizeFormWidth)
            text: root.form.busy ? "" : root.form.submitLabel
            busy: root.form.busy
            Accessible.name: root.form.busy ? "Menyimpan" : root.form.submitLabel
            onClicked: {
                root.forceActiveFocus();
                root.form.submit();
            }
        }
    }
    DatePickerDialog {
        id: dateDialog

        property bool withTime: false

        parent: Overlay.overlay
        onPicked: day => {
            if (!dateDialog.withTime) {
                root.form.setDay(root.pickingKey, day);
                return;
            }
            timeDialog.day = day;
            timeDialog.openAt(root.form.startTime(root.pickingKey));
        }
    }
    TimePickerDialog {
        id: timeDialog

        property string day

        parent: Overlay.overlay
        onPicked: (hour, minute) => root.form.setDateTime(root.pickingKey, timeDialog.day, hour, minute)
    }
    ActionSheet {
        id: choiceSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.form.choose(root.pickingKey, value);
        }
    }
    SearchPickerSheet {
        id: pickerSheet

        parent: Overlay.overlay
        onFinished: value => {
            if (value !== undefined)
                root.form.picked(root.pickingKey, value);
        }
    }
    ToastHost {
        id: toast

        anchors.fill: parent
    }

    // Opens the picker of a tap field.
    function openPicker(key: string, kind: string) {
        root.pickingKey = key;
        if (kind === "date" || kind === "datetime") {
            dateDialog.withTime = kind === "datetime";
            dateDialog.openOn(root.form.startDay(key));
        } else if (kind === "select") {
            const sheet = root.form.choices(key);
            if (!sheet.rows)
                return;
            choiceSheet.title = sheet.title;
            choiceSheet.rows = sheet.rows.map(row => ({
                        "id": row.value,
                        "label": row.label,
                        "selected": row.selected
                    }));
            choiceSheet.open();
        } else if (kind === "pick") {
            const picker = root.form.picker(key);
            if (!picker)
                return;
            pickerSheet.picker = picker;
            pickerSheet.open();
        }
    }
}
