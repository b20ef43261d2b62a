import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Center.Letters
import Velto.Core
import Velto.Widgets

// One text of a stamp's design: capitals asked of on-screen keyboards, input stopped at the
// text's limit, every change handed to the designer.
ColumnLayout {
    id: root

    required property StampDesignerState designer
    required property string key
    property string label
    // More than one line makes it a text area.
    property int lines: 1

    function typed(field: Item, text: string) {
        const kept = root.designer.edit(root.key, text);
        if (kept !== text)
            field.text = kept;
    }

    Layout.fillWidth: true
    spacing: Theme.spaceXs

    Label {
        Layout.fillWidth: true
        text: root.label
        textFormat: Text.PlainText
        font: Theme.labelMedium
        color: VeltoColors.muted
    }
    TextField {
        id: line

        objectName: "field_" + root.key
        visible: root.lines <= 1
        Layout.fillWidth: true
        color: VeltoColors.text
        inputMethodHints: Qt.ImhPreferUppercase // qmllint disable
        selectByMouse: true
        Accessible.name: root.label
        Component.onCompleted: line.text = root.designer.spec[root.key] ?? ""
        onTextEdited: root.typed(line, line.text)
    }
    TextArea {
        id: area

        objectName: "area_" + root.key
        visible: root.lines > 1
        Layout.fillWidth: true
        color: VeltoColors.text
        inputMethodHints: Qt.ImhPreferUppercase // qmllint disable
        wrapMode: TextEdit.Wrap
        selectByMouse: true
        Accessible.name: root.label
        Component.onCompleted: area.text = root.designer.spec[root.key] ?? ""
        onTextChanged: {
            if (area.activeFocus)
                root.typed(area, area.text);
        }
    }
}
