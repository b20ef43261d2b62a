import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The hero box: a gradient from the top-left to the bottom-right corner, corner radius 24; text inside defaults to light ink.
Control {
    id: root

    default property alias content: holder.data
    property real innerPadding: Theme.spaceXl
    property color startColor: VeltoColors.heroStart
    property color endColor: VeltoColors.heroEnd

    readonly property real cornerRadius: Theme.radiusSheet

    padding: root.innerPadding
    palette.windowText: VeltoTheme.lightInk
    palette.text: VeltoTheme.lightInk

    background: DiagonalGradient {
        radius: root.cornerRadius
        startColor: root.startColor
        endColor: root.endColor

        Rectangle {
            anchors.fill: parent
            visible: VeltoColors.isDark
            radius: root.cornerRadius
            color: Theme.transparent
            border.width: 1
            border.color: Theme.darkFill
        }
    }
    contentItem: Item { // qmllint disable
        id: holder

        implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
        implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    }
}
