pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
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

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.ink3
    }
    TextField {
        id: field

        Layout.fillWidth: true
        Accessible.name: root.label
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
