import QtQuick
import QtQuick.Controls
import Velto.Core

// The hero box: a gradient with corner radius 24; text inside defaults to light ink.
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

    background: Rectangle {
        radius: root.cornerRadius
        border.width: VeltoColors.isDark ? 1 : 0
        border.color: Theme.darkFill
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: root.startColor
            }
            GradientStop {
                position: 1
                color: root.endColor
            }
        }
    }
    contentItem: Item { // qmllint disable
        id: holder

        implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
        implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0
    }
}
