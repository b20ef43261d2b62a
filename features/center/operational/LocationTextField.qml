import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center
import Velto.Center.Operational
import Velto.Core
import Velto.Widgets

// One text field of the location form: its label above at all times, the input (one line or
// several), the help text with the count of characters against the limit, and the field's error
// under it.
ColumnLayout {
    id: root

    required property LocationFormState form
    required property string key
    property string label
    property string hint
    property string helper
    property string suffix
    property int maxLength: 200
    property int lines: 1
    // A field of several lines grows with its text up to this many and scrolls past them.
    property int maxLines: root.lines
    property int inputHints: Qt.ImhNone // qmllint disable
    // The text the form holds for this field; the input follows it when the form changes it.
    readonly property string held: root.form.texts[root.key] ?? ""
    readonly property string error: root.form.errors[root.key] ?? ""

    spacing: Theme.spaceXs

    Label {
        text: root.label
        textFormat: Text.PlainText
        color: root.error.length > 0 ? VeltoColors.bad : VeltoColors.muted
        font: Theme.floatingLabel
    }
    TextField {
        id: line

        objectName: "location_" + root.key
        visible: root.lines === 1
        Layout.fillWidth: true
        color: VeltoColors.text
        placeholderTextColor: VeltoColors.faint
        placeholderText: root.hint
        maximumLength: root.maxLength
        font: Theme.bodyLarge
        selectByMouse: true
        inputMethodHints: root.inputHints // qmllint disable
        rightPadding: suffixLabel.visible ? suffixLabel.implicitWidth + Theme.spaceXl : Theme.spaceML
        Accessible.name: root.label
        Component.onCompleted: line.text = root.held
        onTextEdited: {
            const kept = root.form.edit(root.key, line.text);
            if (kept !== line.text)
                line.text = kept;
        }

        Label {
            id: suffixLabel

            visible: root.suffix.length > 0
            anchors.right: parent.right
            anchors.rightMargin: Theme.spaceML
            anchors.verticalCenter: parent.verticalCenter
            text: root.suffix
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.bodyMedium
        }
    }
    FieldScrollView {
        visible: root.lines > 1
        Layout.fillWidth: true
        Layout.minimumHeight: root.lines * area.font.pixelSize * 1.6 + Theme.spaceXxl
        maxLines: root.maxLines

        TextArea {
            id: area

            objectName: "location_" + root.key + "_area"
            color: VeltoColors.text
            font: Theme.bodyLarge
            placeholderTextColor: VeltoColors.faint
            placeholderText: root.hint
            wrapMode: TextEdit.Wrap
            selectByMouse: true
            Accessible.name: root.label
            Component.onCompleted: area.text = root.held
            onTextChanged: {
                if (!area.activeFocus)
                    return;
                if (area.text.length > root.maxLength)
                    area.text = area.text.slice(0, root.maxLength);
                root.form.edit(root.key, area.text);
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spaceS

        Label {
            Layout.fillWidth: true
            text: root.helper
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            color: VeltoColors.muted
            font: Theme.helper
        }
        // The field takes no more than its limit: the count shows how near it is.
        Label {
            objectName: "location_" + root.key + "_count"
            text: (root.lines === 1 ? line.text.length : area.text.length) + "/" + root.maxLength
            textFormat: Text.PlainText
            color: VeltoColors.muted
            font: Theme.helper
        }
    }
    Label {
        objectName: "location_" + root.key + "_error"
        visible: root.error.length > 0
        Layout.fillWidth: true
        text: root.error
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: VeltoColors.bad
        font: Theme.errorText
    }
    // A fix of the device's position writes the coordinates: the input shows them.
    onHeldChanged: {
        if (root.lines === 1 && !line.activeFocus && line.text !== root.held)
            line.text = root.held;
    }
}
