pragma ComponentBehavior: Bound
import QtQuick
import Velto.Core
import Velto.Widgets

// The Qt 6.4 linter resolves neither Layout attached types, Qt enums and easing groups, nor
// members of maps and lists handed over from C++.
// qmllint disable

// A card of read-only rows, each with its lock: data managed elsewhere.
SoftCard {
    id: root

    required property var rows

    // A plain column: the rows are made again whenever the document reloads.
    Column {
        width: parent.width

        Repeater {
            model: root.rows

            ProfileInfoLine {
                required property var modelData
                required property int index

                width: parent ? parent.width : 0
                label: modelData.label
                value: modelData.value
                labelWidth: Theme.sizeLockedLabelColumn
                locked: true
                last: index === root.rows.length - 1
            }
        }
    }
}
