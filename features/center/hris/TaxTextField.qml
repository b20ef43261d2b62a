import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A labelled text field whose edits pass through the screen's rule (which may drop characters).
ColumnLayout {
    id: root

    property string label
    property string hint
    property string initial
    // text -> the text to show
    property var edit: null

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.floatingLabel
        color: VeltoColors.muted
    }
    TextField {
        id: field

        Layout.fillWidth: true
        color: VeltoColors.text
        placeholderText: root.hint
        placeholderTextColor: VeltoColors.faint
        Accessible.name: root.label
        Component.onCompleted: field.text = root.initial
        onTextEdited: {
            if (!root.edit)
                return;
            const kept = root.edit(field.text);
            if (kept !== field.text) {
                field.text = kept;
                field.cursorPosition = kept.length;
            }
        }
        onAccepted: field.nextItemInFocusChain().forceActiveFocus()
    }
}
