pragma ComponentBehavior: Bound

import QtQuick
import Velto.Core
import Velto.Widgets

// Three bouncing dots while the AI thinks; level and dimmed when motion is reduced.
Row {
    id: root

    property string label: "Velto AI sedang berpikir…"
    property real phase

    spacing: Theme.spaceXsS
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
        running: root.visible && !Motion.reduced
    }

    // Each dot is followed by its 4 px, the last one too, before the row's 6 px.
    Row {
        spacing: Theme.spaceXs
        rightPadding: Theme.spaceXs
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: 3
            delegate: Rectangle {
                id: dot

                required property int index
                readonly property real p: ((3 * root.phase - dot.index) % 3 + 3) % 3
                readonly property real bump: dot.p < 0.5 ? 2 * dot.p : (dot.p < 1 ? 2 - 2 * dot.p : 0)

                width: 7
                height: 7
                radius: 3.5
                color: VeltoColors.accentAi
                opacity: Motion.reduced ? 0.7 : 0.35 + 0.65 * dot.bump
                transform: Translate {
                    y: Motion.reduced ? 0 : -3 * dot.bump
                }
            }
        }
    }
    Text {
        text: root.label
        textFormat: Text.PlainText
        color: VeltoColors.muted
        font: Theme.bodySmall
        elide: Text.ElideRight
        Accessible.ignored: true
    }
}
