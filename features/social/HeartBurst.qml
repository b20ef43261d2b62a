import QtQuick
import Velto.Core
import Velto.Widgets

// qmllint disable

// The heart a double tap plays: it springs up, settles and fades within 750 ms. A new burst
// number plays it again.
Item {
    id: root

    property int burst: 0

    onBurstChanged: {
        if (root.burst > 0)
            play.restart();
    }

    KitIcon {
        id: heart

        anchors.centerIn: parent
        glyph: "favorite"
        size: 110
        tone: Theme.textOnDark
        opacity: 0
        scale: 0
    }
    SequentialAnimation {
        id: play

        ParallelAnimation {
            NumberAnimation {
                target: heart
                property: "scale"
                from: 0
                to: 1.1
                duration: 225
                easing.type: Easing.OutBack
            }
            PropertyAction {
                target: heart
                property: "opacity"
                value: 1
            }
        }
        NumberAnimation {
            target: heart
            property: "scale"
            to: 1.0
            duration: 337
        }
        NumberAnimation {
            target: heart
            property: "opacity"
            to: 0
            duration: 188
        }
    }
}
