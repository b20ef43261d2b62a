import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// A labelled text field of the profile form with its check's message under it.
ColumnLayout {
    id: root

    property string label
    property string text
    property string placeholder
    property string error
    property int hints: Qt.ImhNone // qmllint disable
    property bool multiline: false

    signal edited(string value)

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    TextField {
        objectName: "input"
        visible: !root.multiline
        Layout.fillWidth: true
        enabled: root.enabled
        text: root.text
        placeholderText: root.placeholder
        inputMethodHints: root.hints // qmllint disable
        Accessible.name: root.label
        onTextEdited: root.edited(text)
    }
    TextArea {
        visible: root.multiline
        Layout.fillWidth: true
        Layout.minimumHeight: 72
        text: root.text
        wrapMode: TextEdit.Wrap
        Accessible.name: root.label
        onTextChanged: if (activeFocus)
            root.edited(text)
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
