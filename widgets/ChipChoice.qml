pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core

// A wrapping row of single-choice pill chips: one chip per option, the one whose value is the
// current value drawn chosen. Tapping any chip, chosen or not, reports its value.
Flow {
    id: root

    // [{value, label, glyph?, tooltip?}] in display order.
    property var options: []
    // The chosen value; undefined chooses nothing.
    property var value

    signal selected(var value)

    spacing: Theme.spaceS

    Repeater {
        model: root.options

        KitChip {
            id: chip

            required property var modelData

            objectName: "chip_" + chip.modelData.value
            text: chip.modelData.label
            glyph: chip.modelData.glyph ?? ""
            tooltip: chip.modelData.tooltip ?? ""
            chosen: root.value !== undefined && root.value !== null && root.value === chip.modelData.value
            onClicked: root.selected(chip.modelData.value)
        }
    }
}
