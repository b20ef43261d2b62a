pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Labelled horizontal bars: {label, value, text} items against the largest value.
Column {
    id: root

    required property var items
    property color color: VeltoColors.accentCenter
    readonly property real scale: {
        let m = 0;
        for (const item of root.items)
            m = Math.max(m, item.value);
        return m;
    }

    Repeater {
        model: root.items

        Column {
            id: entry

            required property var modelData

            width: root.width
            topPadding: Theme.spaceXsS
            bottomPadding: Theme.spaceXsS
            spacing: Theme.spaceCaptionGap

            Row {
                width: parent.width
                spacing: Theme.spaceS

                Label {
                    width: parent.width - valueText.width - Theme.spaceS
                    text: entry.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.chip
                    color: VeltoColors.text
                    elide: Text.ElideRight
                }
                Label {
                    id: valueText

                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: VeltoColors.muted
                }
            }
            Rectangle {
                width: parent.width
                height: Theme.sizeBar
                radius: height / 2
                color: VeltoColors.paper2

                Rectangle {
                    width: root.scale > 0 ? parent.width * Math.max(0, entry.modelData.value / root.scale) : 0
                    height: parent.height
                    radius: height / 2
                    color: root.color
                }
            }
        }
    }
}
