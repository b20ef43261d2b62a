pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One drop-down of the employment form: its label, the choices [{value, label}], a note and
// the server's error under it.
ColumnLayout {
    id: root

    property string label
    property var options: []
    property string value
    property string note
    property string error

    signal chosen(string value)

    Layout.fillWidth: true
    spacing: Theme.spaceXxs

    KitComboBox {
        id: box

        Layout.fillWidth: true
        label: root.label
        model: root.options
        textRole: "label"
        valueRole: "value"
        currentIndex: root.options.findIndex(option => option.value === root.value)
        displayText: box.currentIndex >= 0 ? box.currentText : ""
        onActivated: index => root.chosen(root.options[index].value)
    }
    FieldNote {
        visible: root.note.length > 0 || root.error.length > 0
        text: root.error.length > 0 ? root.error : root.note
        failed: root.error.length > 0
    }
}
