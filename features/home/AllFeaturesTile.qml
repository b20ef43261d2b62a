import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Home

// The trailing tile that leads to the whole catalogue: "Semua" or "Semua (<count>)".
AbstractButton {
    id: root

    property int count: 0

    implicitHeight: column.implicitHeight + 2 * Theme.spaceXs
    padding: 0
    focusPolicy: Qt.StrongFocus // qmllint disable
    Accessible.role: Accessible.Button
    Accessible.name: "Semua fitur"

    background: Rectangle {
        radius: HomeMetrics.tileRadius
        color: root.down ? Theme.pressed : (root.hovered ? Theme.hover : Theme.transparent)
    }
    contentItem: Item { // qmllint disable
        implicitHeight: column.implicitHeight

        Column {
            id: column

            width: parent.width
            y: Theme.spaceXs
            spacing: HomeMetrics.glyphGap

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: HomeMetrics.glyphSize
                height: HomeMetrics.glyphSize
                radius: HomeMetrics.allTileRadius
                color: VeltoColors.paper2
                border.width: 1
                border.color: VeltoColors.line

                KitIcon {
                    anchors.centerIn: parent
                    glyph: "apps"
                    size: HomeMetrics.allTileGlyph
                    tone: VeltoColors.text
                }
            }
            TileLabel {
                objectName: "allFeaturesLabel"
                width: column.width
                shrink: false
                text: root.count < 1 ? "Semua" : "Semua (" + root.count + ")"
                Accessible.ignored: true
            }
        }
    }
}
