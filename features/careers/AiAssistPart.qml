import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Careers

// qmllint disable

// One part of the assistant's draft: its tick and its editable text(s).
SoftCard {
    id: root

    required property var modelData
    required property AiAssistState assist

    implicitHeight: partColumn.implicitHeight + 2 * Theme.spaceM

    ColumnLayout {
        id: partColumn

        x: Theme.spaceM
        y: Theme.spaceM
        width: root.width - 2 * Theme.spaceM
        spacing: Theme.spaceXs

        KitCheckRow {
            objectName: "aiPart_" + root.modelData.key
            text: root.modelData.label
            checked: root.modelData.selected
            onToggled: root.assist.setSelected(root.modelData.key, checked === true)
        }
        FontMetrics {
            id: lineMetrics

            font: Theme.sans(13.5, Font.Normal, 0)
        }
        Repeater {
            model: root.modelData.fields

            FieldScrollView {
                id: fieldBox

                required property var modelData
                // Measured, not read from the font: a font given in points has no pixel size.
                readonly property real lineHeight: lineMetrics.lineSpacing
                readonly property real pad: area.topPadding + area.bottomPadding
                readonly property int maxLines: fieldBox.modelData.key === "seo_description" ? 4 : fieldBox.modelData.lines + 8

                Layout.fillWidth: true
                // The text wraps to the frame: its width never follows the text's own.
                contentWidth: availableWidth
                Layout.preferredHeight: Math.min(Math.max(area.implicitHeight, (fieldBox.modelData.key === "seo_description" ? 2 : 1) * fieldBox.lineHeight + fieldBox.pad), fieldBox.maxLines * fieldBox.lineHeight + fieldBox.pad)

                TextArea {
                    id: area

                    objectName: "aiText_" + fieldBox.modelData.key
                    wrapMode: TextArea.Wrap
                    font: Theme.sans(13.5, Font.Normal, 0)
                    Accessible.name: root.modelData.label
                    Component.onCompleted: area.text = root.assist.text(fieldBox.modelData.key)
                    onTextChanged: root.assist.setText(fieldBox.modelData.key, area.text)

                    Connections {
                        target: root.assist
                        function onRevisionChanged() {
                            area.text = root.assist.text(fieldBox.modelData.key);
                        }
                    }
                }
            }
        }
    }
}
