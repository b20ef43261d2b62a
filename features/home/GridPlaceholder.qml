pragma ComponentBehavior: Bound
import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Home

// Two rows of four placeholder tiles, shown while the catalogue loads.
Grid {
    id: root

    columns: 4
    rowSpacing: Theme.spaceM

    Repeater {
        model: 8

        Column {
            width: root.width / 4
            spacing: Theme.spaceS

            Skeleton {
                anchors.horizontalCenter: parent.horizontalCenter
                width: HomeMetrics.glyphSize
                height: HomeMetrics.glyphSize
                cornerRadius: HomeMetrics.tileRadius
            }
            Skeleton {
                anchors.horizontalCenter: parent.horizontalCenter
                width: HomeMetrics.placeholderBar
                height: HomeMetrics.placeholderBarHeight
                cornerRadius: Theme.radiusTag - 2
            }
        }
    }
}
