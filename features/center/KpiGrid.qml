pragma ComponentBehavior: Bound

import QtQuick
import Velto.Center
import Velto.Widgets

// Statistic tiles in rows of two, 12 px apart; an odd last tile stands alone at half width.
Flow {
    id: root

    // {value, label, icon, color}
    required property var tiles
    readonly property real gap: Theme.spaceM

    spacing: root.gap

    Repeater {
        model: root.tiles

        StatTile {
            required property var modelData

            width: (root.width - root.gap) / 2
            value: modelData.value
            label: modelData.label
            glyph: CenterUi.glyph(modelData.icon)
            iconTone: modelData.color
        }
    }
}
