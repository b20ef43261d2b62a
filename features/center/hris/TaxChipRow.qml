pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core
import Velto.Widgets

// A horizontally scrolling row of filter chips ([{key, label, active, icon}]): a chip with an
// icon acts at once, one without opens a choice (its small arrow says so).
Flickable {
    id: root

    property var chips: []

    signal tapped(string key)

    height: row.implicitHeight
    contentWidth: row.implicitWidth
    flickableDirection: Flickable.HorizontalFlick
    clip: true

    Row {
        id: row

        spacing: Theme.spaceS

        Repeater {
            model: root.chips

            delegate: KitChip {
                required property var modelData

                text: modelData.label
                chosen: modelData.active
                glyph: modelData.icon.length > 0 ? modelData.icon : "expand_more"
                onClicked: root.tapped(modelData.key)
            }
        }
    }
}
