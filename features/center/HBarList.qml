pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Center
import Velto.Core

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
            topPadding: 6
            bottomPadding: 6
            spacing: 5

            Row {
                width: parent.width
                spacing: 8

                Label {
                    width: parent.width - valueText.width - 8
                    text: entry.modelData.label
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: VeltoColors.text
                    elide: Text.ElideRight
                }
                Label {
                    id: valueText

                    text: entry.modelData.text
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    color: VeltoColors.muted
                }
            }
            Rectangle {
                width: parent.width
                height: 7
                radius: 3.5
                color: VeltoColors.paper2

                Rectangle {
                    width: root.scale > 0 ? parent.width * Math.max(0, entry.modelData.value / root.scale) : 0
                    height: parent.height
                    radius: 3.5
                    color: root.color
                }
            }
        }
    }
}
