pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// A single choice between a few values: one button per [value, label], the chosen one filled.
Row {
    id: root

    property var options: []
    property string value

    signal chosen(string value)

    spacing: Theme.spaceS

    Repeater {
        model: root.options

        delegate: Button {
            id: segment

            required property var modelData

            objectName: "segment_" + segment.modelData[0]
            text: segment.modelData[1]
            highlighted: root.value === segment.modelData[0]
            flat: !segment.highlighted
            Accessible.checked: segment.highlighted
            font.capitalization: Font.MixedCase
            onClicked: root.chosen(segment.modelData[0])
        }
    }
}
