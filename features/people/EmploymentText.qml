pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velto.Widgets

// One text field of the employment form, with optional suggestions below it while focused.
ColumnLayout {
    id: root

    property string label
    property string text
    property string note
    property string error
    property var suggestions: []

    signal edited(string text)

    Layout.fillWidth: true
    spacing: Theme.spaceXxs

    // The field carries its own name, resting inside while empty.
    KitTextField {
        id: field

        Layout.fillWidth: true
        label: root.label
        text: root.text
        onTextEdited: root.edited(field.text)
    }
    Flow {
        Layout.fillWidth: true
        visible: field.activeFocus && root.suggestions.length > 0
        spacing: Theme.spaceXs

        Repeater {
            model: root.suggestions.slice(0, 8)

            KitChip {
                required property string modelData

                text: modelData
                onClicked: root.edited(modelData)
            }
        }
    }
    FieldNote {
        visible: root.note.length > 0 || root.error.length > 0
        text: root.error.length > 0 ? root.error : root.note
        failed: root.error.length > 0
    }
}
