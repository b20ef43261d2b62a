import QtQuick
import Velto.Core

// A loading block with a highlight that sweeps across it, unless motion is reduced.
Rectangle {
    id: root

    property real cornerRadius: Theme.radiusTiny

    implicitHeight: 16
    radius: root.cornerRadius
    color: VeltoColors.skeletonBase
    clip: true
    Accessible.ignored: true

    Rectangle {
        id: band

        objectName: "skeletonBand"
        visible: !Motion.reduced
        width: root.width * 0.5
        height: root.height
        x: -width
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop {
                position: 0
                color: Theme.transparent
            }
            GradientStop {
                position: 0.5
                color: VeltoColors.skeletonHighlight
            }
            GradientStop {
                position: 1
                color: Theme.transparent
            }
        }

        SequentialAnimation on x {
            running: !Motion.reduced && root.visible
            loops: Animation.Infinite

            PauseAnimation {
                duration: Theme.motionNormal
            }
            NumberAnimation {
                from: -band.width
                to: root.width
                duration: Theme.motionShimmer
            }
        }
    }
}
