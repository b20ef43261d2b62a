pragma ComponentBehavior: Bound

import QtQuick
import Velto.Center
import Velto.Widgets

// Statistic tiles in rows of two, 12 px apart; an odd last tile stands alone at half width.
// The tiles' row sits in a plain item so that only its height follows the width: a row whose
// own implicit width grew with the width it was given kept the layout around it polishing.
Item {
    id: root

    // {value, label, icon, color}
    required property var tiles
    readonly property real gap: Theme.spaceM

    implicitHeight: row.implicitHeight

    Flow {
        id: row

        width: root.width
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
}
