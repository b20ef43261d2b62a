pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// "Ajukan apa?": the kinds of request the user may file as shortcut tiles, four to a row;
// finished carries the chosen kind, undefined when dismissed.
VeltoSheet {
    id: root

    // [{kind, label, icon, tone}]
    property var kinds: []

    objectName: "kindChooser"
    title: "Ajukan apa?"

    Grid {
        id: grid

        x: Theme.spaceL
        width: root.width - 2 * Theme.spaceL
        columns: 4
        rowSpacing: Theme.spaceS
        bottomPadding: Theme.spaceXl

        Repeater {
            model: root.kinds

            delegate: QuickAction {
                id: tile

                required property var modelData

                objectName: "kind_" + tile.modelData.kind
                width: Math.floor(grid.width / 4)
                glyph: CenterUi.glyph(tile.modelData.icon)
                label: tile.modelData.label
                tone: CenterUi.tone(tile.modelData.tone)
                onClicked: root.closeWith(tile.modelData.kind)
            }
        }
    }
}
