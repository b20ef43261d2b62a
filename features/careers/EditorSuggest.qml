import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// A text field with suggestion chips under it; a chip shows chosen while the text equals it and
// a tap puts its text into the field.
ColumnLayout {
    id: root

    required property JobEditorState editor
    required property string key
    property string label
    property var suggestions: []

    spacing: Theme.spaceXs

    EditorField {
        id: field

        Layout.fillWidth: true
        editor: root.editor
        key: root.key
        label: root.label
    }
    Flow {
        id: chips

        property string current: ""

        Layout.fillWidth: true
        spacing: Theme.spaceXs

        Connections {
            target: root.editor
            function onFormChanged() {
                chips.current = root.editor.field(root.key);
            }
            function onRevisionChanged() {
                chips.current = root.editor.field(root.key);
            }
        }
        Component.onCompleted: chips.current = root.editor.field(root.key)

        Repeater {
            model: root.suggestions

            KitChip {
                required property string modelData

                text: modelData
                chosen: chips.current === modelData
                onClicked: {
                    root.editor.setField(root.key, modelData);
                    field.load();
                }
            }
        }
    }
}
