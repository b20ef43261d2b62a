pragma ComponentBehavior: Bound
import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.Home

// Feature tiles in rows of equal cells: six columns from 560 pixels wide, else four; an optional
// trailing tile leads to all features.
Item {
    id: root

    required property var tiles
    property bool trailing: false
    property int trailingCount: 0
    readonly property int columns: root.width >= HomeMetrics.gridWideAt ? 6 : 4
    readonly property real cellWidth: root.width / root.columns

    signal allTapped

    implicitHeight: flow.implicitHeight

    Flow {
        id: flow

        width: root.width

        Repeater {
            model: root.tiles

            FeatureTile {
                required property var modelData

                width: root.cellWidth
                tile: modelData
            }
        }
        AllFeaturesTile {
            objectName: "allFeaturesTile"
            visible: root.trailing
            width: root.cellWidth
            count: root.trailingCount
            onClicked: root.allTapped()
        }
    }
}
