import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// One multi-line text of the job editor: it grows from its smallest height up to ten lines more,
// then scrolls.
ColumnLayout {
    id: root

    required property JobEditorState editor
    required property string key
    property string label
    property string hint
    property int minimumLines: 3
    property int growLines: 10
    property int maximumLength: -1
    // Measured, not read from the font: a font given in points has no pixel size.
    readonly property real lineHeight: lineMetrics.lineSpacing

    spacing: Theme.spaceXxs

    function load() {
        area.text = root.editor.field(root.key);
    }

    Component.onCompleted: root.load()

    FontMetrics {
        id: lineMetrics

        font: area.font
    }
    Connections {
        target: root.editor
        function onRevisionChanged() {
            root.load();
        }
    }
    Label {
        Layout.fillWidth: true
        visible: root.label !== ""
        text: root.label
        textFormat: Text.PlainText
        font: Theme.fieldLabel
        color: VeltoColors.muted
    }
    FieldScrollView {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(Math.max(area.implicitHeight, root.minimumLines * root.lineHeight + area.topPadding + area.bottomPadding), (root.minimumLines + root.growLines) * root.lineHeight + area.topPadding + area.bottomPadding)

        TextArea {
            id: area

            objectName: "editor_" + root.key
            placeholderText: root.hint
            wrapMode: TextArea.Wrap
            Accessible.name: root.label !== "" ? root.label : root.hint
            onTextChanged: {
                if (root.maximumLength > 0 && area.text.length > root.maximumLength)
                    area.remove(root.maximumLength, area.text.length);
                root.editor.setField(root.key, area.text);
            }
        }
    }
    Label {
        Layout.alignment: Qt.AlignRight
        visible: root.maximumLength > 0
        text: area.text.length + "/" + root.maximumLength
        textFormat: Text.PlainText
        font: Theme.helper
        color: VeltoColors.muted
    }
}
