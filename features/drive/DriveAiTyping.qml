import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// qmllint disable

// The AI reading: three dots flaring one after another and "Membaca dokumen…".
Item {
    id: root

    property real phase: Theme.motionReduced ? 0.5 : 0

    implicitHeight: bubble.height + Theme.spaceM
    Accessible.role: Accessible.AlertMessage
    Accessible.name: "Membaca dokumen…"

    NumberAnimation on phase  {
        running: !Theme.motionReduced && root.visible
        from: 0
        to: 1
        duration: 1100
        loops: Animation.Infinite
    }
    Rectangle {
        id: bubble

        x: Theme.spaceL
        width: row.implicitWidth + 2 * Theme.spaceM
        height: row.implicitHeight + 2 * Theme.spaceS
        radius: Theme.radiusCard
        color: VeltoColors.surface

        Row {
            id: row

            anchors.centerIn: parent
            spacing: Theme.spaceXs

            Repeater {
                model: 3

                Rectangle {
                    id: dot

                    required property int index
                    readonly property real t: ((3 * root.phase - dot.index) % 3 + 3) % 3

                    anchors.verticalCenter: parent.verticalCenter
                    width: 7
                    height: 7
                    radius: width / 2
                    color: VeltoColors.accentAi
                    opacity: dot.t < 1 ? 0.3 + 0.7 * (1 - dot.t) : 0.3
                }
            }
            Label {
                leftPadding: Theme.spaceXs
                text: "Membaca dokumen…"
                textFormat: Text.PlainText
                font: Theme.bodySmall
                color: VeltoColors.muted
            }
        }
    }
}
