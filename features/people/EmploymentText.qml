pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velto.Widgets

// One text field of the employment form, with optional suggestions below it while the field or
// one of them has the focus (a chip pressed with the mouse takes the focus before its click).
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

        objectName: root.objectName + "Input"
        Layout.fillWidth: true
        label: root.label
        text: root.text
        onTextEdited: root.edited(field.text)
    }
    FocusScope {
        id: chips

        Layout.fillWidth: true
        implicitHeight: flow.implicitHeight
        visible: (field.activeFocus || chips.activeFocus) && root.suggestions.length > 0

        Flow {
            id: flow

            width: chips.width
            spacing: Theme.spaceXs

            Repeater {
                model: root.suggestions

                KitChip {
                    required property string modelData

                    objectName: "suggestion_" + modelData
                    text: modelData
                    onClicked: {
                        root.edited(modelData);
                        // Typing goes on in the field, which now holds the chosen name.
                        field.forceActiveFocus();
                    }
                }
            }
        }
    }
    FieldNote {
        visible: root.note.length > 0 || root.error.length > 0
        text: root.error.length > 0 ? root.error : root.note
        failed: root.error.length > 0
    }
}
