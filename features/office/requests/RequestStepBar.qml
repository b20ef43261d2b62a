pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velto.Core
import Velto.Widgets

// The approval steps of a request in one row: a circle per step over its label, joined by thin
// lines; one accessibility node reads them all.
Item {
    id: root

    // [{label, state}]: 2 done, 1 in progress, -1 refused, 0 not yet.
    property var steps: []
    property string label

    function stateColor(state: int): color {
        return state === 2 ? VeltoColors.ok : state === 1 ? VeltoColors.warn : state === -1 ? VeltoColors.bad : VeltoColors.line;
    }

    implicitHeight: row.implicitHeight
    Accessible.role: Accessible.StaticText
    Accessible.name: root.label

    Row {
        id: row

        width: parent.width

        Repeater {
            model: root.steps.length

            delegate: Item {
                id: step

                required property int index
                readonly property var modelData: root.steps[step.index]
                readonly property var next: step.index + 1 < root.steps.length ? root.steps[step.index + 1] : null

                width: row.width / Math.max(1, root.steps.length)
                implicitHeight: column.implicitHeight

                // The line to the next step: the line colour until that step is reached.
                Rectangle {
                    visible: step.next !== null
                    x: parent.width / 2
                    y: Theme.sizeStepDot / 2 - height / 2
                    width: parent.width
                    height: Theme.sizeHairline * 2
                    color: step.next && step.next.state !== 0 ? root.stateColor(step.modelData.state) : VeltoColors.line
                }
                Column {
                    id: column

                    width: parent.width
                    spacing: Theme.spaceXs

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Theme.sizeStepDot
                        height: Theme.sizeStepDot
                        radius: width / 2
                        color: root.stateColor(step.modelData.state)

                        KitIcon {
                            anchors.centerIn: parent
                            visible: step.modelData.state !== 0
                            glyph: step.modelData.state === 2 ? "check" : step.modelData.state === -1 ? "close" : "more_horiz"
                            size: Theme.sizeIconTiny
                            tone: Theme.lightInk
                        }
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: step.modelData.label
                        textFormat: Text.PlainText
                        font: Theme.captionRegular
                        fontSizeMode: Text.HorizontalFit
                        color: step.modelData.state === 0 ? VeltoColors.muted : VeltoColors.text
                        Accessible.ignored: true
                    }
                }
            }
        }
    }
}
