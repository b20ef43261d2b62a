pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A scrolling row of single-choice chips for a status or kind filter; the leading chip stands
// for every value. Tapping any chip, selected or not, reports its value.
ListView {
    id: root

    // [{value, label}] in display order.
    property var options: []
    // The selected value; undefined selects nothing, "" the all chip.
    property var value
    property string allLabel: "Semua"
    property bool showAll: true

    signal selected(string value)

    orientation: ListView.Horizontal
    spacing: Theme.spaceS
    clip: true
    implicitHeight: Theme.sizeChip + Theme.spaceXs
    boundsBehavior: Flickable.StopAtBounds
    model: (root.showAll ? [
            {
                "value": "",
                "label": root.allLabel
            }
        ] : []).concat(root.options)

    delegate: Button {
        id: chip

        required property var modelData
        readonly property bool chosen: root.value !== undefined && root.value !== null && root.value === chip.modelData.value

        objectName: "chip_" + chip.modelData.label
        text: chip.modelData.label
        checkable: false
        highlighted: chip.chosen
        flat: !chip.chosen
        font: Theme.chip
        topInset: 0
        bottomInset: 0
        implicitHeight: Theme.sizeChip
        Accessible.checked: chip.chosen
        onClicked: root.selected(chip.modelData.value)

        background: Rectangle {
            radius: Theme.radiusPill
            color: chip.chosen ? VeltoColors.text : VeltoColors.surface
            border.width: chip.visualFocus ? Theme.sizeFocusRing : 1
            border.color: chip.visualFocus ? Theme.focusRing : VeltoColors.line
        }
        contentItem: Label {
            text: chip.text
            textFormat: Text.PlainText
            font: chip.font
            color: chip.chosen ? VeltoColors.paper : VeltoColors.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
