import QtQuick
import Velto.Core
import Velto.Widgets
import Velto.IdCard

// qmllint disable

// The card on screen: a tap turns it over, a drag tilts it under the pointer, a slow sheen moves
// over the front. Under reduced motion it turns at once, does not tilt and has no sheen.
Item {
    id: root

    required property IdCardScreenState card
    property real cardWidth: 300
    // The page's own size, against which a drag tilts the card.
    property real areaWidth: 300
    property real areaHeight: 480
    property real flip: 0
    property real tiltX: 0
    property real tiltY: 0
    property real ambient: 0
    readonly property bool dragging: drag.active
    readonly property bool reduced: Motion.reduced

    function toggle() {
        const target = root.flip >= 0.5 ? 0 : 1;
        turn.stop();
        if (root.reduced) {
            root.flip = target;
        } else {
            turn.to = target;
            turn.start();
        }
    }
    function showSide(back: bool) {
        if (back !== (root.flip >= 0.5))
            root.toggle();
    }

    objectName: "idCardView"
    implicitWidth: root.cardWidth
    implicitHeight: root.cardWidth * 856 / 540
    Accessible.role: Accessible.Button
    Accessible.name: root.flip >= 0.5 ? back.semantics : front.semantics
    Accessible.onPressAction: root.toggle()
    onFlipChanged: root.card.flipMoved(root.flip)
    onReducedChanged: {
        if (root.reduced) {
            root.tiltX = 0;
            root.tiltY = 0;
        }
    }

    NumberAnimation {
        id: turn

        target: root
        property: "flip"
        duration: 620
        easing.type: Easing.InOutCubic
    }
    SequentialAnimation on ambient  {
        running: !root.reduced
        loops: Animation.Infinite

        NumberAnimation {
            from: 0
            to: 1
            duration: 7000
        }
        NumberAnimation {
            from: 1
            to: 0
            duration: 7000
        }
    }
    Item {
        id: body

        width: root.width
        height: root.height
        transform: [
            Rotation {
                origin.x: body.width / 2
                origin.y: body.height / 2
                axis.x: 1
                axis.y: 0
                axis.z: 0
                angle: root.reduced ? 0 : -root.tiltY * 0.14 * 180 / Math.PI
            },
            Rotation {
                origin.x: body.width / 2
                origin.y: body.height / 2
                axis.x: 0
                axis.y: 1
                axis.z: 0
                angle: root.flip * 180 + (root.reduced ? 0 : root.tiltX * 0.18 * 180 / Math.PI)
            }
        ]

        // A soft shadow as rings that widen and fade.
        Repeater {
            model: 6

            Rectangle {
                required property int index
                readonly property real grow: (index + 1) * 30 / 12 - 4

                x: (root.flip >= 0.5 ? 6 : -6) * root.tiltX - grow
                y: -6 * root.tiltY + 10 - grow
                width: body.width + 2 * grow
                height: body.height + 2 * grow
                radius: root.cardWidth * 34 / 540 + grow
                color: Theme.nearBlack
                opacity: (VeltoColors.isDark ? 0.45 : 0.16) / 4 * (6 - index) / 6
            }
        }
        IdCardFace {
            id: front

            anchors.fill: parent
            card: root.card
            back: false
            visible: root.flip < 0.5
        }
        IdCardShine {
            anchors.fill: parent
            visible: front.visible && !root.reduced
            dx: root.tiltX
            dy: root.tiltY
            phase: (root.ambient - 0.5) * 0.8
            radius: root.cardWidth * 34 / 540
        }
        IdCardFace {
            id: back

            anchors.fill: parent
            card: root.card
            back: true
            visible: root.flip >= 0.5
            transform: Rotation {
                origin.x: back.width / 2
                axis.x: 0
                axis.y: 1
                axis.z: 0
                angle: 180
            }
        }
    }
    TapHandler {
        onTapped: root.toggle()
    }
    DragHandler {
        id: drag

        property point last: Qt.point(0, 0)

        target: null
        enabled: !root.reduced
        onActiveChanged: {
            drag.last = Qt.point(0, 0);
            if (!drag.active) {
                root.tiltX = 0;
                root.tiltY = 0;
            }
        }
        onTranslationChanged: {
            const dx = drag.translation.x - drag.last.x;
            const dy = drag.translation.y - drag.last.y;
            drag.last = drag.translation;
            root.tiltX = Math.max(-1, Math.min(1, root.tiltX + dx / root.areaWidth * 2));
            root.tiltY = Math.max(-1, Math.min(1, root.tiltY + dy / root.areaHeight * 2));
        }
    }
}
