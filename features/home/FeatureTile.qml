import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets
import Velto.Home

// A feature's tile: its glyph, its label, and its count or "BETA" mark; tapping opens it.
AbstractButton {
    id: root

    required property var tile
    readonly property int count: (root.tile.badgeKey ?? "").length > 0 ? (NavBadges.counts[root.tile.badgeKey] ?? 0) : 0

    implicitHeight: column.implicitHeight + 2 * Theme.spaceXs
    padding: 0
    focusPolicy: Qt.StrongFocus // qmllint disable
    Accessible.role: Accessible.Button
    Accessible.name: FeatureKit.accessibleName(root.tile.label, root.count)
    Accessible.description: root.tile.description ?? ""
    onClicked: FeatureKit.openFeature(root.tile.key)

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

            FeatureGlyph {
                id: glyph

                anchors.horizontalCenter: parent.horizontalCenter
                tile: root.tile

                CountBadge {
                    visible: root.count > 0
                    count: root.count
                    x: parent.width + HomeMetrics.badgeOffset - width
                    y: -HomeMetrics.badgeOffset
                }
                BetaTag {
                    visible: root.count === 0 && (root.tile.beta ?? false)
                    x: parent.width + HomeMetrics.betaOffsetX - width
                    y: -HomeMetrics.badgeOffset
                }
            }
            TileLabel {
                width: column.width
                text: root.tile.label
                Accessible.ignored: true
            }
        }
    }
}
