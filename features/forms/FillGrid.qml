import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets
import Velto.Forms

// qmllint disable

// The answer of a grid question: one row of chips per grid row.
ColumnLayout {
    id: root

    // The question field this control answers for: its question, answer, files and fill state.
    required property Item field

    spacing: Theme.spaceS

    Repeater {
        model: root.field.q.rows

        ColumnLayout {
            id: gridRow

            required property var modelData
            readonly property var entry: root.field.answer && typeof root.field.answer === "object" ? root.field.answer[gridRow.modelData.id] : undefined

            Layout.fillWidth: true
            spacing: Theme.spaceXs

            Label {
                text: gridRow.modelData.label
                textFormat: Text.PlainText
                font: Theme.labelLarge
                color: VeltoColors.text
            }
            Flow {
                Layout.fillWidth: true
                spacing: Theme.spaceS

                Repeater {
                    model: root.field.q.columns

                    KitChip {
                        required property var modelData

                        objectName: "grid_" + gridRow.modelData.id + "_" + modelData.id
                        text: modelData.label
                        // Chosen, a cell takes the form's own colour.
                        chosenFill: root.field.accent
                        chosenInk: Theme.white
                        chosen: root.field.q.gridMulti ? (Array.isArray(gridRow.entry) && gridRow.entry.indexOf(modelData.id) >= 0) : gridRow.entry === modelData.id
                        onClicked: root.field.fill.tapGrid(root.field.q.id, gridRow.modelData.id, modelData.id)
                    }
                }
            }
        }
    }
}
