import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// One labelled text field of the job editor, kept in step with the editor's copy of its text.
ColumnLayout {
    id: root

    required property JobEditorState editor
    required property string key
    property string label
    property string hint
    property string helper
    property bool numeric: false
    property bool words: true
    property int maximumLength: 32767

    signal accepted

    spacing: Theme.spaceXxs

    function load() {
        input.text = root.editor.field(root.key);
    }

    Component.onCompleted: root.load()

    Connections {
        target: root.editor
        function onRevisionChanged() {
            root.load();
        }
    }
    Label {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.muted
    }
    TextField {
        id: input

        objectName: "editor_" + root.key
        Layout.fillWidth: true
        placeholderText: root.hint
        maximumLength: root.maximumLength
        inputMethodHints: root.numeric ? Qt.ImhDigitsOnly : (root.words ? Qt.ImhNone : Qt.ImhNoAutoUppercase)
        validator: root.numeric ? digitsOnly : null
        Accessible.name: root.label
        onTextChanged: root.editor.setField(root.key, input.text)
        onAccepted: root.accepted()

        RegularExpressionValidator {
            id: digitsOnly

            regularExpression: /[0-9]*/
        }
    }
    Label {
        Layout.fillWidth: true
        visible: root.helper !== ""
        text: root.helper
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Theme.helper
        color: VeltoColors.muted
    }
}
