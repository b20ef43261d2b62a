import QtQuick
import Velto.Core

// The program's page transitions for a StackView: a fade-through (the outgoing page fades out,
// then the incoming one fades in while growing slightly). Under reduced motion every transition
// is null, so a page shows at once. Each StackView holds its own builder:
//   StackView { VeltoPageTransitionsBuilder { id: t } pushEnter: t.enter; pushExit: t.exit; ... }
QtObject {
    id: root

    readonly property int duration: Theme.motionSlow
    readonly property Transition enter: Motion.reduced ? null : fadeIn
    readonly property Transition exit: Motion.reduced ? null : fadeOut

    property Transition fadeIn: Transition {
        SequentialAnimation {
            PropertyAction {
                property: "opacity"
                value: 0
            }
            PauseAnimation {
                duration: root.duration * 0.35
            }
            ParallelAnimation {
                NumberAnimation {
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: root.duration * 0.65
                    // Works around qmllint 6.4, which cannot resolve the easing group.
                    easing.type: Easing.OutCubic // qmllint disable
                }
                NumberAnimation {
                    property: "scale"
                    from: 0.92
                    to: 1
                    duration: root.duration * 0.65
                    // Works around qmllint 6.4, which cannot resolve the easing group.
                    easing.type: Easing.OutCubic // qmllint disable
                }
            }
        }
    }
    property Transition fadeOut: Transition {
        NumberAnimation {
            property: "opacity"
            from: 1
            to: 0
            duration: root.duration * 0.35
            // Works around qmllint 6.4, which cannot resolve the easing group.
            easing.type: Easing.InCubic // qmllint disable
        }
    }
}
