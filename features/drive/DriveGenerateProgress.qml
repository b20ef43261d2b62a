import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velto.Core
import Velto.Drive
import Velto.Widgets

// qmllint disable

// The run's work steps: done, the current one (running or failed), and those still to come.
SoftCard {
    id: root

    required property DriveGenerateState gen

    objectName: "driveGenerateProgress"
    innerPadding: 16
    implicitHeight: steps.implicitHeight + 32
    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.gen.progressLabel

    Column {
        id: steps

        width: parent.width

        Repeater {
            model: root.gen.steps

            RowLayout {
                id: step

                required property var modelData

                width: steps.width
                height: 22 + 12
                spacing: 12

                Item {
                    Layout.preferredWidth: 22
                    Layout.preferredHeight: 22

                    KitIcon {
                        anchors.centerIn: parent
                        visible: step.modelData.state === "done"
                        glyph: "check_circle"
                        size: 20
                        tone: VeltoColors.ok
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        visible: step.modelData.state === "failed"
                        glyph: "error"
                        size: 20
                        tone: VeltoColors.bad
                    }
                    BusyIndicator {
                        anchors.fill: parent
                        visible: step.modelData.state === "current"
                        running: visible
                    }
                    Rectangle {
                        anchors.centerIn: parent
                        visible: step.modelData.state === "later" || step.modelData.state === "idle"
                        width: 18
                        height: 18
                        radius: 9
                        color: Theme.transparent
                        border.width: 2
                        border.color: VeltoColors.line
                    }
                }
                Label {
                    Layout.fillWidth: true
                    text: step.modelData.text
                    textFormat: Text.PlainText
                    font.family: Theme.bodyMedium.family
                    font.pixelSize: Theme.bodyMedium.pixelSize
                    font.weight: step.modelData.state === "current" || step.modelData.state === "failed" || step.modelData.state === "idle" ? Font.Bold : Font.Medium
                    color: step.modelData.state === "later" ? VeltoColors.muted : VeltoColors.text
                }
            }
        }
    }
}
