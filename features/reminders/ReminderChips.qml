pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Single-choice chips of the reminder editor over [{key, label}] in order, wrapping.
Flow {
    id: root

    property var options: []
    property string selected
    // Names each chip "<prefix><key>" for the tests.
    property string namePrefix

    signal picked(string key)

    spacing: 8

    Repeater {
        model: root.options

        KitChip {
            required property var modelData

            objectName: root.namePrefix + modelData.key
            text: modelData.label
            chosen: modelData.key === root.selected
            onClicked: root.picked(modelData.key)
        }
    }
}
