import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// qmllint disable

// The road of the application: a circle per stage, the passed ones filled, the current one
// ringed and named.
RowLayout {
    id: root

    required property var steps

    spacing: 0

    Repeater {
        model: root.steps

        ColumnLayout {
            id: step

            required property var modelData
            readonly property bool reached: step.modelData.state !== "ahead"

            Layout.fillWidth: true
            spacing: Theme.spaceXs
            Accessible.role: Accessible.StaticText
            Accessible.name: step.modelData.label + (step.modelData.state === "current" ? ", tahap sekarang" : "")

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: Theme.sizeRowIcon
                height: Theme.sizeRowIcon
                radius: width / 2
                color: step.reached ? VeltoColors.tint(step.modelData.color, 0.18) : VeltoColors.paper2
                border.width: step.modelData.state === "current" ? Theme.sizeOutlineStrong : 0
                border.color: step.modelData.color

                KitIcon {
                    anchors.centerIn: parent
                    glyph: step.modelData.glyph
                    size: Theme.sizeIconSmall
                    tone: step.reached ? step.modelData.color : VeltoColors.muted
                }
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: step.modelData.label
                textFormat: Text.PlainText
                font: step.modelData.state === "current" ? Theme.labelLarge : Theme.labelSmall
                color: step.modelData.state === "current" ? VeltoColors.text : VeltoColors.muted
            }
        }
    }
}
