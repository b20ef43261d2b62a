pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// Three figures over their labels: total leads, won, conversion. A thin gap while they load or
// when they could not be read.
Item {
    id: root

    required property var figures

    implicitHeight: root.figures.length > 0 ? strip.implicitHeight + Theme.spaceS : Theme.spaceXs

    // Three columns of one width, whatever each figure holds.
    Row {
        id: strip

        visible: root.figures.length > 0
        width: parent.width
        spacing: Theme.spaceS

        Repeater {
            model: root.figures

            Column {
                id: figure

                required property var modelData

                objectName: "leadFigure_" + figure.modelData.label
                width: (strip.width - strip.spacing * (root.figures.length - 1)) / Math.max(1, root.figures.length)
                spacing: Theme.spaceXxs
                Accessible.role: Accessible.StaticText
                Accessible.name: figure.modelData.label + ": " + figure.modelData.value

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: figure.modelData.value
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.titleLarge
                    color: VeltoColors.text
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: figure.modelData.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
        }
    }
}
