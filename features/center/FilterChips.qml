pragma ComponentBehavior: Bound

import QtQuick
import Velto.Widgets

// A scrolling row of single-choice chips for a status or kind filter; the leading chip stands
// for every value. Tapping any chip, selected or not, reports its value. Chips that do not fit
// are reached with the wheel or the arrows at the row's ends, as on every chip row of the kit.
ChipRow {
    id: root

    // [{value, label}] in display order.
    property var options: []
    // The selected value; undefined selects nothing, "" the all chip.
    property var value
    property string allLabel: "Semua"
    property bool showAll: true

    signal selected(string value)

    // The screens place the row inside their own padding.
    margin: 0
    implicitHeight: Theme.sizeChip + Theme.spaceXs
    model: (root.showAll ? [
            {
                "value": "",
                "label": root.allLabel
            }
        ] : []).concat(root.options)

    delegate: KitChip {
        id: chip

        required property var modelData

        objectName: "chip_" + chip.modelData.label
        text: chip.modelData.label
        chosen: root.value !== undefined && root.value !== null && root.value === chip.modelData.value
        onClicked: root.selected(chip.modelData.value)
    }
}
