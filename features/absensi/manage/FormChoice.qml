import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A labelled drop-down over [{value, label}]: a value that no option carries shows no choice.
ColumnLayout {
    id: root

    property string label
    property var options: []
    property string value
    property string error

    signal chosen(string value)

    // The place of value among the options; -1 when none carries it.
    function indexOf(options: var, value: string): int {
        for (let i = 0; i < options.length; ++i) {
            if (String(options[i].value) === value)
                return i;
        }
        return -1;
    }

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    KitComboBox {
        id: box

        objectName: "choice"
        Layout.fillWidth: true
        model: root.options
        textRole: "label"
        valueRole: "value"
        currentIndex: root.indexOf(root.options, root.value)
        displayText: box.currentIndex < 0 ? "" : box.currentText
        Accessible.name: root.label
        onActivated: index => root.chosen(String(root.options[index].value))
    }
    Label {
        objectName: "fieldError"
        visible: root.error.length > 0
        Layout.fillWidth: true
        text: root.error
        textFormat: Text.PlainText
        font: Theme.errorText
        color: VeltoColors.bad
        wrapMode: Text.Wrap
    }
}
