import QtQuick
import Velto.Assistant

// qmllint disable

// One character of the reception scene, gliding to its place when it changes.
Item {
    id: figure

    required property string lookId
    required property AvatarController controller
    required property ReceptionLayout sceneLayout
    required property real parallax
    required property int walkMs
    readonly property rect place: figure.sceneLayout.revision >= 0 ? figure.sceneLayout.rectOf(figure.lookId) : Qt.rect(0, 0, 0, 0)
    readonly property bool back: figure.sceneLayout.revision >= 0 && figure.sceneLayout.isBack(figure.lookId)

    signal tapped

    x: place.x
    y: place.y
    width: place.width
    height: place.height
    z: figure.sceneLayout.revision >= 0 ? figure.sceneLayout.zOf(figure.lookId) : 0
    // The sway moves the figure at once, apart from the glide to a new place: glided, each
    // pixel of sway would set off a second of animation frames. It never carries the figure past
    // the scene's edge, where it would stand over what lies beside the page.
    transform: Translate {
        x: Math.max(-figure.x, Math.min(figure.sceneLayout.size.width - figure.x - figure.width, (figure.back ? 0.5 : 0.8) * figure.parallax))
    }

    readonly property bool active: figure.sceneLayout.activeId === figure.lookId
    // The figure at the desk takes a press only while it speaks, which the press stops; silent, it
    // is a picture with its name. A figure behind, or a companion beside it, is called by a press.
    readonly property bool pressable: !figure.active || (figure.controller !== null && figure.controller.speaking)
    readonly property bool calledByPress: !figure.active && (figure.back || figure.controller === null || !figure.controller.speaking)

    Accessible.role: figure.pressable ? Accessible.Button : Accessible.Graphic
    Accessible.name: !figure.controller ? "" : figure.calledByPress ? "Panggil " + figure.controller.name + ", " + figure.controller.role : figure.controller.speaking ? figure.controller.name + " — ketuk untuk menghentikan suara" : figure.controller.name + ", " + figure.controller.role
    Accessible.onPressAction: figure.tapped()

    Behavior on x  {
        enabled: figure.walkMs > 0 && figure.sceneLayout.glides

        NumberAnimation {
            duration: figure.walkMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.645, 0.045, 0.355, 1, 1, 1]
        }
    }
    Behavior on y  {
        enabled: figure.walkMs > 0 && figure.sceneLayout.glides

        NumberAnimation {
            duration: figure.walkMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.645, 0.045, 0.355, 1, 1, 1]
        }
    }
    Behavior on width  {
        enabled: figure.walkMs > 0 && figure.sceneLayout.glides

        NumberAnimation {
            duration: figure.walkMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.645, 0.045, 0.355, 1, 1, 1]
        }
    }
    Behavior on height  {
        enabled: figure.walkMs > 0 && figure.sceneLayout.glides

        NumberAnimation {
            duration: figure.walkMs
            easing.type: Easing.BezierSpline
            easing.bezierCurve: [0.645, 0.045, 0.355, 1, 1, 1]
        }
    }
    AvatarView {
        anchors.fill: parent
        controller: figure.controller
    }
    TapHandler {
        onTapped: figure.tapped()
    }
}
