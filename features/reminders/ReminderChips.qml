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

    signal picked(string key)

    spacing: 8

    Repeater {
        model: root.options

        KitChip {
            required property var modelData

            text: modelData.label
            chosen: modelData.key === root.selected
            onClicked: root.picked(modelData.key)
        }
    }
}
