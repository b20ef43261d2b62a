pragma ComponentBehavior: Bound
// qmllint disable

import QtQuick
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// One section of the notes list: two top-aligned columns of note cards as the state placed them.
RowLayout {
    id: root

    // [left cards, right cards].
    property var columns: []

    signal actionsRequested(string id)

    spacing: 10

    Repeater {
        model: root.columns

        ColumnLayout {
            id: column

            required property var modelData

            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: 10

            Repeater {
                model: column.modelData

                NoteCard {
                    required property var modelData

                    Layout.fillWidth: true
                    card: modelData
                    onLongPressed: root.actionsRequested(modelData.id)
                }
            }
        }
    }
}
