import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Widgets

// Three figures over their labels: total leads, won, conversion. A thin gap while they load or
// when they could not be read.
Item {
    id: root

    required property var figures

    implicitHeight: root.figures.length > 0 ? strip.implicitHeight + Theme.spaceS : Theme.spaceXs

    RowLayout {
        id: strip

        visible: root.figures.length > 0
        width: parent.width
        spacing: Theme.spaceS

        Repeater {
            model: root.figures

            ColumnLayout {
                id: figure

                required property var modelData

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: Theme.spaceXxs
                Accessible.role: Accessible.StaticText
                Accessible.name: figure.modelData.label + ": " + figure.modelData.value

                Label {
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    text: figure.modelData.value
                    textFormat: Text.PlainText
                    font: Theme.titleLarge
                    color: VeltoColors.text
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter // qmllint disable
                    text: figure.modelData.label
                    textFormat: Text.PlainText
                    font: Theme.captionRegular
                    color: VeltoColors.muted
                }
            }
        }
    }
}
