import QtQuick
import Velto.Core
import Velto.Widgets

// A feature's glyph on a tinted square, or its picture when the entry carries one.
Item {
    id: root

    required property var tile
    property real size: HomeMetrics.glyphSize
    readonly property color tint: VeltoColors.isDark ? root.tile.tintDark : root.tile.tintLight

    implicitWidth: root.size
    implicitHeight: root.size

    Rectangle {
        visible: (root.tile.iconUrl ?? "").length === 0
        anchors.fill: parent
        radius: 0.3 * root.size
        color: Qt.tint(VeltoColors.surface, VeltoColors.tint(root.tint, 0.11))
        border.width: 1
        border.color: VeltoColors.tint(root.tint, VeltoColors.isDark ? 0.1375 : 0.1)

        KitIcon {
            anchors.centerIn: parent
            glyph: root.tile.glyph ?? "apps"
            size: 0.48 * root.size
            tone: root.tint
        }
    }
    AppIconBadge {
        visible: (root.tile.iconUrl ?? "").length > 0
        anchors.fill: parent
        size: root.size
        iconSource: root.tile.iconUrl ?? ""
        colorText: root.tile.color ?? ""
    }
}
