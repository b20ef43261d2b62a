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
    // The failure of the last submit: the form turns to its note at the end, which a long form
    // would otherwise keep out of sight.
    readonly property string submitError: root.form.submitError
    // Shown above the fields (what the form is about: a picked file, a link), or null.
    property Component headerContent: null

    signal closed(var result)

    color: VeltoColors.paper
    focus: true
    onSubmitErrorChanged: {
        if (root.submitError.length > 0)
            Qt.callLater(() => root.reveal(errorNote));
    }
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

        objectName: "formScroll"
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
                id: fieldList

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
                id: errorNote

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
                // Refused by the checks: the first field that says why comes into view.
                const errors = root.form.errors;
                const fields = root.form.fields;
                for (let i = 0; i < fields.length; ++i) {
                    if ((errors[fields[i].key] ?? "").length > 0) {
                        const item = fieldList.itemAt(i);
                        Qt.callLater(() => root.reveal(item));
                        break;
                    }
                }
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

    // Scrolls the form so that item shows whole (its top first when it is taller than the view).
    function reveal(item: Item) {
        if (!item)
            return;
        const top = item.mapToItem(flick.contentItem, 0, 0).y - Theme.spaceL;
        const bottom = top + item.height + 2 * Theme.spaceL;
        const most = Math.max(0, flick.contentHeight - flick.height);
        if (bottom > flick.contentY + flick.height)
            flick.contentY = Math.min(most, Math.min(top, bottom - flick.height));
        if (top < flick.contentY)
            flick.contentY = Math.max(0, top);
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
